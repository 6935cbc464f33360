// How a phonic picture's name is shown: first character upper-cased, and five pictures
// with a name of their own ("eggplant" -> "Egg plant").
#pragma once

#include <string>
#include <string_view>

std::string phonicDisplayName(std::string_view pictureName);
std::string phonicLetterLabel(std::string_view pictureName);   // "eggplant" -> "Ee"
std::string phonicNameLabel(std::string_view pictureName);     // the display name, its initial in red
