/*
 * Copies this behaviour's switching on and off to the picture; an empty handle is skipped.
 */
#include "popping/backdrop.h"

#include "engine/core/game_object.h"

namespace popping {

void Backdrop::OnEnable() {
    if (engine::GameObject* p = picture.get()) p->SetActive(true);
}

void Backdrop::OnDisable() {
    if (engine::GameObject* p = picture.get()) p->SetActive(false);
}

}  // namespace popping
