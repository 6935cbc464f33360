// Fills the catalogue once per process the way the start-up does, with small fake pictures.
#pragma once

#include "catalogue/characters.h"
#include "catalogue/letter_table.h"
#include "engine/core/assets.h"

void fillCatalogue();
const engine::Sprite* outlinePicture(Category category, int index);  // "A_outline", "a_outline", "10_outline"
const engine::Sprite* colourPicture(Category category, int index);
