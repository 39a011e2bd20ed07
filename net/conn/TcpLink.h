#pragma once
// The socket layer of the network client: one IPv4 TCP stream with
// asynchronous connect, receive and write. Completions run on the one
// shared I/O thread; a link closed by Close() delivers no more completions.
// Every call is safe from any thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TcpLink {
public:
    /// error is empty on success; bytes is what the operation moved (0 with no error: the peer closed).
    using Done = std::function<void(const std::string& error, std::size_t bytes)>;

    /// A new unconnected link, no-delay on once connected.
    static std::shared_ptr<TcpLink> Create();
    /// Starts the shared I/O thread now: an owner of links calls it first, so the thread outlives it.
    static void StartIoThread();
    virtual ~TcpLink() = default;

    /// Starts connecting to ip:port (IPv4 text or host name).
    virtual void Connect(const std::string& ip, int port, Done done) = 0;
    /// Starts one receive of at most size bytes into into, which must stay valid until done runs.
    virtual void ReceiveSome(std::uint8_t* into, std::size_t size, Done done) = 0;
    /// Starts one write of at most size bytes from from, which must stay valid until done runs.
    virtual void WriteSome(const std::uint8_t* from, std::size_t size, Done done) = 0;
    /// Closes the socket; pending operations end without calling back.
    virtual void Close() = 0;
    /// Close, returning once no completion of this link runs any more; never call it from a completion.
    virtual void CloseAndWait() = 0;
    /// True from a successful connect until Close.
    virtual bool Connected() const = 0;
};
