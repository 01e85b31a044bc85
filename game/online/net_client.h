#pragma once
// NetClient: the game's only HTTP client, on the scene object "NetClient".
//
// One request at a time: Client() accepts a request only while IsBusy is
// false and drops it otherwise (no callback, no log, no retry). The request
// goes out as a form POST to the API base + endpoint name, signed over its
// fields in insertion order; the answer, when it is a 200 with a JSON object,
// reaches the callback as the path-keyed flat table ("response.nickname").
// Anything else is dropped silently and the callback never runs; IsBusy is
// cleared first in every case. Transfers are bounded in time by the
// transport, so a server that never answers cannot silence the client.
//
// Lifecycle: the first "NetClient" to start becomes Instance and survives
// scene loads; a later one destroys its object at once when it starts. The
// transfers run in libcurl's multi interface, polled once per frame by a
// frame hook of this component; a request's sequence belongs to this object
// and so runs on across scene changes.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "net/form_fields.h"
#include "net/http_message.h"
#include "net/json_flatten.h"
#include "net/request_signing.h"

namespace net {
class HttpTransport;
}

class NetClient : public engine::Component {
public:
    // Fields in insertion order; the same order signs the request.
    using PostData = net::FormFields;
    using Callback = std::function<void(const net::FlatTable& response)>;

    NetClient();
    ~NetClient() override;

    static NetClient* Instance;
    // The surviving instance, or before any has started the component on the
    // object named "NetClient"; nullptr when there is none.
    static NetClient* Shared();

    bool IsBusy = false;

    // requestMethod is always "POST" in the game; every request is a form POST.
    void Client(const std::string& apiname, const std::string& requestMethod, PostData postData,
                Callback callback = {});
    engine::Coroutine ConnectPost(std::string apiname, PostData postData, int headerType, Callback callback);
    // A signed GET of the API base + apiname (empty signature input); clears
    // IsBusy when it ends and ignores the answer. Nothing in the game starts it.
    engine::Coroutine ConnectGet(std::string apiname);
    // Content-Type, then "token", "signature", "timestamp", "nonce" in that
    // order; `signature` is the signature input (the raw fields).
    void SetHttpHeader(net::HttpRequest& request, const std::string& signature);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Sends the request and waits for its end; the result lands in *result.
    engine::Coroutine Transfer(net::HttpRequest request, std::shared_ptr<net::HttpResult> result);
    void Poll();
    void ReadSettings();

    std::string webURL;
    net::SigningKeys keys_;
    std::unique_ptr<net::HttpTransport> transport_;
    uint32_t pollHook_ = 0;
};
