#include "server/game_server.h"

#include "base/format.h"
#include "base/log.h"
#include "net/request_signing.h"
#include "server/policy_pages.h"
#include "server/postgres_store.h"

namespace server {
namespace {
constexpr std::string_view kApiRoot = "/api/v1/";

using EndpointFn = Answer (*)(const net::FormFields&, const EndpointConfig&, GameStore&, std::int64_t);

struct EndpointRoute {
    std::string_view name;
    EndpointFn endpoint;
};
constexpr EndpointRoute kEndpoints[] = {
    {"appuser", &AppUser}, {"adstatus", &AdStatus}, {"userbehavior", &UserBehavior}};

HttpReply Json(const Answer& answer) {
    return HttpReply{answer.status, "application/json", answer.body.dump()};
}

// Request paths come from the peer: no line breaks or control bytes reach the log.
std::string Printable(std::string_view text) {
    // At most 200 bytes are kept, so a long path cannot flood the log.
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

bool IsFormBody(const HttpRequestIn& request) {
    const auto type = request.SingleHeader("Content-Type");
    return type && type->rfind("application/x-www-form-urlencoded", 0) == 0;
}
}  // namespace

HttpLimits ServerHttpLimits(const ServerOptions& options) {
    HttpLimits limits;
    limits.requestDeadline = std::chrono::seconds(options.requestTimeoutSeconds);
    limits.connectionsPerAddress = static_cast<std::size_t>(options.connectionsPerAddress);
    // A PostgreSQL call holds its worker for a round trip; SQLite's decide in memory.
    limits.workerThreads = IsPostgresLocation(options.dbPath) ? kPostgresConnections : 16;
    return limits;
}

HttpReply TransportRefusal(int status) {
    return Json(ErrorAnswer(status, "http_" + std::to_string(status), "The request was not served."));
}

GameServer::GameServer(ServerOptions options, GameStore& store)
    : options_(std::move(options)), store_(store) {
    std::optional<TlsFiles> tls;
    if (options_.UsesTls()) tls = TlsFiles{options_.certPath, options_.keyPath};
    http_ = std::make_unique<HttpServer>(
        ServerHttpLimits(options_),
        [this](const HttpRequestIn& request, HttpServer::Responder respond) {
            Serve(request, std::move(respond));
        },
        &TransportRefusal, std::move(tls));
    if (options_.verbose) {
        http_->SetLogger([](const HttpRequestIn& request, int status) {
            // A request refused before its request line was read has neither.
            const std::string method = request.method.empty() ? "-" : Printable(request.method);
            const std::string path = request.path.empty() ? "-" : Printable(request.path);
            base::DebugLog(base::Format("{0} {1} {2}", method, path, status));
        });
    }
}

GameServer::~GameServer() = default;

// A success is sent once what it wrote is committed, so nothing answered is
// lost if the server dies a moment later.
void GameServer::Serve(const HttpRequestIn& request, HttpServer::Responder respond) {
    HttpReply reply = Route(request);
    if (reply.status != 200 || !request.path.starts_with(kApiRoot)) return respond(std::move(reply));
    store_.WhenCommitted([respond = std::move(respond), reply = std::move(reply)](bool committed) mutable {
        respond(committed ? std::move(reply)
                          : Json(ErrorAnswer(500, "storage", "The server could not write its data.")));
    });
}

HttpReply GameServer::Route(const HttpRequestIn& request) {
    const std::string_view path = request.path;
    if (request.method == "POST" && path.starts_with(kApiRoot)) {
        const std::string_view name = path.substr(kApiRoot.size());
        for (const EndpointRoute& route : kEndpoints)
            if (route.name == name) return ServeApi(request, name);
    }
    if (request.method == "GET") {
        for (const auto& page : PolicyPages())
            if (path.size() > 1 && path.substr(1) == page.path)
                return HttpReply{200, "text/html; charset=utf-8", page.html};
    }
    return TransportRefusal(404);
}

HttpReply GameServer::ServeApi(const HttpRequestIn& request, std::string_view endpoint) {
    if (!IsFormBody(request)) return Json(ErrorAnswer(400, "bad_content_type", "Send a URL-encoded form."));
    const IncomingRequest incoming{request.SingleHeader("token"), request.SingleHeader("signature"),
                                   request.SingleHeader("timestamp"), request.SingleHeader("nonce"),
                                   request.body};
    const std::int64_t now = net::TimestampMs();
    GuardResult checked = CheckRequest(incoming, options_.guard, store_, now);
    if (checked.refusal) {
        base::DebugLog(base::Format("refused {0} from {1}: {2} {3}", Printable(request.path),
                                    request.remoteAddress, checked.refusal->status, checked.refusal->code));
        return Json(ErrorAnswer(checked.refusal->status, checked.refusal->code, checked.refusal->message));
    }
    for (const EndpointRoute& route : kEndpoints)
        if (route.name == endpoint)
            return Json(route.endpoint(checked.fields, options_.endpoints, store_, now));
    return TransportRefusal(404);
}

bool GameServer::Bind(std::string& error) {
    return http_->Bind(options_.host, options_.port, error);
}

bool GameServer::Run() {
    return http_->Run();
}

void GameServer::Stop() {
    http_->Stop();
}

}  // namespace server
