/*
 * Packs and unpacks binary fields lowest byte first and wraps a payload in a checked record.
 * Reading funnels through one bounds-checked function, so a short input fails there and the
 * failure sticks for later fields. Sealing appends a checksum over all that precedes it, and
 * opening verifies that checksum before it looks at the header.
 */
#include "base/byte_codec.h"

#include "base/crc32.h"

namespace base {

void ByteWriter::U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::U32(std::uint32_t value) {
    // 0x12345678 is stored as the bytes 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::Text(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
}

std::optional<std::string_view> ByteReader::Raw(std::size_t size) {
    // Comparing with remaining() avoids the overflow that offset_ + size could have. A failed read
    // leaves offset_ where it was. The returned view points into the reader's input and lives only
    // as long as that does.
    if (!ok_ || size > remaining()) {
        ok_ = false;
        return std::nullopt;
    }
    auto field = bytes_.substr(offset_, size);
    offset_ += size;
    return field;
}

std::optional<std::uint8_t> ByteReader::U8() {
    auto field = Raw(1);
    if (!field) return std::nullopt;
    return static_cast<std::uint8_t>((*field)[0]);
}

std::optional<std::uint16_t> ByteReader::U16() {
    auto field = Raw(2);
    if (!field) return std::nullopt;
    // Each char goes through uint8_t first: where char is signed, a byte such as 0x80 would
    // otherwise extend to a negative number and spoil the upper bits.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>((*field)[0]) |
                                      static_cast<std::uint8_t>((*field)[1]) << 8);
}

std::optional<std::uint32_t> ByteReader::U32() {
    auto field = Raw(4);
    if (!field) return std::nullopt;
    std::uint32_t value = 0;
    // Starts at the highest byte, which is stored last, and shifts it up as the lower ones join.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>((*field)[static_cast<std::size_t>(i)]);
    return value;
}

std::optional<std::int32_t> ByteReader::I32() {
    auto value = U32();
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::string> ByteReader::Text() {
    auto size = U32();
    if (!size) return std::nullopt;
    // The stored length is checked against the bytes left before the string is allocated.
    auto field = Raw(*size);
    if (!field) return std::nullopt;
    return std::string(*field);
}

// With a four-character magic the record is 14 bytes longer than its payload: 4 magic, 2 version,
// 4 length and 4 checksum. A 3-byte payload gives 17 bytes.
std::string SealRecord(std::string_view magic, std::uint16_t version, std::string_view payload) {
    ByteWriter out;
    out.Raw(magic);
    out.U16(version);
    out.U32(static_cast<std::uint32_t>(payload.size()));
    out.Raw(payload);
    out.U32(Crc32(out.bytes()));
    return out.Take();
}

std::optional<std::string_view> OpenRecord(std::string_view bytes, std::string_view magic,
                                           std::uint16_t version) {
    constexpr std::size_t kChecksumSize = 4;
    if (bytes.size() < kChecksumSize) return std::nullopt;
    const std::string_view sealed = bytes.substr(0, bytes.size() - kChecksumSize);
    ByteReader trailer(bytes.substr(sealed.size()));
    if (trailer.U32() != Crc32(sealed)) return std::nullopt;

    ByteReader in(sealed);
    if (in.Raw(magic.size()) != magic || in.U16() != version) return std::nullopt;
    auto size = in.U32();
    // The length must match exactly, so extra bytes before the checksum are refused as well as
    // missing ones.
    if (!size || *size != in.remaining()) return std::nullopt;
    // A view into bytes, not a copy; the caller must keep that buffer alive while using it.
    return in.Raw(*size);
}

}  // namespace base
