/*
 * Builds one JSON object field by field and compares the exact text, including escapes, rounding
 * and the empty object.
 */
#include "engine/core/json_line.h"

#include <gtest/gtest.h>

TEST(JsonLine, EscapesTextAndKeepsNumbersStable) {
    engine::JsonLine line;
    line.field("t", 0.1 + 0.2).field("frame", 12).field("event", "log")
        .field("text", "say \"hi\"\n\x01\\").field("ok", true)
        .field("position", engine::Vec3{1.5f, -0.0f, 10}).field("nan", std::nan(""));
    // 0.1 + 0.2 prints as 0.3, negative zero loses its sign, and NaN becomes null because JSON has
    // no such number.
    EXPECT_EQ(line.str(),
              R"({"t":0.3,"frame":12,"event":"log","text":"say \"hi\"\n\u0001\\","ok":true,)"
              R"("position":[1.5,0,10],"nan":null})");
    EXPECT_EQ(engine::JsonLine().str(), "{}");
    EXPECT_EQ(engine::JsonLine::number(1.0 / 3), "0.33333");
    EXPECT_EQ(engine::JsonLine::number(-0.000001), "0");
}
