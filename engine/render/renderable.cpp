/*
 * Supplies the default depth and turns four corners into six vertices, two triangles that share
 * the diagonal from corner 0 to corner 2.
 */
#include "engine/render/renderable.h"

#include "engine/core/game_object.h"

namespace engine {

float Renderable::depth() const { return gameObject().position().z; }

void appendQuad(std::vector<DrawVertex>& out, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder) out.push_back({corners[i], color, uvs[i]});
}

}  // namespace engine
