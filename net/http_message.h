#pragma once
// One HTTP exchange as the game sees it: a POST with ordered headers and a
// form body (or a bare GET), and back a status (0 when the transfer failed)
// and the body text.

#include <string>
#include <vector>

namespace net {

struct HttpHeader {
    std::string name;
    std::string value;
};

enum class HttpMethod { Post, Get };

struct HttpRequest {
    HttpMethod method = HttpMethod::Post;
    std::string url;
    std::vector<HttpHeader> headers;  // sent in this order
    std::string body;                 // sent with a POST only
};

struct HttpResult {
    long status = 0;  // 0: no answer (refused, failed, timed out)
    std::string body;
};

}  // namespace net
