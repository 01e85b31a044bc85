#include "tools/levels/level_table.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "logic/game_common.h"
#include "tools/levels/device_classes.h"
#include "tools/levels/share_bands.h"

namespace PZMTools {
namespace {
constexpr std::string_view kFilesHeading = "## Files";
constexpr std::string_view kFilesHeader =
    "| Level | Class | Shape | Grid | Tiles | Cleared | Deals | Share | MD5 |";
constexpr std::string_view kFilesRule = "|---:|---|---|---|---:|---:|---:|---:|---|";

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
    return text;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

void WriteSummary(std::ostringstream& out, const std::vector<LevelTableRow>& rows) {
    out << "## Summary\n\n"
        << "| Levels | Class | Lowest share | Median share | Highest share | Tiles |\n"
        << "|---|---|---:|---:|---:|---|\n";
    for (const ShareBand& band : kShareBands)
        for (const DeviceClass& deviceClass : DeviceClasses()) {
            std::vector<double> shares;
            int fewest = 0, most = 0;
            for (const LevelTableRow& row : rows) {
                if (row.deviceFolder != deviceClass.folder || row.level < band.firstLevel ||
                    row.level > band.lastLevel)
                    continue;
                fewest = shares.empty() ? row.tiles : std::min(fewest, row.tiles);
                most = std::max(most, row.tiles);
                shares.push_back(row.share());
            }
            if (shares.empty()) continue;
            out << "| " << band.firstLevel << "-" << band.lastLevel << " | " << deviceClass.folder << " | "
                << Percent(*std::min_element(shares.begin(), shares.end())) << " | "
                << Percent(Median(shares)) << " | "
                << Percent(*std::max_element(shares.begin(), shares.end())) << " | " << fewest << "-" << most
                << " |\n";
        }
    out << "\n";
}

std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    if (line.size() < 2 || line.front() != '|' || line.back() != '|') return cells;
    line = line.substr(1, line.size() - 2);
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = line.find('|', start);
        std::string_view cell = line.substr(start, bar == std::string_view::npos ? line.npos : bar - start);
        while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
        while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
        cells.emplace_back(cell);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return cells;
}

bool ReadInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

std::optional<LevelTableRow> ReadRow(std::string_view line) {
    const auto cells = SplitCells(line);
    if (cells.size() != 9) return std::nullopt;
    LevelTableRow row;
    row.deviceFolder = cells[1];
    row.shape = cells[2];
    row.fingerprint = cells[8];
    const std::size_t by = cells[3].find(" x ");
    if (by == std::string::npos) return std::nullopt;
    if (!ReadInt(cells[0], row.level) || !ReadInt(std::string_view(cells[3]).substr(0, by), row.cols) ||
        !ReadInt(std::string_view(cells[3]).substr(by + 3), row.rows) || !ReadInt(cells[4], row.tiles) ||
        !ReadInt(cells[5], row.cleared) || !ReadInt(cells[6], row.deals))
        return std::nullopt;
    return row;
}
}  // namespace

std::string ContentFingerprint(std::string_view bytes) {
    return PZMGame::GameCommon::MD5EncryptString(bytes);
}

std::string LevelTableMarkdown(const std::vector<LevelTableRow>& rows) {
    std::ostringstream out;
    out << "# Levels\n\n"
        << "Written by the level tool (`tools/levels/README.md`); do not edit by hand.\n\n"
        << "Each file row is one level map. *Cleared* counts the seeded deals, made with the game's own "
           "dealing, that a solver using the game's own connection rule clears without any prop; *Share* "
           "is that count over all deals. *MD5* is the fingerprint of the file's bytes: the level lint test "
           "fails when a file no longer matches its row.\n\n";
    WriteSummary(out, rows);
    out << kFilesHeading << "\n\n" << kFilesHeader << "\n" << kFilesRule << "\n";
    for (const LevelTableRow& row : rows)
        out << "| " << row.level << " | " << row.deviceFolder << " | " << row.shape << " | " << row.cols
            << " x " << row.rows << " | " << row.tiles << " | " << row.cleared << " | " << row.deals << " | "
            << Percent(row.share()) << " | " << row.fingerprint << " |\n";
    return out.str();
}

std::optional<std::vector<LevelTableRow>> ParseLevelTable(std::string_view markdown) {
    const std::size_t heading = markdown.find(kFilesHeading);
    if (heading == std::string_view::npos) return std::nullopt;
    std::istringstream in{std::string(markdown.substr(heading))};
    std::vector<LevelTableRow> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line == kFilesHeader || line == kFilesRule) {
            inTable = true;
            continue;
        }
        if (!inTable || line.empty()) continue;
        auto row = ReadRow(line);
        if (!row) return std::nullopt;
        rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace PZMTools
