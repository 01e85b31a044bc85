#pragma once
// What the game makes of a finished transfer: only a 200 answer whose body is
// a JSON object gives a table. Failed transfers and other statuses give
// nothing, silently; a 200 that is not a JSON object is logged.

#include <optional>

#include "net/http_message.h"
#include "net/json_flatten.h"

namespace net {

std::optional<FlatTable> TableFromResult(const HttpResult& result);

}  // namespace net
