#pragma once
// CRC-32 (the IEEE polynomial of zip and PNG) over a run of bytes.

#include <cstdint>
#include <string_view>

namespace base {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace base
