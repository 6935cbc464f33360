// The roles that the behaviours of a tracing scene play for one another. The menu, the
// letter navigation and the phonic pictures talk to the tracing controller and its guide
// hand through these, and the tracing code to the pictures, so that neither the start-up
// and menu code nor the phonics code depends on the tracing code, nor tracing on phonics.
// Field and operation names are the game's own.
#pragma once

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
}

namespace roles {

// The tracing controller on a tracing scene's main camera.
class LetterController : public engine::Behaviour {
public:
    virtual int letterIndex() const = 0;        // currentLetterIndex
    virtual void setLetterIndex(int index) = 0;
    virtual void PopulateLetter() = 0;
    virtual void ResetLetter() = 0;
    virtual void HideTextElements() = 0;
    virtual void ShowTextElements() = 0;
    virtual const std::vector<engine::ObjectHandle>& phonicPictures() const = 0;  // PhonicObjects

    // A phonic picture is playing: the tracing step does nothing. Process-wide.
    static inline bool phonicPlaying = false;
};

// The guide hand that shows the child the way along the stroke.
class GuideHand : public engine::Behaviour {
public:
    virtual void InitiateShowingPath() = 0;  // to the current dot; the run starts 3 s later
    virtual void StopShowingPath() = 0;      // hidden, stopped, and a pending start cancelled
};

// A phonic picture ("Phonic_1" .. "Phonic_4") with its companions.
class PhonicPicture : public engine::Behaviour {
public:
    engine::ObjectHandle Card;                      // sprite object drawn behind the picture
    engine::ObjectHandle Txt_Letter;                // letter label (a UI text)
    engine::ObjectHandle Txt_PhonicName;            // name label (a UI text with colour tags)
    engine::Handle<engine::AudioSource> PhonicSound;
    const engine::AudioClip* PopulateSound = nullptr;

    virtual void InvokeAnimatorScript() = 0;   // the idle motion starts 0.2 s later
    virtual void DisableAnimator() = 0;        // the idle motion stops
    virtual void RemoveCollider() = 0;         // untappable
    virtual void addCollider() = 0;            // tappable again (also a delayed-call name)
    virtual void NextBtnClickedRoutine() = 0;  // collapse at once (starts NextBtnClicked)
    virtual void EndPlayback() = 0;            // a playback still running ends where it is
    virtual engine::Behaviour* idleMotion() = 0;  // the LinearAnimatior on its object

    void remapReferences(const engine::CloneMap& map) override {
        Card = map.map(Card);
        Txt_Letter = map.map(Txt_Letter);
        Txt_PhonicName = map.map(Txt_PhonicName);
        PhonicSound = map.map(PhonicSound);
    }
};

}  // namespace roles
