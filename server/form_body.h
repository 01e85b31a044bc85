#pragma once
// Decoding of an application/x-www-form-urlencoded body into its fields in the
// order they arrived, which is the order the sender signed them in.

#include <cstddef>
#include <optional>
#include <string_view>

#include "net/form_fields.h"

namespace server {

// The fields, or std::nullopt for a malformed body (a bad "%" escape, a pair
// with no "=") or one with more than `maxFields` fields. An empty body has none.
std::optional<net::FormFields> ParseFormBody(std::string_view body, std::size_t maxFields);

// The value of the first field called `name`.
std::optional<std::string_view> FieldValue(const net::FormFields& fields, std::string_view name);

}  // namespace server
