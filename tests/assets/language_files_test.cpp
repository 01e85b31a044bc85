// The three language files hold every key in the key#value form the game
// reads, in the right script, and the font shipped in assets/Fonts draws
// every character of them, of the captions written into the game and of
// printable ASCII (tools/font/subset-font.sh rebuilds it when texts change).

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"zh_cn", "zh_hk", "en"};
const char* const kFontFile = "Fonts/WenQuanYiMicroHei-Subset.ttf";

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

struct LanguageFile {
  std::map<std::string, std::string> entries;
  std::vector<std::string> faults;
};

// Reads a file the way the game does (trim, split at '#'), but records every
// line the game would treat as a fault instead of stopping at the first.
LanguageFile Read(const std::string& code) {
  LanguageFile file;
  std::ifstream in(fs::path(PZM_ASSETS_DIR) / "Language" / (code + ".json"));
  if (!in) {
    file.faults.push_back("cannot open");
    return file;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty()) continue;
    const auto hash = line.find('#');
    if (hash == std::string::npos) {
      file.faults.push_back("line " + std::to_string(number) + " has no #");
      continue;
    }
    if (line.find('#', hash + 1) != std::string::npos) {
      file.faults.push_back("line " + std::to_string(number) + " has a second # that would cut the text");
    }
    const std::string key = line.substr(0, hash);
    const std::string value = line.substr(hash + 1, line.find('#', hash + 1) - hash - 1);
    if (value.empty()) file.faults.push_back("empty text for " + key);
    if (!file.entries.emplace(key, value).second) file.faults.push_back("duplicate key " + key);
  }
  return file;
}

std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

TEST(LanguageFiles, EachFileHoldsEveryKeyTheGameLooksUpAndNoFaultyLine) {
  const char* const required[] = {"levelInfo", "removeNum", "settings", "gamemode", "easy", "hard",
                                  "cancel",    "Save",      "play",     "pause",    "continue"};
  std::set<std::string> first_keys;
  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    const LanguageFile file = Read(code);
    for (const auto& fault : file.faults) ADD_FAILURE() << fault;
    for (const char* key : required) EXPECT_TRUE(file.entries.count(key)) << "missing " << key;
    ASSERT_TRUE(file.entries.count("levelInfo"));
    EXPECT_NE(file.entries.at("levelInfo").find("{0}"), std::string::npos);
    std::set<std::string> keys;
    for (const auto& [key, value] : file.entries) keys.insert(key);
    if (first_keys.empty()) {
      first_keys = keys;
    } else {
      EXPECT_EQ(keys, first_keys) << "the three files must hold the same keys";
    }
  }
}

TEST(LanguageFiles, ChineseFilesUseTheirOwnScript) {
  // Characters whose simplified and traditional forms differ, as they occur in
  // the game's captions; each file must use only its own form.
  const std::string simplified_only = "关设戏简难续开时间图动弹观视频领锁过击册协议隐爱谢";
  const std::string traditional_only = "關設戲簡難續開時間圖動彈觀視頻領鎖過擊冊協議隱愛謝";
  const auto check = [](const std::string& code, const std::string& forbidden) {
    const auto banned = CodePoints(forbidden);
    for (const auto& [key, value] : Read(code).entries) {
      for (char32_t cp : CodePoints(value)) {
        for (char32_t bad : banned) EXPECT_NE(cp, bad) << code << " " << key << ": " << value;
      }
    }
  };
  check("zh_hk", simplified_only);
  check("zh_cn", traditional_only);
}

// The captions the game writes in code, as the font tool reads them.
std::vector<std::string> CodeCaptions() {
  std::vector<std::string> captions;
  std::ifstream in(fs::path(PZM_SOURCE_DIR) / "tools" / "font" / "code-captions.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') captions.push_back(line);
  }
  return captions;
}

TEST(LanguageFiles, TheShippedFontDrawsEveryCharacterOfEveryText) {
  const fs::path font_path = fs::path(PZM_ASSETS_DIR) / kFontFile;
  ASSERT_TRUE(fs::exists(font_path)) << "run tools/font/subset-font.sh";
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(font_path.string().c_str(), 32);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  std::vector<std::string> texts = CodeCaptions();
  EXPECT_GE(texts.size(), 5u) << "tools/font/code-captions.txt not read";
  std::string ascii;
  for (char c = 0x21; c < 0x7F; ++c) ascii += c;
  texts.push_back(ascii);
  for (const char* code : kLanguages) {
    for (const auto& [key, value] : Read(code).entries) texts.push_back(value);
  }
  for (const auto& text : texts) {
    for (char32_t cp : CodePoints(text)) {
      if (cp == U' ') continue;
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
          << "no glyph U+" << std::hex << static_cast<uint32_t>(cp) << " in \"" << text
          << "\": run tools/font/subset-font.sh";
    }
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
