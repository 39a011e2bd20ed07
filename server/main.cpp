// lumt-server: the reference game server. Speaks the client's protocol on
// one address until SIGINT or SIGTERM.
#include <CLI/CLI.hpp>

#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "server/net/GameServer.h"
#include "shell/config/BuildSettings.h"

namespace {

constexpr int kBadOptions = 2;
constexpr int kCannotStart = 1;

struct Options {
    std::string host = "127.0.0.1";
    int port = 7777;
    std::string dataDir;
    std::string settingsFile = LUMT_BUILD_SETTINGS;
};

int Fail(int code, const std::string& message) {
    std::cerr << "lumt-server: " << message << "\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"lumt-server - the reference game server"};
    cli.add_option("--host", o.host, "Address to listen on")->capture_default_str();
    cli.add_option("--port", o.port, "TCP port to listen on (0: any free port, logged)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    cli.add_option("--data-dir", o.dataDir, "Folder for the server's data")->required();
    cli.add_option("--settings", o.settingsFile, "Build settings file shared with the client")
        ->check(CLI::ExistingFile)
        ->capture_default_str();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(kBadOptions, e.what());
    }

    std::error_code made;
    std::filesystem::create_directories(o.dataDir, made);
    if (made || !std::filesystem::is_directory(o.dataDir))
        return Fail(kBadOptions, "cannot use --data-dir " + o.dataDir + (made ? ": " + made.message() : ""));

    std::string error;
    const auto build = BuildSettings::Read(o.settingsFile, error);
    if (!build) return Fail(kCannotStart, error);

    ServerConfig config;
    config.PublicKey = build->PublicKey;
    config.Salt = build->Salt;
    config.IV = build->IV;
    try {
        GameServer server(std::move(config), o.host, static_cast<std::uint16_t>(o.port));
        asio::signal_set signals(server.Io(), SIGINT, SIGTERM);
        signals.async_wait([&server](const asio::error_code& failed, int signal) {
            if (failed) return;
            engine::Log::Info("signal " + std::to_string(signal) + ": stopping");
            server.Stop();
        });
        server.Run();
    } catch (const std::system_error& e) {
        return Fail(kCannotStart, "cannot listen on " + o.host + ":" + std::to_string(o.port) + ": " + e.what());
    }
    engine::Log::Info("stopped");
    return 0;
}
