#pragma once
// MD5 as 32 lower-case hex digits, empty if the digest fails. It signs requests
// the way the server expects and names level files in the level table; it is
// not a security primitive on its own.

#include <string>
#include <string_view>

namespace base {

std::string Md5Hex(std::string_view bytes);

}  // namespace base
