#pragma once
// Little-endian binary fields for the game's own file formats, and a sealed
// record around them: a four-letter magic, a version, the payload length, the
// payload and a CRC-32 of everything before it. A reader that finds anything
// amiss (wrong magic or version, short or long file, bad checksum, a field
// running past the end) says so instead of guessing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

class ByteWriter {
public:
    void U8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Text(std::string_view text);  // length as U32, then the bytes
    void Raw(std::string_view bytes) { bytes_.append(bytes); }

    const std::string& bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Reads fields in order; after the first failure every read fails and ok() is false.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint8_t> U8();
    std::optional<std::uint16_t> U16();
    std::optional<std::uint32_t> U32();
    std::optional<std::int32_t> I32();
    std::optional<std::string> Text();
    std::optional<std::string_view> Raw(std::size_t size);

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && offset_ == bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - offset_; }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

// magic must be exactly four characters.
std::string SealRecord(std::string_view magic, std::uint16_t version, std::string_view payload);

// The payload of a sealed record, or none when the bytes are not one of this
// magic and version, or are damaged.
std::optional<std::string_view> OpenRecord(std::string_view bytes, std::string_view magic,
                                           std::uint16_t version);

}  // namespace base
