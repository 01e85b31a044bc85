#include "server/http_server.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <map>
#include <mutex>
#include <thread>

namespace server {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

std::optional<std::string> HttpRequestIn::SingleHeader(std::string_view name) const {
    std::optional<std::string> found;
    for (const auto& [key, value] : headers) {
        if (!beast::iequals(key, name)) continue;
        if (found) return std::nullopt;
        found = value;
    }
    return found;
}

namespace {
int CoresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

// Open connections by client address; a Slot gives its place back when the
// connection ends, however it ends.
class ConnectionCounter {
public:
    class Slot {
    public:
        Slot(ConnectionCounter& counter, std::string address)
            : counter_(counter), address_(std::move(address)) {}
        ~Slot() { counter_.Release(address_); }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

    private:
        ConnectionCounter& counter_;
        std::string address_;
    };

    ConnectionCounter(std::size_t perAddress, std::size_t total) : perAddress_(perAddress), total_(total) {}

    std::unique_ptr<Slot> Take(const std::string& address) {
        std::lock_guard lock(mutex_);
        std::size_t& count = byAddress_[address];
        if (count >= perAddress_ || open_ >= total_) {
            if (count == 0) byAddress_.erase(address);
            return nullptr;
        }
        ++count;
        ++open_;
        return std::make_unique<Slot>(*this, address);
    }

private:
    void Release(const std::string& address) {
        std::lock_guard lock(mutex_);
        --open_;
        if (auto it = byAddress_.find(address); it != byAddress_.end() && --it->second == 0)
            byAddress_.erase(it);
    }

    std::mutex mutex_;
    std::map<std::string, std::size_t> byAddress_;
    std::size_t open_ = 0;
    const std::size_t perAddress_;
    const std::size_t total_;
};

// What the parser's complaint means for the client: the status to answer
// with, or 0 to just close (the peer went away or ran out of time).
int StatusForReadError(const beast::error_code& error) {
    if (error == http::error::body_limit) return 413;
    if (error == http::error::header_limit) return 431;
    if (error == http::error::end_of_stream || error == http::error::partial_message) return 0;
    if (error.category() == make_error_code(http::error::bad_target).category()) return 400;
    return 0;
}

struct Shared {
    Shared(const HttpLimits& limitsIn, asio::thread_pool& pool)
        : limits(limitsIn), workers(pool), counter(limits.connectionsPerAddress, limits.maxConnections) {}

    HttpLimits limits;
    HttpServer::Handler handler;
    HttpServer::RefusalReply refusal;
    HttpServer::Logger logger;
    asio::thread_pool& workers;
    ConnectionCounter counter;
    // Answers may come after the server has gone (a commit that ends late):
    // they are posted only while it is open.
    std::mutex lifetime;
    bool open = true;
};

template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    template <class... Args>
    Session(std::shared_ptr<Shared> shared, std::unique_ptr<ConnectionCounter::Slot> slot,
            std::string address, Args&&... args)
        : owner_(std::move(shared)),
          shared_(*owner_),
          slot_(std::move(slot)),
          address_(std::move(address)),
          stream_(std::forward<Args>(args)...) {}

    void Start() {
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            ReadRequest();
        } else {
            Lowest().expires_after(shared_.limits.requestDeadline);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (!error) self->ReadRequest();
                                    });
        }
    }

private:
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    void ReadRequest() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(shared_.limits.maxHeaderBytes));
        parser_->body_limit(shared_.limits.maxBodyBytes);
        Lowest().expires_after(shared_.limits.requestDeadline);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
    }

    void OnRead(const beast::error_code& error) {
        if (error) {
            const int status = StatusForReadError(error);
            if (status == 0) return Close();
            request_ = {};
            request_.remoteAddress = address_;
            return Write(shared_.refusal(status), false);
        }
        auto message = parser_->release();
        HttpRequestIn request;
        request.method = std::string(message.method_string());
        const std::string_view target = message.target();
        request.path = std::string(target.substr(0, target.find('?')));
        request.remoteAddress = address_;
        for (const auto& field : message)
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        request.body = std::move(message.body());
        const bool keepAlive = message.keep_alive();
        request_ = HttpRequestIn{request.method, request.path, address_, {}, {}};  // for the log
        Lowest().expires_never();  // the answer's time is bounded by the store, not the client
        asio::post(shared_.workers,
                   [self = this->shared_from_this(), request = std::move(request), keepAlive]() mutable {
                       auto responder = [self, keepAlive](HttpReply reply) {
                           std::lock_guard lock(self->shared_.lifetime);
                           if (!self->shared_.open) return;
                           asio::post(self->stream_.get_executor(),
                                      [self, reply = std::move(reply), keepAlive]() mutable {
                                          self->Write(std::move(reply), keepAlive);
                                      });
                       };
                       try {
                           self->shared_.handler(request, responder);
                       } catch (...) {
                           responder(self->shared_.refusal(500));
                       }
                   });
    }

    void Write(HttpReply reply, bool keepAlive) {
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(reply.status));
        if (!reply.contentType.empty()) response_.set(http::field::content_type, reply.contentType);
        response_.body() = std::move(reply.body);
        response_.keep_alive(keepAlive);
        response_.prepare_payload();
        if (shared_.logger) shared_.logger(request_, reply.status);
        Lowest().expires_after(shared_.limits.writeDeadline);
        http::async_write(stream_, response_,
                          [self = this->shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                              if (error || !keepAlive) return self->Close();
                              self->ReadRequest();
                          });
    }

    void Close() {
        beast::error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
    }

    // Sessions still queued when the server goes are destroyed with its
    // io_context, after the rest of it: they keep what they use alive.
    std::shared_ptr<Shared> owner_;
    Shared& shared_;
    std::unique_ptr<ConnectionCounter::Slot> slot_;
    std::string address_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    HttpRequestIn request_;  // method, path and address of the one being answered, for the log
};

