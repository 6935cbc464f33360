// What one frame draws, as data: the engine's drawing model turns sprites, lines,
// particles and user-interface elements into draw items in their final order; a
// backend (SDL, or the headless recorder) only has to put them on the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

struct DrawVertex {
    Vec2 position;  // world units (World space) or screen pixels, y up, origin bottom left (Screen space)
    Color color;    // multiplied with the texture
    Vec2 uv;        // 0..1 across the sprite's picture, v down (row 0 of the picture is v = 0)
    friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};

enum class DrawSpace { World, Screen };

struct TextRun {
    std::string text;
    Color color;
    Color outline{0, 0, 0, 0};  // drawn around the letters first; none while clear
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct DrawItem {
    // Triangles: any triangle list.
    // Quad: one rectangle standing upright on the screen, in one colour: the six vertices
    //   are the triangles (0,1,2) and (0,2,3) of its corners, the edge 0-1 horizontal and
    //   1-2 vertical (mirrored or not). A backend may draw it as the triangles it is or
    //   copy the picture as a rectangle.
    // Text: laid out by the backend.
    enum class Kind { Triangles, Quad, Text };
    Kind kind = Kind::Triangles;
    DrawSpace space = DrawSpace::World;
    ObjectHandle object;             // the scene object it draws (empty for items of no object)

    // Triangles and Quad; sprite == nullptr means untextured (vertex colours only).
    const Sprite* sprite = nullptr;
    std::vector<DrawVertex> vertices;

    // Text (always Screen space): runs laid out left to right, wrapped inside the box.
    std::vector<TextRun> runs;
    Vec2 boxMin, boxMax;             // pixels
    float fontSize = 32;             // pixels
    float outlineWidth = 0;          // pixels, for runs with an outline colour
    enum class Align { Left, Center, Right } align = Align::Center;
    enum class VAlign { Top, Middle, Bottom } valign = VAlign::Middle;

    // The object's path, for tests and logs: looked up when asked, not copied every
    // frame; "" once the object is gone.
    std::string sourcePath() const;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// The camera the frame was drawn with, so a backend can map world units to pixels.
struct View {
    Vec2 center;             // world point at the middle of the screen
    float halfHeight = 5;    // orthographic size: half the visible height in world units
    int screenWidth = 1280;  // pixels
    int screenHeight = 720;
    Color background{0.2f, 0.3f, 0.5f, 1};
    friend bool operator==(const View&, const View&) = default;
};

struct DrawList {
    View view;
    int scene = -1;               // index of the scene it was drawn from (a scene loads after a frame's draw)
    std::vector<DrawItem> items;  // back to front
    void clear() { items.clear(); }
    // The same picture: a backend need not draw it again (same pictures, vertices, texts
    // and view, item for item).
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Implemented by each platform backend.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void present(const DrawList& frame) = 0;
};

}  // namespace engine
