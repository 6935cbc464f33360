// The progress page's picture for a teacher: a tap draws the page of the child playing
// (progress_picture.h) offscreen and hands the PNG to the grown-up; the words under the
// grid say where it went, or why not. It holds the child's handwriting.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace grownups {

class PictureControls : public engine::Behaviour {
public:
    static constexpr const char* kMimeType = "image/png";

    // --- set in the editor
    engine::ObjectHandle status;  // a text: where the picture went, or why not

    void ProgressPicture();
    void Clear();  // the words go (another page, another group)

    void remapReferences(const engine::CloneMap& map) override;

private:
    void say(const std::string& text);
};

}  // namespace grownups
