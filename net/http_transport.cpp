/*
 * Runs HTTP requests without blocking, on one curl multi handle. Send checks the address and
 * headers, then either starts a Transfer or queues its completion as refused; Poll advances the
 * transfers and calls the completions of both kinds, so none runs inside Send. Nothing is
 * delivered unless Poll is called repeatedly, and WaitForActivity lets a loop sleep between those
 * calls.
 */
#include "net/http_transport.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "net/address_policy.h"

namespace net {
namespace {
// call_once also makes a concurrent first constructor wait until curl's global set-up has
// finished.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns everything one request needs. It is held by unique_ptr because curl keeps pointers to it
// and its body, which must stay valid when the running list reallocates.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // must outlive the transfer: curl reads it in place
    std::string response;
    std::size_t maxResponseBytes = 0;
    HttpTransport::Completion done;

    ~Transfer() {
        // The handle goes first because it still refers to the header list, which curl does not
        // copy.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than were offered makes curl fail the transfer. With a limit of 1000
    // and 900 bytes held, 100 more are accepted but 200 end the request, which then reports status
    // 0 and no body.
    if (transfer.response.size() + bytes > transfer.maxResponseBytes) return 0;  // aborts
    transfer.response.append(data, bytes);
    return bytes;
}

// A header carrying a line break would smuggle extra headers into the request.
bool HeadersAreSingleLines(const std::vector<HttpHeader>& headers) {
    auto clean = [](const std::string& text) {
        // A NUL is refused too, since the header later passes through c_str() and would be cut
        // there.
        return text.find_first_of("\r\n", 0) == std::string::npos && text.find('\0') == std::string::npos;
    };
    for (const auto& header : headers)
        if (!clean(header.name) || !clean(header.value) || header.name.empty()) return false;
    return true;
}

long Millis(std::chrono::milliseconds value) {
    return static_cast<long>(value.count());
}
}  // namespace

struct HttpTransport::Impl {
    TransportOptions options;
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> running;
    std::vector<Completion> refused;  // completed as failures at the next Poll

    void Configure(Transfer& transfer, const HttpRequest& request) const;
    void Finish(CURL* easy, CURLcode code, std::vector<std::pair<Completion, HttpResult>>& out);
};

void HttpTransport::Impl::Configure(Transfer& transfer, const HttpRequest& request) const {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to an address that Send never checked, so a 3xx answer goes to the
    // caller as it is.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Loopback requests bypass any proxy set in the environment; otherwise plain http could leave
    // the machine.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.totalTimeout));
    // Together with the next option this ends a transfer that stays below the given speed for the
    // given time, before the total timeout is reached.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));

    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.c_str());
        // An explicit size lets the body contain NUL bytes, where curl would otherwise stop at the
        // first one.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& header : request.headers) {
        // curl sends a header with an empty value only when it is written "Name;"; the form
        // "Name:" would remove the header instead.
        const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
}

void HttpTransport::Impl::Finish(CURL* easy, CURLcode code,
                                 std::vector<std::pair<Completion, HttpResult>>& out) {
    // Finds the Transfer that owns the handle, queues its completion with the result and destroys
    // it.
    for (auto it = running.begin(); it != running.end(); ++it) {
        if ((*it)->easy != easy) continue;
        HttpResult result;
        // Any HTTP answer counts as success here, so a 404 arrives with its status and body. On a
        // transfer error the status stays 0 and a partly received body is dropped.
        if (code == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
            result.body = std::move((*it)->response);
        }
        // The handle must leave the multi handle before the erase below destroys it.
        curl_multi_remove_handle(multi, easy);
        out.emplace_back(std::move((*it)->done), std::move(result));
        running.erase(it);
        return;
    }
}

HttpTransport::HttpTransport(TransportOptions options) : impl_(std::make_unique<Impl>()) {
    GlobalInitOnce();
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
}

HttpTransport::~HttpTransport() {
    // Transfers are detached, then freed, and the multi handle is cleaned up last. Completions
    // still pending are dropped without being called.
    for (auto& transfer : impl_->running) curl_multi_remove_handle(impl_->multi, transfer->easy);
    impl_->running.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void HttpTransport::Send(HttpRequest request, Completion done) {
    if (!IsPermittedAddress(request.url)) {
        base::DebugLog(base::Format("HttpTransport refused {0}: only https, or plain http to this machine",
                                    request.url));
        impl_->refused.push_back(std::move(done));
        return;
    }
    if (!HeadersAreSingleLines(request.headers)) {
        base::DebugLog(
            base::Format("HttpTransport refused a request to {0}: a header holds a line break", request.url));
        impl_->refused.push_back(std::move(done));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    // The body must be in place before Configure, which hands curl its address and size. The URL
    // and headers can stay in request because curl copies those strings.
    transfer->body = std::move(request.body);
    transfer->maxResponseBytes = impl_->options.maxResponseBytes;
    transfer->done = std::move(done);
    if (!transfer->easy) {
        impl_->refused.push_back(std::move(transfer->done));
        return;
    }
    impl_->Configure(*transfer, request);
    // On failure the local unique_ptr frees the handle and headers, so only the completion needs
    // to be saved.
    if (curl_multi_add_handle(impl_->multi, transfer->easy) != CURLM_OK) {
        impl_->refused.push_back(std::move(transfer->done));
        return;
    }
    impl_->running.push_back(std::move(transfer));
}

void HttpTransport::Poll() {
    // Completions may start new transfers, so gather first and call after.
    std::vector<std::pair<Completion, HttpResult>> finished;
    // Refusals are delivered with the default result, status 0 and an empty body. The list is
    // emptied first, so a request refused during a completion waits for the next Poll.
    for (auto& done : std::exchange(impl_->refused, {})) finished.emplace_back(std::move(done), HttpResult{});

    int stillRunning = 0;
    curl_multi_perform(impl_->multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        // The handle and result are passed by value because the message is no longer valid once
        // Finish removes the handle.
        if (message->msg == CURLMSG_DONE) impl_->Finish(message->easy_handle, message->data.result, finished);
    }
    for (auto& [done, result] : finished)
        if (done) done(result);
}

// Refused requests count until Poll has taken them, so a loop that runs until this reaches 0 also
// delivers their completions.
std::size_t HttpTransport::InFlight() const {
    return impl_->running.size() + impl_->refused.size();
}

void HttpTransport::WaitForActivity(std::chrono::milliseconds atMost) {
    // Refusals are ready for delivery and cause no socket activity, so waiting would only delay
    // them.
    if (!impl_->refused.empty()) return;
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(atMost.count()), nullptr);
}

}  // namespace net
