// A phonic picture around the tracing area. Tapped, it glides to the middle and grows
// over a fading-in backdrop, a caption shows its name, a click sounds, then its name is
// spoken and its sound played while it jumps, zooms, rocks or shakes; then it glides back,
// shrinks to its resting size and resumes its idle motion. Tracing is paused meanwhile,
// no picture can be tapped and the menu buttons are hidden.
//
// It also owns what the presentation and the letter navigation do to the four pictures
// as a group: taps off and on, the idle motion of one picture, clearing them all at once.
#pragma once

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "roles/scene_roles.h"

namespace phonics {

class PhonicImage : public roles::PhonicPicture {
public:
    // --- set in the editor (Card, Txt_Letter, Txt_PhonicName, PhonicSound, PopulateSound:
    // see PhonicPicture)
    engine::ObjectHandle guideHand;   // carries the guide hand
    engine::ObjectHandle AnimBg;      // the backdrop, a sprite whose opacity fades
    engine::ObjectHandle mainCamera;  // carries the tracing controller
    engine::ObjectHandle menuScript;  // carries the menu
    const engine::AudioClip* ClickSound = nullptr;
    engine::ObjectHandle PhonicText;  // the caption; scale 0 except while the picture plays

    engine::Vec3 InitialPos;          // where the picture was when tapped

    void Start() override;            // fetches the four pictures from the controller
    void OnMouseDown() override;      // the tap
    void OnDisable() override;

    void AnimAtSound();               // one of four animations, at random
    void RemoveCollider() override;   // all four pictures untappable
    void addCollider() override;      // all four tappable, boxes 3 x 3
    void NextBtnClickedRoutine() override;
    void EndPlayback() override;      // the next letter's pictures pop in over a playing one
    void DisableAnimator() override;
    void InvokeAnimatorScript() override;  // "EnableLinearAnimator" 0.2 s later
    void CancelInvokeAnimatorScript();
    void getToNormal();               // back to InitialPos at once
    engine::Behaviour* idleMotion() override;

    const engine::MethodTable& methods() const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine PhonicAnimation();
    engine::Routine StopAnim();
    engine::Routine BgFadeOut();
    engine::Routine BgFadeIn();
    engine::Routine NextBtnClicked();
    void EnableLinearAnimator();
    void finishPlaying();             // the animation halts, the picture returns
    void abandonPlaying();            // the letter changed while it played, or its pictures came

    std::vector<engine::ObjectHandle> Objects;  // the controller's four pictures
    const engine::AudioClip* phonicNameAudio = nullptr;
    const engine::AudioClip* phonicSoundAudio = nullptr;
    bool playing_ = false;            // this picture holds the tracing pause
};

}  // namespace phonics
