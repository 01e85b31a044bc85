/*
 * Decides which URLs may be contacted and builds endpoint addresses. IsPermittedAddress has
 * libcurl split the URL into scheme and host, then accepts https for any host and http only when
 * IsLoopbackHost accepts the host. JoinUrl works on the text alone and applies no address rule.
 */
#include "net/address_policy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>
#include <string>

namespace net {
namespace {
struct UrlParts {
    std::string scheme;
    std::string host;
};

bool ParseUrl(std::string_view url, UrlParts& parts) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle) return false;
    const std::string text(url);
    // With flags 0 libcurl refuses text that has no scheme instead of guessing one, so "host/path"
    // is not permitted.
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
    auto take = [&](CURLUPart part, std::string& out) {
        char* value = nullptr;
        if (curl_url_get(handle.get(), part, &value, 0) != CURLUE_OK) return false;
        out = value;
        curl_free(value);
        return true;
    };
    return take(CURLUPART_SCHEME, parts.scheme) && take(CURLUPART_HOST, parts.host);
}
}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost") return true;
    if (host == "[::1]" || host == "::1") return true;
    in_addr address{};
    const std::string text(host);
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

bool IsPermittedAddress(std::string_view url) {
    UrlParts parts;
    if (!ParseUrl(url, parts)) return false;
    if (parts.scheme == "https") return true;
    return parts.scheme == "http" && IsLoopbackHost(parts.host);
}

std::string JoinUrl(std::string_view base, std::string_view endpoint) {
    while (endpoint.starts_with('/')) endpoint.remove_prefix(1);
    std::string url(base);
    if (!url.ends_with('/')) url += '/';
    return url + std::string(endpoint);
}

}  // namespace net
