#include "game/common/screen_texts.h"

#include "base/format.h"
#include "game/common/pzm_data.h"

namespace screen_texts {

std::string Text(std::string_view key) {
    std::string text = PZMData::localStringByKey(key);
    if (text.empty()) text = PZMData::localStringByKey(key, "en");
    if (text.empty()) text = std::string(key);
    return text;
}

std::string TextWith(std::string_view key, std::string_view value) { return base::Format(Text(key), value); }

std::vector<std::string> SplitAtPlaceholders(std::string_view text, int count) {
    std::vector<std::string> pieces;
    for (int index = 0; index < count; ++index) {
        const std::string placeholder = "{" + std::to_string(index) + "}";
        const size_t at = text.find(placeholder);
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at == std::string_view::npos ? text.size() : at + placeholder.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string CaptionAndNumber(std::string_view key, std::string_view captionColor, std::string_view numberColor,
                             int number) {
    const std::vector<std::string> pieces = SplitAtPlaceholders(Text(key), 1);
    return base::Format("<#{0}>{1}</color><#{2}>{3}</color>{4}", captionColor, pieces[0], numberColor, number,
                        pieces[1]);
}

std::string PropCounts(int refreshMap, int autoConnect, int useBomb) {
    const std::vector<std::string> pieces = SplitAtPlaceholders(Text("propCounts"), 3);
    const auto count = [](int value) { return base::Format("<b><#49b544>{0}</color></b>", value); };
    // Only the first caption is coloured; the later closers match nothing
    // (the reader ignores them) and stay so that the text is the game's own.
    return "<#4943ad>" + pieces[0] + "</color>" + count(refreshMap) + pieces[1] + "</color>" + count(autoConnect) +
           pieces[2] + "</color>" + count(useBomb) + pieces[3];
}

std::string ExchangeOffer(PZMGame::GamePropStatus propType) {
    const char* tailKey = nullptr;
    switch (propType) {
        case PZMGame::GamePropStatus::GamePropBomb: tailKey = "exchangeForBomb"; break;
        case PZMGame::GamePropStatus::GamePropAutoConnect: tailKey = "exchangeForAutoMatch"; break;
        case PZMGame::GamePropStatus::GamePropRefreshMap: tailKey = "exchangeForReshuffle"; break;
        case PZMGame::GamePropStatus::GamePropNone: return {};
    }
    // Looked up one after the other: each look-up asks the host and logs, and
    // in one expression their order would be the compiler's choice.
    const std::string watchAd = Text("exchangeWatchAd");
    const std::string tail = Text(tailKey);
    // The second <b> is no closer: the bold runs on to the end of the text.
    return "<#a82ba4><b>" + watchAd + "<b></color>" + tail;
}

}  // namespace screen_texts
