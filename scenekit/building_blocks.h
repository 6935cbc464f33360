// Small building blocks the scene builders share: the camera, pictures in the world,
// a canvas and its images, labels and buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer_events.h"

namespace scenekit {

// "Main Camera": tagged, orthographic (10 world units high), looking from z = -10,
// with the sound source every scene plays its effects on. `minHalfWidth` world units
// either side of the centre always show: on a screen narrower than that (a tablet, a
// tablet held upright) the view grows taller instead of cutting the sides off.
engine::GameObject& makeCamera(engine::World& world, engine::Color background, float minHalfWidth = 5);

// A full-screen background picture that covers the view at any screen shape.
engine::GameObject& makeBackground(engine::World& world, const std::string& name, const engine::Sprite& picture);

// A picture in the world at a position, drawn with a sorting order.
engine::GameObject& makeSprite(engine::World& world, const std::string& name, const engine::Sprite& picture,
                               engine::Vec3 position, int sortingOrder = 0, engine::GameObject* parent = nullptr);

// A canvas tied to the camera view: 45 canvas units per world unit.
engine::GameObject& makeCanvas(engine::World& world, const std::string& name, int sortingOrder = 0);

// A UI element anchored at `anchor` (fractions of the parent), offset by `position`
// canvas units, `size` canvas units big.
engine::GameObject& makeElement(engine::World& world, const std::string& name, engine::GameObject& parent,
                                engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::Image& makeImage(engine::World& world, const std::string& name, engine::GameObject& parent,
                         const engine::Sprite& picture, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::Text& makeLabel(engine::World& world, const std::string& name, engine::GameObject& parent,
                        const std::string& text, float fontSize, engine::Vec2 anchor, engine::Vec2 position,
                        engine::Vec2 size);
// A picture button; every press also plays the button click on `clickSource`.
engine::Button& makeButton(engine::World& world, const std::string& name, engine::GameObject& parent,
                           const engine::Sprite& picture, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Handle<engine::AudioSource> clickSource);

// The size in canvas units of a picture shown `height` canvas units high.
engine::Vec2 sizeForHeight(const engine::Sprite& picture, float height);

}  // namespace scenekit
