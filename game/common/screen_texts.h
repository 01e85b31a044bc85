#pragma once
// The texts a player sees, in the device's language.
//
// The words come from the language files; a text that shows numbers in
// colour gets its markup here. A language file cannot hold '#' (it splits
// key from text, and a second one cuts the text), so colour tags never live
// there: the file's text marks where each number goes with {0}, {1}, ... and
// the pieces around the numbers are wrapped in the caption's colour tags.
// The Chinese (simplified) file holds the words of the game's own texts
// byte for byte, so what a zh_cn player reads is exactly those texts.

#include <string>
#include <string_view>
#include <vector>

#include "logic/board.h"


namespace screen_texts {

// The text of key in the device language. When that lookup fails (logged by
// the reader) the English file is asked, and as a last resort the key itself
// is shown, so a broken file never leaves a blank caption or toast.
std::string Text(std::string_view key);

// Text(key) with its {0} filled by value.
std::string TextWith(std::string_view key, std::string_view value);

// A caption followed by a number, each in its own colour:
// "<#captionColor>before</color><#numberColor>number</color>after" from a
// text "before{0}after" ("<#FFFFFF>关卡:</color><#F6FF9C>12</color>").
std::string CaptionAndNumber(std::string_view key, std::string_view captionColor, std::string_view numberColor,
                             int number);

// The prop counts of the home screen and the shop: three captions and three
// green bold numbers. The text keeps its unmatched closing tags: the
// rich-text reader ignores them, and the zh_cn text stays byte for byte.
std::string PropCounts(int refreshMap, int autoConnect, int useBomb);

// The exchange popup's offer for one prop, or empty for GamePropNone.
std::string ExchangeOffer(PZMGame::GamePropStatus propType);

// The pieces of text around {0}, {1}, ... {count - 1}: count + 1 pieces.
// Where a placeholder is missing, the rest of the text stays in the piece
// before it and the later pieces are empty, so a careless translation loses
// no words (its numbers then follow them).
std::vector<std::string> SplitAtPlaceholders(std::string_view text, int count);

}  // namespace screen_texts
