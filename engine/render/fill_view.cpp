/*
 * Fits one uniform scale from the sprite's world size and the camera's half extents, then writes
 * position and scale back; without a sprite, a camera or a positive picture size the object stays
 * as it was.
 */
#include "engine/render/fill_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void FillView::fit() {
    const auto* picture = GetComponent<SpriteRenderer>();
    GameObject* cameraObject = world().mainCamera();
    const auto* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!picture || !picture->sprite || !camera) return;
    const float w = picture->sprite->worldWidth(), h = picture->sprite->worldHeight();
    if (!(w > 0 && h > 0)) return;
    // The larger ratio wins so that both axes are covered: a 4 by 2 picture in a 10 by 8 view
    // gives max(2.5, 4) * 1.02 = 4.08.
    const float scale = overscan * std::max(2 * camera->halfWidth() / w, 2 * camera->halfHeight() / h);
    GameObject& self = gameObject();
    const Vec3 c = cameraObject->position();
    const float viewY = c.y - camera->halfHeight() + anchorY * 2 * camera->halfHeight();
    self.setPosition({c.x, viewY + (0.5f - anchorY) * h * scale, self.position().z});
    self.setLocalScale({scale, scale, scale});
}

}  // namespace engine
