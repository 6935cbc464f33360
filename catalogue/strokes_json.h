// The geometry of all 62 characters as JSON, for drawing or checking the letter models.
#pragma once

#include <string>

// One array, in the order A..Z, a..z, 1..10, one object per character:
// {"char":"A","category":"UPPER","index":0,"strokes":[[[x,y,z],...],...]}
std::string strokesJson();
