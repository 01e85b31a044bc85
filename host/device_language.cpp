/*
 * Reduces a locale text, given or taken from the environment, to one of three language codes.
 */
#include "host/device_language.h"

#include <cctype>
#include <cstdlib>

namespace host {

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string LanguageFromLocale(std::string_view locale) {
    // Drop the encoding and modifier: "zh_TW.UTF-8@x" -> "zh_tw".
    const size_t cut = locale.find_first_of(".@");
    const std::string tag = Lower(locale.substr(0, cut));
    // Locales such as "C" or "POSIX" also end here as "en".
    if (tag.rfind("zh", 0) != 0) return "en";
    // The region or script may stand anywhere in the tag: "zh_Hant_SG" gives "zh_hk", while
    // "zh_SG" gives "zh_cn".
    const bool traditional = tag.find("tw") != std::string::npos ||
                             tag.find("hk") != std::string::npos ||
                             tag.find("mo") != std::string::npos ||
                             tag.find("hant") != std::string::npos;
    return traditional ? "zh_hk" : "zh_cn";
}

std::string LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
    }
    return "en";
}

}  // namespace host
