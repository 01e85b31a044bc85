#pragma once
// PZMData: screen texts by key from the language files.
//
// A language file is "Language/<code>.json" in the streaming-assets folder;
// despite the name it holds lines of key#value. The file is read and parsed
// afresh on every lookup (lookups are a handful when a screen opens), so an
// edited file shows at once. A faulty file (a non-empty line without "#", a
// key given twice), a missing file or a missing key makes the lookup fail:
// it logs why and returns empty text.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class PZMData {
public:
    // The value of key in the file of language.
    static std::string localStringByKey(std::string_view key, std::string_view language);
    // The same for the device language: "zh_tw" reads the "zh_hk" file, and
    // any code other than "zh_cn", "zh_hk" and "en" reads the "en" file.
    static std::string localStringByKey(std::string_view key);

    // The file's code for a device language, by the rule above.
    static std::string LanguageFileCode(std::string_view deviceLanguage);
    // The entries of a language file's text, or none (logged) when it is faulty.
    static std::optional<std::map<std::string, std::string, std::less<>>> ParseLanguageText(
        std::string_view text);
};
