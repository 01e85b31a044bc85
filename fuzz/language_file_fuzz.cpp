// A language file from anywhere: parsed, and every text filled in and shown
// the way a screen shows it (placeholders, then label markup).

#include <cstdint>

#include "base/format.h"
#include "engine/ui/rich_text.h"
#include "fuzz/fuzz_support.h"
#include "game/common/pzm_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    const auto entries = PZMData::ParseLanguageText(fuzz::AsText(data, size));
    if (!entries) return 0;
    for (const auto& [key, value] : *entries) {
        fuzz::Check(key.find('\n') == std::string::npos && value.find('\n') == std::string::npos,
                    "an entry stays on its line");
        const std::string filled = base::Format(value, 12, "PZM");
        (void)engine::ParseRichText(filled);
    }
    return 0;
}
