/*
 * Pins down the exact text that strokesJson() returns, by searching one string for known
 * fragments. Fixed prefixes and suffixes check the layout, substring counts check that no
 * character or point is lost, and positions found for four characters check that upper case, lower
 * case and numbers follow in that order.
 */
#include <gtest/gtest.h>

#include "catalogue/strokes_json.h"

namespace {

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(StrokesJson, OneObjectPerCharacterInCatalogueOrder) {
    std::string json = strokesJson();
    EXPECT_EQ(json.rfind("[{\"char\":\"A\",\"category\":\"UPPER\",\"index\":0,\"strokes\":[[[0,3.73,10],[-0.42,2.69,10],", 0), 0u);
    EXPECT_EQ(count(json, "{\"char\":"), 62u);
    EXPECT_EQ(count(json, ",10]"), 784u);  // every point, each with z = 10
    EXPECT_NE(json.find("[-1.132,3.216,10],[-1.898,2.299,10]"), std::string::npos);  // three decimals kept
    EXPECT_NE(json.find("[[0.02,3.33,10],[0.02,3.33,10]]]}"), std::string::npos);  // the dot of i
    // Matches only a bare negative zero: a value such as -0.42 has a point after the zero and
    // passes.
    EXPECT_EQ(json.find("-0,"), std::string::npos);

    std::size_t z = json.find("{\"char\":\"Z\",\"category\":\"UPPER\",\"index\":25,");
    std::size_t a = json.find("{\"char\":\"a\",\"category\":\"LOWER\",\"index\":0,");
    std::size_t one = json.find("{\"char\":\"1\",\"category\":\"NUMBERS\",\"index\":0,");
    std::size_t ten = json.find("{\"char\":\"10\",\"category\":\"NUMBERS\",\"index\":9,");
    EXPECT_LT(z, a);
    EXPECT_LT(a, one);
    EXPECT_LT(one, ten);
    EXPECT_NE(ten, std::string::npos);
    // The expected tail is 21 characters long, counting the newline.
    EXPECT_EQ(json.substr(json.size() - 21), "[2.231,3.076,10]]]}]\n");
}

}  // namespace
