#include "server/net/GameServer.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "server/net/Session.h"

GameServer::GameServer(ServerConfig config, const std::string& host, std::uint16_t port)
    : m_Config(std::move(config)),
      m_Cipher(m_Config.Salt, m_Config.IV),
      m_Codec(m_Cipher, m_Config.Net.MaxFrameBytes),
      m_Acceptor(m_Io, {asio::ip::make_address(host), port}),
      m_Port(m_Acceptor.local_endpoint().port()) {
    Accept();
}

GameServer::~GameServer() {
    Stop();
    // Completions still queued hold sessions; running them out closes what is left.
    m_Io.restart();
    m_Io.run();
}

void GameServer::Run() {
    engine::Log::Info("listening on " + m_Acceptor.local_endpoint().address().to_string() + ":" +
                      std::to_string(m_Port));
    m_Io.run();
}

void GameServer::Stop() {
    asio::post(m_Io, [this] {
        asio::error_code ignored;
        m_Acceptor.close(ignored);
        std::vector<std::shared_ptr<Session>> open;
        for (const auto& [id, session] : m_Sessions) open.push_back(session);
        for (const auto& session : open) session->Close("the server stops");
    });
}

void GameServer::Accept() {
    m_Acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted || !m_Acceptor.is_open()) return;
        if (error) {
            engine::Log::Warn("accept failed: " + error.message());
        } else {
            const std::uint64_t id = m_NextId++;
            auto session = std::make_shared<Session>(std::move(socket), id, m_Codec, m_Config.PublicKey,
                                                     m_Config.Version, m_Config.IdleLimit, [this](std::uint64_t gone) {
                                                         m_Sessions.erase(gone);
                                                         m_SessionCount = m_Sessions.size();
                                                     });
            m_Sessions.emplace(id, session);
            m_SessionCount = m_Sessions.size();
            session->Start();
        }
        Accept();
    });
}
