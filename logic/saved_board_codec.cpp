/*
 * Converts a board to and from a flat sequence of integers, counts and optional names, wrapped in
 * a sealed record. Decoding first opens the record, then reads the fields in exactly the order
 * they were written, and gives up at the first value that does not fit. The two directions must
 * therefore change together.
 */
#include "logic/saved_board_codec.h"

#include "base/byte_codec.h"

namespace PZMGame {
namespace {
constexpr std::string_view kMagic = "PZMB";
constexpr std::uint16_t kVersion = 1;
constexpr std::uint8_t kNoName = 0;
constexpr std::uint8_t kHasName = 1;

// Every cell takes at least this many bytes, so a count larger than the bytes
// left is damage, found before any allocation.
constexpr std::size_t kSmallestCell = 4 * 3 + 1;

// Returns none when the bytes run out, the type is neither of the two known values or the name tag
// is unknown, which makes DecodeMapInfo reject the whole board.
std::optional<BaseBlockInfo> ReadCell(base::ByteReader& in) {
    auto type = in.I32();
    auto row = in.I32();
    auto col = in.I32();
    auto nameTag = in.U8();
    if (!type || !row || !col || !nameTag) return std::nullopt;
    if (*type != BlockType_None && *type != BlockType_Fill) return std::nullopt;
    BaseBlockInfo cell{static_cast<BlockType>(*type), std::nullopt, *row, *col};
    if (*nameTag == kHasName) {
        cell.animationName = in.Text();
        if (!cell.animationName) return std::nullopt;
    } else if (*nameTag != kNoName) {
        return std::nullopt;
    }
    return cell;
}
}  // namespace

std::string EncodeMapInfo(const MapInfo& mapInfo) {
    base::ByteWriter out;
    out.I32(mapInfo.gameLevels);
    out.I32(mapInfo.scoreObtained);
    out.I32(mapInfo.starObtained);
    out.U32(static_cast<std::uint32_t>(mapInfo.m_blockBaseInfoList.size()));
    for (const auto& row : mapInfo.m_blockBaseInfoList) {
        out.U32(static_cast<std::uint32_t>(row.size()));
        for (const auto& cell : row) {
            out.I32(cell.blockType);
            out.I32(cell.rowIndex);
            out.I32(cell.colIndex);
            // The tag keeps an absent name distinct from one that is present but empty.
            out.U8(cell.animationName ? kHasName : kNoName);
            if (cell.animationName) out.Text(*cell.animationName);
        }
    }
    return base::SealRecord(kMagic, kVersion, out.bytes());
}

std::optional<MapInfo> DecodeMapInfo(std::string_view bytes) {
    auto payload = base::OpenRecord(bytes, kMagic, kVersion);
    if (!payload) return std::nullopt;
    base::ByteReader in(*payload);
    MapInfo mapInfo;
    auto level = in.I32();
    auto score = in.I32();
    auto stars = in.I32();
    auto rows = in.U32();
    // Each row needs at least its own 4-byte count, so with 40 bytes left more than 10 rows cannot
    // be genuine. The check has to precede the resize, which would otherwise allocate whatever a
    // damaged count asks for.
    if (!level || !score || !stars || !rows || *rows > in.remaining() / 4) return std::nullopt;
    mapInfo.gameLevels = *level;
    mapInfo.scoreObtained = *score;
    mapInfo.starObtained = *stars;
    mapInfo.m_blockBaseInfoList.resize(*rows);
    for (auto& row : mapInfo.m_blockBaseInfoList) {
        auto cells = in.U32();
        // With 130 bytes left at 13 per cell, a count of 10 passes and 11 is rejected before the
        // reserve.
        if (!cells || *cells > in.remaining() / kSmallestCell) return std::nullopt;
        row.reserve(*cells);
        for (std::uint32_t i = 0; i < *cells; ++i) {
            auto cell = ReadCell(in);
            if (!cell) return std::nullopt;
            row.push_back(std::move(*cell));
        }
    }
    // Leftover bytes mean the counts and the content disagree, so the board is rejected even
    // though every field was readable.
    if (!in.atEnd()) return std::nullopt;
    return mapInfo;
}

}  // namespace PZMGame
