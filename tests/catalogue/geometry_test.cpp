#include <gtest/gtest.h>

#include "catalogue/stroke_check.h"

TEST(StrokeGeometry, EveryCharacterKeepsTheRules) {
    auto problems = strokecheck::checkAllCharacters();
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}
