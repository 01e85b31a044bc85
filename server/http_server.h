#pragma once
// An event-driven HTTP/1.1 server (Boost.Beast over Asio) for plain HTTP or
// TLS. Reading and writing never hold a thread: a connection that sends
// slowly, or not at all, costs a socket and a timer, not a worker. Only a
// request that has arrived whole reaches the handler, on a small pool of
// worker threads that may block (on the database), while the network threads
// go on serving everyone else. A handler answers when it is ready, from any
// thread: the answer may wait for a database commit without holding a
// worker.
//
// Limits kept for every connection:
// - a deadline for each whole request, headers and body, counted from the
//   moment the server starts waiting for it (so an idle kept-alive
//   connection is closed after the same time);
// - headers and body bounded; a declared length over the bound, or one that
//   is no number, is answered at once, before any of the body is read;
// - at most so many open connections from one client address, and in all.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpLimits {
    std::size_t maxHeaderBytes = 8 * 1024;
    std::size_t maxBodyBytes = 16 * 1024;
    std::chrono::milliseconds requestDeadline{5000};
    std::chrono::milliseconds writeDeadline{5000};
    std::size_t connectionsPerAddress = 64;
    std::size_t maxConnections = 20000;
    int networkThreads = 0;  // 0: one per core this process may run on, at most 8
    int workerThreads = 16;
};

struct HttpRequestIn {
    std::string method;
    std::string path;  // the target without its query
    std::string remoteAddress;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of a header sent exactly once (names compare without case);
    // a missing or repeated header reads as absent.
    std::optional<std::string> SingleHeader(std::string_view name) const;
};

struct HttpReply {
    int status = 200;
    std::string contentType;
    std::string body;
};

struct TlsFiles {
    std::string certificate;  // PEM chain
    std::string privateKey;   // PEM
};

class HttpServer {
public:
    // Sends the answer to one request; call it once, from any thread, also
    // after the server has stopped (it then does nothing).
    using Responder = std::function<void(HttpReply)>;
    // Runs on a worker thread for each complete request.
    using Handler = std::function<void(const HttpRequestIn&, Responder)>;
    // The answer to a request refused before it was complete (400, 413, 431,
    // 429): no handler runs for those.
    using RefusalReply = std::function<HttpReply(int status)>;
    // Called after each answer, for a request log.
    using Logger = std::function<void(const HttpRequestIn&, int status)>;

    HttpServer(HttpLimits limits, Handler handler, RefusalReply refusal, std::optional<TlsFiles> tls = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void SetLogger(Logger logger);

    // False (with `error`) when the certificate or the address is unusable.
    [[nodiscard]] bool Bind(const std::string& host, int port, std::string& error);
    int Port() const;

    // Serves until Stop(); returns false if serving failed.
    [[nodiscard]] bool Run();
    void Stop();  // safe from another thread

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
