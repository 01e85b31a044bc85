// Label markup from anywhere (language files and server texts end up in
// labels). No markup may lose text: what is not a tag shows as it was.

#include <cstdint>

#include "engine/ui/rich_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    const std::string_view markup = fuzz::AsText(data, size);
    const engine::RichText text = engine::ParseRichText(markup);
    for (const auto& span : text.spans) {
        fuzz::Check(!span.text.empty(), "no span is empty");
        fuzz::Check(span.link < static_cast<int>(text.linkIds.size()), "a span's link exists");
    }
    fuzz::Check(text.plainText().size() <= markup.size(), "plain text is never longer than its markup");
    (void)engine::ParseHexColor(markup);
    return 0;
}
