#pragma once
// The language code a desktop reports, from the locale environment the way a
// phone reports its system language: Chinese of Taiwan, Hong Kong and Macau
// reads "zh_hk" (traditional), other Chinese "zh_cn", everything else "en".

#include <string>
#include <string_view>

namespace host {

// From one locale text such as "zh_CN.UTF-8", "zh_TW" or "de_DE@euro".
std::string LanguageFromLocale(std::string_view locale);

// From the environment: the first set and non-empty of LC_ALL, LC_MESSAGES,
// LANG; "en" when none is.
std::string LanguageFromEnvironment();

}  // namespace host
