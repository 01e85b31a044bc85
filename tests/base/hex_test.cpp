/*
 * Checks the conversions between bytes and hex digits, and the UUID text built from 16 given
 * bytes.
 */
#include "base/hex.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/uuid_text.h"

namespace base {
namespace {

TEST(Hex, DigitValuesInEitherCaseAndNothingAroundTheRanges) {
    // The -1 cases include the direct ASCII neighbours of each range, such as '/' and ':' around
    // the digits, where an off-by-one comparison would show.
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9},   {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
                                          {'/', -1}, {':', -1},  {'`', -1}, {'g', -1}, {'@', -1}, {'G', -1},
                                          {' ', -1}, {'\0', -1}, {'x', -1}};
    for (const auto& [c, value] : cases) EXPECT_EQ(HexDigitValue(c), value) << static_cast<int>(c);
}

TEST(Hex, BytesAppendAsTwoDigitsInTheAskedCase) {
    std::string lower;
    std::string upper;
    // 0x00 and 0x0F would lose a digit without zero padding.
    for (unsigned char byte : {0x00, 0x0F, 0xA5, 0xFF}) {
        AppendHexByte(lower, byte);
        AppendHexByte(upper, byte, true);
    }
    EXPECT_EQ(lower, "000fa5ff");
    EXPECT_EQ(upper, "000FA5FF");
}

TEST(UuidV4Text, MarksVersionAndVariantWhateverTheBytes) {
    std::array<unsigned char, 16> ones{};
    ones.fill(0xFF);
    EXPECT_EQ(UuidV4Text(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_EQ(UuidV4Text({}), "00000000-0000-4000-8000-000000000000");
    std::array<unsigned char, 16> counting{};
    // Byte i becomes 0x00, 0x11, 0x22 and so on. Byte 6 turns from 66 into 46 for the version,
    // while byte 8, 88, already carries the variant bits.
    for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<unsigned char>(i * 17);
    EXPECT_EQ(UuidV4Text(counting), "00112233-4455-4677-8899-aabbccddeeff");
}

}  // namespace
}  // namespace base
