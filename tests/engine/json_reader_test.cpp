/*
 * Checks parseJson and the JsonValue tree it returns, first on a line built by JsonLine and then
 * on hand-written text. A good parse gives a result that tests true; a refused one tests false
 * and, when a string is passed, fills it with a message. The tests assert the parse before they
 * read from it, since the lines after that dereference it unchecked.
 */
#include "engine/core/json_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_line.h"

namespace {

using engine::JsonValue;
using engine::parseJson;

TEST(JsonReader, ReadsWhatTheEventLogWrites) {
    engine::JsonLine line;
    line.field("event", "verdict").field("t", 1.25).field("frame", 90).field("ok", false).field("text", "a \"quote\"\n\\ \x01");
    // raw takes text that is already JSON, so the array has to come back as a nested value and not
    // as a string.
    line.raw("faults", R"([{"kind":"direction","stroke":2}])");
    const auto v = parseJson(line.str());
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isObject());
    EXPECT_EQ(v->find("event")->text, "verdict");
    EXPECT_EQ(v->find("t")->number, 1.25);
    EXPECT_EQ(v->find("frame")->integer(0, 100), 90);
    EXPECT_FALSE(v->find("ok")->boolean);
    EXPECT_EQ(v->find("text")->text, "a \"quote\"\n\\ \x01");
    const JsonValue* faults = v->find("faults");
    ASSERT_TRUE(faults && faults->isArray() && faults->items.size() == 1);
    EXPECT_EQ(faults->items[0].find("stroke")->integer(1, 4), 2);
    EXPECT_EQ(v->find("missing"), nullptr);
}

TEST(JsonReader, EscapesAndUnicode) {
    const auto v = parseJson(R"(["\u00e9\u20ac\ud83d\ude00", "\/\b\f\r\t", "é"])");
    ASSERT_TRUE(v);
    // The last two escapes are a surrogate pair and must join into one character of four UTF-8
    // bytes, not two of three bytes.
    EXPECT_EQ(v->items[0].text, "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_EQ(v->items[1].text, "/\b\f\r\t");
    EXPECT_EQ(v->items[2].text, "é");
}

TEST(JsonReader, IntegersOnlyWhenWholeAndInRange) {
    const auto v = parseJson("[3, 3.5, -2, 1e3, 12345678901234]");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->items[0].integer(0, 5), 3);
    EXPECT_FALSE(v->items[1].integer(0, 5));
    EXPECT_FALSE(v->items[2].integer(0, 5));
    // The value decides, not the spelling: 1e3 is whole and gives 1000, while 3.5 gives nothing.
    EXPECT_EQ(v->items[3].integer(0, 5000), 1000);
    EXPECT_FALSE(v->items[4].integer(0, 1 << 30));
    EXPECT_FALSE(JsonValue{}.integer(0, 1)) << "null is no number";
}

TEST(JsonReader, RefusesWhatIsNotJson) {
    // Near misses, among them a real tab inside a string, a number too large for a double (1e999)
    // and surrogates without their partner.
    const char* bad[] = {
        "",  "   ", "{", "[1,]", "[1 2]", "{\"a\"}", "{\"a\":1,}", "{a:1}", "'x'", "\"unterminated", "\"tab\there\"",
        "01", "-", "1.", ".5", "1e", "+1", "1e999", "nan", "tru", "nul", "[1] x", "\"\\x\"", "\"\\ud800\"",
        "\"\\udc00\"", "\"\\u12\"", "{\"a\":1 \"b\":2}",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(parseJson(text, &error)) << text;
        EXPECT_NE(error.find("at byte"), std::string::npos) << text;
    }
}

TEST(JsonReader, NestingIsLimited) {
    // Forty levels fail with a limit of 32 and pass with a limit of exactly 40, so the limit
    // itself is still allowed.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    std::string error;
    EXPECT_FALSE(parseJson(deep, &error, 32));
    EXPECT_NE(error.find("nested too deep"), std::string::npos);
    EXPECT_TRUE(parseJson(deep, nullptr, 40));
    // Far deeper than any stack: refused, not a crash.
    EXPECT_FALSE(parseJson(std::string(1000000, '['), nullptr));
}

TEST(JsonReader, KeepsMembersInFileOrderAndFindsTheFirst) {
    const auto v = parseJson(R"({"b":1,"a":2,"b":3})");
    ASSERT_TRUE(v);
    ASSERT_EQ(v->members.size(), 3u);
    EXPECT_EQ(v->members[0].key, "b");
    // A repeated key keeps both members, and find returns the earlier value, 1 and not 3.
    EXPECT_EQ(v->find("b")->number, 1);
}

}  // namespace
