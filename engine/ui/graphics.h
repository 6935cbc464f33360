// What the user-interface layer draws: images and text labels. Each sits on an object
// with a UIElement and fills that element's rect; the UI pass draws them in hierarchy
// order (parents before children, siblings in order), so later ones cover earlier ones.
#pragma once

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // takes pointer hits (and hides what lies under it)

    UIElement* element() const;  // the UIElement of the same object, or nullptr
};

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;  // none: a plain quad in `color`
    bool preserveAspect = false;     // fit the picture inside the rect, placed by the pivot

    Rect drawRect(const Rect& local) const;  // the part of the element's rect the picture covers
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text() { color = Color::black(); }
    std::string text;
    float fontSize = 32;                         // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;                        // "<color=...>" tags become coloured runs
    Color outlineColor{0, 0, 0, 0};              // an outline around the letters (clear: none)...
    bool outlineTintedOnly = false;              // ...around the runs a colour tag paints, or all
    float outlineWidth = 2;                      // canvas units

    std::vector<TextRun> runs() const;           // what shows, in reading order
};

}  // namespace engine
