// The texts shown for a phonic picture, made from the picture's name ("eggplant").
// Kept here, beside the roles, so that the tracing controller's pop-in and the tapped
// picture's caption use one rule.
#pragma once

#include <string>
#include <string_view>

std::string PhonicDisplayName(std::string_view pictureName);  // "eggplant" -> "Egg plant", "apple" -> "Apple"
std::string PhonicLetterText(std::string_view pictureName);   // "eggplant" -> "Ee"
std::string PhonicNameText(std::string_view pictureName);     // display name, its initial in red colour tags
