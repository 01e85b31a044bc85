#include "server/game_server.h"

#include <httplib.h>

#include <exception>

#include "base/format.h"
#include "base/log.h"
#include "net/request_signing.h"
#include "server/policy_pages.h"

namespace server {
namespace {
constexpr std::size_t kMaxBodyBytes = 16 * 1024;
constexpr std::size_t kWorkerThreads = 64;
constexpr const char* kApiRoot = "/api/v1/";

using EndpointFn = Answer (*)(const net::FormFields&, const EndpointConfig&, GameStore&, std::int64_t);

void Send(httplib::Response& res, const Answer& answer) {
    res.status = answer.status;
    res.set_content(answer.body.dump(), "application/json");
}

// A header given exactly once; a missing or repeated one reads as absent.
std::optional<std::string> SingleHeader(const httplib::Request& req, const char* name) {
    if (req.get_header_value_count(name) != 1) return std::nullopt;
    return req.get_header_value(name);
}

// Request paths come from the peer: no line breaks or control bytes reach the log.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

bool IsFormBody(const httplib::Request& req) {
    const std::string type = req.get_header_value("Content-Type");
    return type.rfind("application/x-www-form-urlencoded", 0) == 0;
}
}  // namespace

GameServer::GameServer(ServerOptions options, GameStore& store)
    : options_(std::move(options)), store_(store) {
    if (options_.UsesTls()) {
        http_ = std::make_unique<httplib::SSLServer>(options_.certPath.c_str(), options_.keyPath.c_str());
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    // Each open connection holds a worker for as long as it is kept alive, so
    // the pool is sized for many players rather than for the number of cores.
    http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    http_->set_payload_max_length(kMaxBodyBytes);
    http_->set_tcp_nodelay(true);  // answers go out at once, not after a delayed ACK
    http_->set_keep_alive_max_count(1000);
    // Idle connections are closed soon: a stop waits for them, and the game
    // sends a request only now and then.
    http_->set_keep_alive_timeout(1);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    AddRoutes();
}

GameServer::~GameServer() = default;

void GameServer::AddRoutes() {
    const std::pair<const char*, EndpointFn> endpoints[] = {
        {"appuser", &AppUser}, {"adstatus", &AdStatus}, {"userbehavior", &UserBehavior}};
    for (const auto& [name, handler] : endpoints) {
        const std::string path = std::string(kApiRoot) + name;
        http_->Post(
            path, [this, path, handler = handler](const httplib::Request& req, httplib::Response& res) {
                if (!IsFormBody(req)) {
                    Send(res, ErrorAnswer(400, "bad_content_type", "Send a URL-encoded form."));
                    return;
                }
                const IncomingRequest incoming{SingleHeader(req, "token"), SingleHeader(req, "signature"),
                                               SingleHeader(req, "timestamp"), SingleHeader(req, "nonce"),
                                               req.body};
                const std::int64_t now = net::TimestampMs();
                GuardResult checked = CheckRequest(incoming, options_.guard, store_, now);
                if (checked.refusal) {
                    base::DebugLog(base::Format("refused {0} from {1}: {2} {3}", path, req.remote_addr,
                                                checked.refusal->status, checked.refusal->code));
                    Send(res, ErrorAnswer(checked.refusal->status, checked.refusal->code,
                                          checked.refusal->message));
                    return;
                }
                Send(res, handler(checked.fields, options_.endpoints, store_, now));
            });
    }
    for (const auto& page : PolicyPages()) {
        http_->Get(std::string("/") + page.path, [&page](const httplib::Request&, httplib::Response& res) {
            res.set_content(page.html, "text/html; charset=utf-8");
        });
    }
    // Unknown routes, oversized bodies and the like still answer in JSON.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        Send(res,
             ErrorAnswer(res.status, "http_" + std::to_string(res.status), "The request was not served."));
    });
    http_->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        base::DebugLog(base::Format("internal error while serving {0}", Printable(req.path)));
        Send(res, ErrorAnswer(500, "internal", "The server failed while answering."));
    });
    if (options_.verbose) {
        http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            base::DebugLog(
                base::Format("{0} {1} {2}", Printable(req.method), Printable(req.path), res.status));
        });
    }
}

bool GameServer::Bind(std::string& error) {
    if (!http_->is_valid()) {
        error = "the certificate or key could not be loaded";
        return false;
    }
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host);
    } else if (http_->bind_to_port(options_.host, options_.port)) {
        port_ = options_.port;
    }
    if (port_ <= 0) {
        error = base::Format("cannot listen on {0}:{1}", options_.host, options_.port);
        return false;
    }
    return true;
}

bool GameServer::Run() {
    return http_->listen_after_bind();
}

void GameServer::Stop() {
    // httplib stops a running listen loop once: a second stop() while the loop
    // winds down fails its assertion (and, built without assertions, closes
    // socket -1). Before the loop runs there is nothing to stop yet, and the
    // caller asks again.
    if (http_->is_running() && !stopping_.exchange(true)) http_->stop();
}

}  // namespace server
