// The last written tries of one character played back stroke by stroke at the child's
// own pace (the times kept with the ink), over the faint model, one try after another,
// with the checker's findings on the try that is showing.
#pragma once

#include <vector>

#include "catalogue/characters.h"
#include "engine/core/behaviour.h"
#include "tracing/practice/progress.h"

namespace grownups {

class TryReplay : public engine::Behaviour {
public:
    // --- set in the editor
    engine::ObjectHandle heading;   // a text: the character and which try
    engine::ObjectHandle findings;  // a text: what the checker found, in words

    static constexpr float kPause = 1.2f;  // seconds between two tries
    static constexpr float kInkWidth = 0.18f, kModelWidth = 0.32f;

    // Starts over with these tries (oldest first); none: says so.
    void Play(Category category, int index, std::vector<tracing::practice::KeptTry> tries);
    void Stop();  // every line gone
    void Update() override;

    int showing() const { return current_; }  // the try on screen, -1 none
    float elapsed() const { return elapsed_; }
    int inkPointsShown() const;                // points of ink drawn so far (the try's)

    void remapReferences(const engine::CloneMap& map) override;

private:
    void showTry(int which);
    void drawInkUpTo(float seconds);
    float tryLength(int which) const;  // seconds from its first touch to its last point

    Category category_ = Category::UPPER;
    int index_ = 0;
    std::vector<tracing::practice::KeptTry> tries_;
    std::vector<engine::ObjectHandle> modelLines_, inkLines_;
    int current_ = -1;
    float elapsed_ = 0;
};

}  // namespace grownups
