#pragma once
// The level table, docs/levels.md: one row per shipped map file with its shape,
// size and the share of deals that can be cleared without a prop, plus the
// fingerprint of the file's bytes, so a test can tell that the table still
// describes the files without re-running the solver.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PZMTools {

struct LevelTableRow {
    int level = 0;
    std::string deviceFolder;  // "iPhone", "small_iPhone" or "iPad"
    std::string shape;         // the design's name, e.g. "heart with holes"
    int cols = 0;
    int rows = 0;
    int tiles = 0;
    int cleared = 0;  // deals cleared with no prop ...
    int deals = 0;    // ... out of this many seeded deals
    std::string fingerprint;

    double share() const { return deals > 0 ? static_cast<double>(cleared) / deals : 0.0; }
    friend bool operator==(const LevelTableRow&, const LevelTableRow&) = default;
};

// The fingerprint of a map file: the MD5 of its bytes in lowercase hex.
std::string ContentFingerprint(std::string_view bytes);

// The whole document: a heading, the per-band summary and the rows in order.
std::string LevelTableMarkdown(const std::vector<LevelTableRow>& rows);

// The rows of a document written by LevelTableMarkdown; none when a row of the
// table cannot be read.
std::optional<std::vector<LevelTableRow>> ParseLevelTable(std::string_view markdown);

}  // namespace PZMTools
