#pragma once
// One HTTP exchange as the game sees it: a POST with ordered headers and a
// form body, and back a status (0 when the transfer failed) and the body text.

#include <string>
#include <vector>

namespace net {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string url;
    std::vector<HttpHeader> headers;  // sent in this order
    std::string body;
};

struct HttpResult {
    long status = 0;  // 0: no answer (refused, failed, timed out)
    std::string body;
};

}  // namespace net