// Said to a connection over the limits, then it is closed.
constexpr std::string_view kTooManyConnections =
    "HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json\r\nContent-Length: 79\r\n"
    "Connection: close\r\n\r\n"
    R"({"error":{"code":"too_many_connections","message":"Too many open connections."}})";
}  // namespace

struct HttpServer::Impl {
    explicit Impl(HttpLimits limitsIn)
        : limits(limitsIn),
          workers(static_cast<std::size_t>(std::max(1, limits.workerThreads))),
          shared(std::make_shared<Shared>(limits, workers)) {}

    void Accept();
    void Refuse(tcp::socket& socket);

    HttpLimits limits;
    asio::io_context io;
    asio::thread_pool workers;
    std::shared_ptr<Shared> shared;
    std::optional<asio::ssl::context> tls;
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptPause{io};
    int port = -1;
    std::atomic<bool> stopped{false};
};

void HttpServer::Impl::Refuse(tcp::socket& socket) {
    beast::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(kTooManyConnections.data(), kTooManyConnections.size()), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
}

void HttpServer::Impl::Accept() {
    acceptor.async_accept(asio::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (!error) {
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            const auto remote = socket.remote_endpoint(ignored);
            std::string address = ignored ? std::string() : remote.address().to_string();
            if (auto slot = shared->counter.Take(address)) {
                if (tls) {
                    std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                        shared, std::move(slot), std::move(address), std::move(socket), *tls)
                        ->Start();
                } else {
                    std::make_shared<Session<beast::tcp_stream>>(shared, std::move(slot), std::move(address),
                                                                 std::move(socket))
                        ->Start();
                }
            } else {
                Refuse(socket);
            }
        } else {
            // Out of files (or another passing failure): accepting again at
            // once would fail again at once, so wait a moment first.
            acceptPause.expires_after(std::chrono::milliseconds(50));
            acceptPause.async_wait([this](beast::error_code waited) {
                if (waited != asio::error::operation_aborted) Accept();
            });
            return;
        }
        Accept();
    });
}

HttpServer::HttpServer(HttpLimits limits, Handler handler, RefusalReply refusal, std::optional<TlsFiles> tls)
    : impl_(std::make_unique<Impl>(limits)) {
    impl_->shared->handler = std::move(handler);
    impl_->shared->refusal = std::move(refusal);
    if (tls) {
        try {
            impl_->tls.emplace(asio::ssl::context::tls_server);
            impl_->tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                                    asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                                    asio::ssl::context::no_tlsv1_1);
            impl_->tls->use_certificate_chain_file(tls->certificate);
            impl_->tls->use_private_key_file(tls->privateKey, asio::ssl::context::pem);
        } catch (const std::exception&) {
            impl_->tls.reset();
            impl_->port = -2;  // unusable: Bind says so
        }
    }
}

HttpServer::~HttpServer() {
    {
        std::lock_guard lock(impl_->shared->lifetime);
        impl_->shared->open = false;
    }
    Stop();
    impl_->workers.join();
}

void HttpServer::SetLogger(Logger logger) {
    impl_->shared->logger = std::move(logger);
}

bool HttpServer::Bind(const std::string& host, int port, std::string& error) {
    if (impl_->port == -2) {
        error = "the certificate or key could not be loaded";
        return false;
    }
    beast::error_code code;
    tcp::resolver resolver(impl_->io);
    const auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, code);
    if (code || endpoints.empty()) {
        error = "cannot resolve " + host;
        return false;
    }
    const tcp::endpoint endpoint = *endpoints.begin();
    auto& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), code);
    if (!code) acceptor.set_option(asio::socket_base::reuse_address(true), code);
    if (!code) acceptor.bind(endpoint, code);
    if (!code) acceptor.listen(asio::socket_base::max_listen_connections, code);
    if (code) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + code.message();
        return false;
    }
    impl_->port = acceptor.local_endpoint().port();
    return true;
}

int HttpServer::Port() const {
    return impl_->port;
}

bool HttpServer::Run() {
    if (impl_->port <= 0) return false;
    impl_->Accept();
    const int count =
        impl_->limits.networkThreads > 0 ? impl_->limits.networkThreads : std::min(8, CoresAvailable());
    std::vector<std::thread> threads;
    for (int i = 1; i < count; ++i) threads.emplace_back([this] { impl_->io.run(); });
    impl_->io.run();
    for (auto& thread : threads) thread.join();
    return true;
}

void HttpServer::Stop() {
    impl_->io.stop();
}

}  // namespace server
