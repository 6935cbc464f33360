// Layout of the user-interface layer: a Canvas covers the screen and measures it in
// canvas units; UIElements place rectangles on it, nested under their parents.
// Sections: Rect · Canvas · UIElement.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

struct Rect {
    Vec2 min, max;

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool empty() const { return !(max.x > min.x && max.y > min.y); }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Maps an element's local units (origin at its pivot) to screen pixels.
struct UIFrame {
    Vec2 origin;            // screen pixel of the local origin
    Vec2 scale{1, 1};       // pixels per local unit, per axis
    Vec2 toScreen(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
    Rect toScreen(const Rect& local) const;  // normalised, so mirrored scales still give min < max
};

class Canvas : public Component {
public:
    enum class Mode {
        // Tied to the main camera's view: `unitsPerWorldUnit` canvas units per world unit,
        // so labels placed in canvas units stay on the world objects they belong to at
        // any screen size and aspect ratio. The default.
        Camera,
        // The screen itself, `referenceHeight` units high whatever the camera shows.
        Overlay,
    };
    Mode mode = Mode::Camera;
    float unitsPerWorldUnit = 45;  // 450 units for a view 10 world units high
    float referenceHeight = 450;   // Overlay, and Camera mode without a camera
    int sortingOrder = 0;          // higher orders draw above lower ones and are hit first

    float pixelsPerUnit() const;   // screen pixels per canvas unit
    Vec2 size() const;             // the whole screen in canvas units
    Rect localRect() const;        // centred on the canvas origin (the screen centre)
    UIFrame frame() const;         // canvas units -> screen pixels
};

//   the parent's rect --anchorMin/anchorMax--> an anchor box (a point when equal)
//   size  = anchor box size + sizeDelta
//   pivot = the point of the element at anchor reference + anchoredPosition
//   the object's local scale (x, y) scales the element and its children about the pivot
class UIElement : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rect
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // fraction of the own rect
    Vec2 sizeDelta{100, 100};    // canvas units added to the anchor box

    // The pivot's offset from the anchor reference. It is the element's own truth, and
    // kept across screen sizes; a move of the object's local position from outside (a
    // tween) is taken over as the new anchored position.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    void settle();                 // writes the local position for the current layout

    Vec2 size() const;             // in own units, before scaling
    Rect rect() const;             // own rect in own units, pivot at the origin
    Rect screenRect() const;       // pixels, y up; empty when not under a canvas
    Canvas* canvas() const;        // the canvas this element is drawn on, or nullptr

    // Layout of this element inside its parent's rect and frame (used by the UI pass,
    // which walks the tree top down instead of climbing from every element).
    Rect rectIn(const Rect& parentRect) const;
    UIFrame frameIn(const Rect& parentRect, const UIFrame& parentFrame) const;

    // Layout of any object of the user-interface tree: the canvas, or an element on it.
    // False when the object is neither, or its chain up does not reach a canvas.
    static bool layoutOf(const GameObject& object, Rect& rect, UIFrame& frame);

private:
    Vec2 anchorReference(const Rect& parentRect) const;
    Vec2 anchoredPositionIn(const Rect& parentRect) const;
    bool parentRect(Rect& out) const;

    Vec2 anchoredPosition_;
    Vec3 written_;          // the local position this element last wrote
    bool placed_ = false;   // written_ is meaningful
};

}  // namespace engine
