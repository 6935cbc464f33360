// Parts the corner's pages share.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer_events.h"
#include "scenekit/arrangement.h"

namespace grownups {

// A panel button that stretches to its words (their object's handle in `label`).
engine::Button& wordButton(engine::World& world, const std::string& name, engine::GameObject& parent,
                           const std::string& words, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           engine::Handle<engine::AudioSource> click, float fontSize = 16,
                           engine::ObjectHandle* label = nullptr);

// The name page (grownups/name_entry.h) on `canvas`, hidden; the returned function lays
// its keys out for a window's shape.
struct NamePageParts {
    engine::ObjectHandle page;
    std::function<void(const scenekit::WindowShape&)> arrange;
};
NamePageParts buildNamePage(engine::World& world, engine::GameObject& canvas, engine::GameObject& corner,
                            engine::Handle<engine::AudioSource> click, engine::ObjectHandle keepPage,
                            engine::ObjectHandle tabs);

}  // namespace grownups
