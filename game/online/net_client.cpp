#include "game/online/net_client.h"

#include <utility>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/core/runtime.h"
#include "game/common/single_service.h"
#include "game/online/online_settings.h"
#include "net/address_policy.h"
#include "net/http_transport.h"
#include "net/server_answer.h"

NetClient* NetClient::Instance = nullptr;

namespace {

// Clears IsBusy when a request's sequence ends in any way, also when it is
// cancelled (its object left the active hierarchy), so the client is never
// left busy with nothing in flight.
struct BusyGuard {
    engine::Ref<NetClient> client;
    ~BusyGuard() {
        if (NetClient* owner = client.Get()) owner->IsBusy = false;
    }
};

}  // namespace

NetClient::NetClient() = default;
NetClient::~NetClient() = default;

NetClient* NetClient::Shared() {
    if (Instance != nullptr) return Instance;
    engine::GameObject* object = engine::GameObject::Find("NetClient");
    return object != nullptr ? object->GetComponent<NetClient>() : nullptr;
}

void NetClient::ReadSettings() {
    const net::NetSettings& settings = online::CurrentNetSettings();
    webURL = settings.apiBase;
    keys_ = settings.keys;
}

void NetClient::Awake() {
    ReadSettings();
    transport_ = std::make_unique<net::HttpTransport>(online::CurrentTransportOptions());
    engine::Ref<NetClient> self(this);
    pollHook_ = engine::Runtime::Current().AddFrameHook([self] {
        if (NetClient* client = self.Get()) client->Poll();
    });
}

void NetClient::Start() {
    if (PZMGame::KeepFirstService(Instance, *this)) Instance = this;
}

void NetClient::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull(); runtime && pollHook_ != 0)
        runtime->RemoveHook(pollHook_);
    pollHook_ = 0;
    transport_.reset();  // running transfers are dropped with it
}

void NetClient::Poll() {
    if (transport_) transport_->Poll();
}

void NetClient::Client(const std::string& apiname, const std::string& requestMethod, PostData postData,
                       Callback callback) {
    (void)requestMethod;
    if (IsBusy) return;
    IsBusy = true;
    // Settings may point the game at another server while it runs.
    ReadSettings();
    const engine::CoroutineRef started = StartCoroutine(ConnectPost(apiname, std::move(postData), 0, std::move(callback)));
    if (started.state() == engine::CoroutineState::Cancelled) IsBusy = false;  // never ran
}

engine::Coroutine NetClient::ConnectPost(std::string apiname, PostData postData, int headerType,
                                         Callback callback) {
    (void)headerType;
    const BusyGuard guard{engine::Ref<NetClient>(this)};
    net::HttpRequest request;
    request.url = net::JoinUrl(webURL, apiname);
    request.body = net::EncodeFormBody(postData);
    SetHttpHeader(request, net::SignatureInput(postData));
    base::DebugLog(request.url);

    auto result = std::make_shared<net::HttpResult>();
    co_await Transfer(std::move(request), result);

    IsBusy = false;
    // Only a 200 whose body is a JSON object gives a table; other statuses and
    // failed transfers end here silently, a malformed body with a log line.
    const std::optional<net::FlatTable> table = net::TableFromResult(*result);
    if (!table) co_return;
    if (callback) callback(*table);
    base::DebugLog("HttpResonseData:" + result->body);
}

engine::Coroutine NetClient::ConnectGet(std::string apiname) {
    const BusyGuard guard{engine::Ref<NetClient>(this)};
    net::HttpRequest request;
    request.method = net::HttpMethod::Get;
    request.url = net::JoinUrl(webURL, apiname);
    SetHttpHeader(request, "");
    base::DebugLog(request.url);
    co_await Transfer(std::move(request), std::make_shared<net::HttpResult>());
    IsBusy = false;
}

engine::Coroutine NetClient::Transfer(net::HttpRequest request, std::shared_ptr<net::HttpResult> result) {
    auto done = std::make_shared<bool>(false);
    if (!transport_) co_return;
    transport_->Send(std::move(request), [result, done](const net::HttpResult& answer) {
        *result = answer;
        *done = true;
    });
    // A frame-by-frame check rather than WaitUntil: its predicate, a
    // temporary with a heap-held lambda, is freed twice by this compiler's
    // coroutine code.
    while (!*done) co_await engine::NextFrame{};
}

void NetClient::SetHttpHeader(net::HttpRequest& request, const std::string& signature) {
    const std::string digest = net::SignatureOf(keys_, signature);
    const std::string timestamp = std::to_string(net::TimestampMs());
    const std::string nonce = net::NewNonce();
    request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    request.headers.push_back({"token", keys_.token.Reveal()});
    request.headers.push_back({"signature", digest});
    request.headers.push_back({"timestamp", timestamp});
    request.headers.push_back({"nonce", nonce});
    base::DebugLog(base::Format("signature:{0} timestamp:{1} nonce:{2}", digest, timestamp, nonce));
}
