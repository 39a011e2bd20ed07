// The only file of the game that speaks to Asio.
#include "net/conn/TcpLink.h"

#ifndef ASIO_STANDALONE
// Has to be defined before asio.hpp is included; the guard leaves a definition from the build
// alone.
#define ASIO_STANDALONE 1  // Asio without Boost
#endif
#include <asio.hpp>

#include <atomic>
#include <future>
#include <thread>

namespace {

// One I/O thread for every link of the process: started on first use, kept
// busy by a work guard, stopped at exit.
class IoThread {
public:
    // Members are built in declaration order, so the work guard is in place before the thread
    // enters run(), which would otherwise return as soon as it found nothing to do.
    IoThread() : m_Guard(asio::make_work_guard(m_Io)), m_Thread([this] { m_Io.run(); }) {}
    ~IoThread() {
        m_Guard.reset();
        // Makes run() return even with operations pending. The join must follow, since destroying
        // a joinable std::thread ends the process.
        m_Io.stop();
        m_Thread.join();
    }
    asio::io_context& Io() { return m_Io; }

    static IoThread& Shared() {
        static IoThread thread;
        return thread;
    }

private:
    asio::io_context m_Io;
    asio::executor_work_guard<asio::io_context::executor_type> m_Guard;
    std::thread m_Thread;
};

// Operations are posted to the strand, so the socket, the resolver and m_Closed are touched by one
// handler at a time whichever thread calls. The handlers hold self, which keeps the link alive
// until they have run; shared_from_this needs the link to be owned by a shared_ptr, as Create
// arranges.
class AsioLink final : public TcpLink, public std::enable_shared_from_this<AsioLink> {
public:
    explicit AsioLink(asio::io_context& io) : m_Strand(asio::make_strand(io)), m_Socket(m_Strand), m_Resolver(m_Strand) {}

    void Connect(const std::string& ip, int port, Done done) override {
        asio::post(m_Strand, [self = shared_from_this(), ip, port, done = std::move(done)]() mutable {
            if (self->m_Closed) return;
            // Asks for IPv4 results only; async_connect then tries them in turn until one accepts.
            self->m_Resolver.async_resolve(asio::ip::tcp::v4(), ip, std::to_string(port),
                [self, done = std::move(done)](const asio::error_code& error, asio::ip::tcp::resolver::results_type found) mutable {
                    if (self->m_Closed) return;
                    if (error) return done(error.message(), 0);
                    asio::async_connect(self->m_Socket, found,
                        [self, done = std::move(done)](const asio::error_code& connectError, const asio::ip::tcp::endpoint&) {
                            // CloseNow may have run while this completion was queued, so the flag
                            // is tested again before done is called.
                            if (self->m_Closed) return;
                            if (connectError) return done(connectError.message(), 0);
                            asio::error_code ignored;
                            self->m_Socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                            self->m_Connected = true;
                            done({}, 0);
                        });
                });
        });
    }

    void ReceiveSome(std::uint8_t* into, std::size_t size, Done done) override {
        asio::post(m_Strand, [self = shared_from_this(), into, size, done = std::move(done)]() mutable {
            if (self->m_Closed) return;
            self->m_Socket.async_read_some(asio::buffer(into, size), self->Completion(std::move(done)));
        });
    }

    void WriteSome(const std::uint8_t* from, std::size_t size, Done done) override {
        asio::post(m_Strand, [self = shared_from_this(), from, size, done = std::move(done)]() mutable {
            if (self->m_Closed) return;
            self->m_Socket.async_write_some(asio::buffer(from, size), self->Completion(std::move(done)));
        });
    }

    void Close() override {
        m_Connected = false;
        asio::post(m_Strand, [self = shared_from_this()] { self->CloseNow(); });
    }

    void CloseAndWait() override {
        m_Connected = false;
        std::promise<void> closed;
        // The strand runs one handler at a time, so once CloseNow has run, no completion is under
        // way and later ones stop at m_Closed. The wait needs the I/O thread to be running.
        asio::post(m_Strand, [self = shared_from_this(), &closed] {
            self->CloseNow();
            closed.set_value();
        });
        closed.get_future().wait();
    }

    // A failed transfer or the peer's end of stream does not change this flag, so true does not
    // prove the peer is still there.
    bool Connected() const override { return m_Connected; }

private:
    void CloseNow() {
        // Not set back anywhere, so a closed link cannot be connected again.
        m_Closed = true;
        asio::error_code ignored;
        m_Resolver.cancel();
        m_Socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        m_Socket.close(ignored);
    }

    std::function<void(const asio::error_code&, std::size_t)> Completion(Done done) {
        return [self = shared_from_this(), done = std::move(done)](const asio::error_code& error, std::size_t bytes) {
            if (self->m_Closed) return;
            // The peer's orderly close arrives as an error from Asio; it is passed on as no error
            // with 0 bytes.
            if (error == asio::error::eof) return done({}, 0);
            if (error) return done(error.message(), bytes);
            done({}, bytes);
        };
    }

    asio::strand<asio::io_context::executor_type> m_Strand;
    asio::ip::tcp::socket m_Socket;
    asio::ip::tcp::resolver m_Resolver;
    bool m_Closed = false;  // touched on the strand only
    std::atomic<bool> m_Connected{false};
};

}  // namespace

std::shared_ptr<TcpLink> TcpLink::Create() { return std::make_shared<AsioLink>(IoThread::Shared().Io()); }

void TcpLink::StartIoThread() { IoThread::Shared(); }
