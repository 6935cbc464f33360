// The 62 characters by category and letter index: names and their letter strokes.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/strokes.h"

enum class Category { UPPER, LOWER, NUMBERS };

constexpr Category kCategories[] = {Category::UPPER, Category::LOWER, Category::NUMBERS};

std::string_view categoryName(Category category);      // "UPPER", "LOWER", "NUMBERS"
int characterCount(Category category);                 // 26, 26, 10
std::string characterName(Category category, int index);  // "A", "a", "10"
const LetterStrokes& letterStrokes(Category category, int index);  // the DataFeed member
