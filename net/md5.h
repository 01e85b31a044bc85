#pragma once
// MD5 as 32 lower-case hex digits. Used only to sign requests the way the
// server expects; it is not a security primitive on its own.

#include <string>
#include <string_view>

namespace net {

std::string Md5Hex(std::string_view bytes);

}  // namespace net
