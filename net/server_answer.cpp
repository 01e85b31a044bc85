/*
 * Passes the body of a 200 answer to FlattenJsonObject with default limits.
 */
#include "net/server_answer.h"

namespace net {

std::optional<FlatTable> TableFromResult(const HttpResult& result) {
    if (result.status != 200) return std::nullopt;
    return FlattenJsonObject(result.body);
}

}  // namespace net
