#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, DecodesEveryLengthAndEncodesBack) {
    const std::string text = "A\u00eb\u2019\U0001F600";
    std::u32string decoded;
    ASSERT_TRUE(engine::decodeUtf8(text, decoded));
    EXPECT_EQ(decoded, (std::u32string{U'A', 0xeb, 0x2019, 0x1f600}));
    std::string back;
    for (char32_t c : decoded) engine::appendUtf8(back, c);
    EXPECT_EQ(back, text);
    EXPECT_TRUE(engine::decodeUtf8("", decoded));
    EXPECT_TRUE(decoded.empty());
}

TEST(Utf8, RefusesEveryMalformedForm) {
    const char* const bad[] = {
        "\x80",              // a continuation byte alone
        "a\xc3",             // cut off at the end
        "\xe2\x80",          // cut off in a three-byte form
        "\xc3(",             // not followed by a continuation
        "\xc0\xaf",          // overlong '/'
        "\xe0\x80\xaf",      // overlong, three bytes
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "\xff",              // never in UTF-8
    };
    for (const char* text : bad) {
        std::u32string decoded;
        EXPECT_FALSE(engine::decodeUtf8(text, decoded)) << text;
    }
}

}  // namespace
