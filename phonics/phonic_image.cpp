/*
 * Runs the playback of a tapped picture as a chain of routines: OnMouseDown stops the idle motion
 * and starts PhonicAnimation, which ends in finishPlaying, which starts StopAnim for the way back.
 * The shared flag phonicPlaying marks the pause for the whole scene, while playing_ tells which
 * picture raised it; the two are set and cleared together. abandonPlaying and OnDisable are the
 * early ways out and must release both. Handles are looked up again after a wait, and an empty one
 * skips its step.
 */
#include "phonics/phonic_image.h"

#include <string>

#include "app/menu_controller.h"
#include "catalogue/data_feed.h"
#include "catalogue/phonic_names.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics.h"
#include "phonics/animations.h"
#include "phonics/linear_animatior.h"

namespace phonics {

using engine::Vec3;

namespace {

// Between the corners, over the tracing area; low enough that the played picture, grown
// or rocking, stays below the top of the screen and above the caption.
const Vec3 kCentre{0.1f, 1.05f, 12};

// Null for an empty handle as well as for an object without a T, so one test covers both.
template <class T> T* on(const engine::ObjectHandle& h) {
    engine::GameObject* o = h.get();
    return o ? o->GetComponent<T>() : nullptr;
}

// The last clip of the list with that name: later entries override earlier ones.
const engine::AudioClip* findClip(const DataFeed::ClipList& clips, const std::string& name) {
    const engine::AudioClip* found = nullptr;
    for (const engine::AudioClip* c : clips)
        if (c && c->name == name) found = c;
    return found;
}

void stopHand(const engine::ObjectHandle& hand) {
    if (auto* h = on<roles::GuideHand>(hand)) h->StopShowingPath();
}

void setCollider(engine::GameObject& o, bool on) {
    if (auto* box = o.GetComponent<engine::BoxCollider2D>()) {
        box->setEnabled(on);
        if (on) box->size = {3, 3};
    }
}

}  // namespace

void PhonicImage::Start() {
    Objects.clear();
    if (auto* controller = on<roles::LetterController>(mainCamera)) Objects = controller->phonicPictures();
}

// ---- the tap

void PhonicImage::OnMouseDown() {
    // The idle motion writes its channels every frame and would undo the tweens to come.
    DisableAnimator();
    stopHand(guideHand);
    // An EnableLinearAnimator still waiting out its 0.2 s would switch the idle motion back on in
    // mid-play.
    CancelInvokeAnimatorScript();
    if (auto* menu = on<app::MenuController>(menuScript)) {
        // StopAnim asks for the buttons with a delay of 2 s but allows taps after about 1 s, so a
        // quick second tap can find that request still pending.
        menu->CancelInvokeMenuButtons();
        menu->DisableMenuButtons();
    }
    StartRoutine(PhonicAnimation());
}

engine::Routine PhonicImage::PhonicAnimation() {
    roles::LetterController::phonicPlaying = true;
    playing_ = true;
    if (auto* controller = on<roles::LetterController>(mainCamera)) controller->Invoke("HideTextElements", 0.4f);
    if (engine::AudioSource* source = PhonicSound.get()) {
        source->clip = ClickSound;
        source->Play();
    }
    engine::GameObject& self = gameObject();
    InitialPos = self.position();
    // Disabling the idle motion leaves a rocking picture at its last tilt.
    self.setRotation(engine::Quat::identity());
    StartRoutine(BgFadeOut());
    // Covers this picture too, so a second tap cannot start a second playback.
    RemoveCollider();
    engine::tween::moveTo(self, kCentre, {.time = 0.7f});
    auto* sprite = self.GetComponent<engine::SpriteRenderer>();
    const std::string pictureName = sprite && sprite->sprite ? sprite->sprite->name : std::string();
    if (engine::GameObject* caption = PhonicText.get()) {
        engine::tween::scaleTo(*caption, 1.0f, {.time = 0.7f});
        if (auto* text = caption->GetComponent<engine::Text>()) text->text = phonicDisplayName(pictureName);
    }
    engine::tween::scaleTo(self, 1.5f, {.time = 1});
    if (sprite) sprite->sortingOrder = 3;
    // The sprite's name is the key to both lists: a picture named apple uses the clips apple and
    // apple_sound.
    phonicNameAudio = findClip(DataFeed::NameAudios, pictureName);
    phonicSoundAudio = findClip(DataFeed::SoundAudios, pictureName + "_sound");
    // Lets the 0.7 s glide and the 1 s growth finish, since the jump and the growing zoom take the
    // position and scale they find as their base.
    co_await engine::WaitSeconds{1};

    // Without a name clip there is nothing to wait for: return as if the name had ended,
    // rather than staying enlarged with tracing paused.
    if (phonicNameAudio) {
        engine::AudioSource* source = PhonicSound.get();
        if (source) {
            source->clip = phonicNameAudio;
            source->Play();
        }
        AnimAtSound();
        if (!phonicSoundAudio) stopHand(guideHand);
        co_await engine::WaitSeconds{phonicNameAudio->length};
        // A sound clip is reached only through a name clip; without the name neither is played.
        if (phonicSoundAudio) {
            if ((source = PhonicSound.get())) {
                source->clip = phonicSoundAudio;
                source->Play();
            }
            stopHand(guideHand);
            co_await engine::WaitSeconds{phonicSoundAudio->length};
        }
    }
    finishPlaying();
}

// Halting comes first: StopAnim then waits a second, and the four animations used here have steps
// of at most 0.5 s, so their loops have ended before the tweens home begin.
void PhonicImage::finishPlaying() {
    if (auto* anim = GetComponent<Animations>()) anim->StopAfterTime(0);
    StartRoutine(StopAnim());
    if (auto* hand = on<roles::GuideHand>(guideHand)) hand->InitiateShowingPath();
}

engine::Routine PhonicImage::StopAnim() {
    co_await engine::WaitSeconds{1};
    if (auto* controller = on<roles::LetterController>(mainCamera)) controller->ShowTextElements();
    phonicNameAudio = nullptr;
    phonicSoundAudio = nullptr;
    StartRoutine(BgFadeIn());
    engine::tween::moveTo(gameObject(), InitialPos, {.time = 1});
    engine::tween::scaleTo(gameObject(), 0.5f, {.time = 2});
    if (engine::GameObject* caption = PhonicText.get()) engine::tween::scaleTo(*caption, 0.0f, {.time = 1});
    if (auto* menu = on<app::MenuController>(menuScript)) menu->InvokeMenuButtons(2);
    co_await engine::WaitSeconds{0.5f};
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = -3;
    co_await engine::WaitSeconds{0.5f};
    EnableLinearAnimator();
    addCollider();
    // Cleared only now, about 2 s after finishPlaying, so tracing stays paused until the picture
    // is back in its place.
    roles::LetterController::phonicPlaying = false;
    playing_ = false;
}

// A scene change or a deactivation ends the routines above; the pause must not outlive
// them, or the next tracing scene would never take a touch.
void PhonicImage::OnDisable() {
    // Only the picture that raised the pause may lift it; switching off an idle one during
    // another's playback changes nothing.
    if (!playing_) return;
    playing_ = false;
    roles::LetterController::phonicPlaying = false;
}

// ---- the backdrop

engine::Routine PhonicImage::BgFadeOut() {
    auto* bg = on<engine::SpriteRenderer>(AnimBg);
    if (!bg) co_return;
    const engine::Color c = bg->color;
    // Takes 51 frames in steps of 0.02, from clear to opaque: about 0.85 s at 60 frames a second.
    // It counts frames, so it lasts longer at a lower rate.
    for (int i = 0; i <= 50; ++i) {
        if (auto* r = on<engine::SpriteRenderer>(AnimBg)) r->color = {c.r, c.g, c.b, static_cast<float>(i) / 50};
        co_await engine::EndOfFrame{};
    }
}

engine::Routine PhonicImage::BgFadeIn() {
    auto* bg = on<engine::SpriteRenderer>(AnimBg);
    if (!bg) co_return;
    const engine::Color c = bg->color;
    for (int i = 51; i >= 0; --i) {
        if (auto* r = on<engine::SpriteRenderer>(AnimBg)) r->color = {c.r, c.g, c.b, static_cast<float>(i) / 50};
        co_await engine::EndOfFrame{};
    }
}

// ---- animations, taps and the idle motion

void PhonicImage::AnimAtSound() {
    auto* anim = GetComponent<Animations>();
    if (!anim) return;
    switch (engine::random().range(0, 4)) {
        case 0: anim->StartZoomOutZoomIn(); break;
        case 1: anim->StartJumpAnimation(); break;
        case 2: anim->StartWaveAnimation(); break;
        default: anim->StartShakeAnimation(); break;
    }
}

void PhonicImage::RemoveCollider() {
    for (const engine::ObjectHandle& h : Objects)
        if (engine::GameObject* o = h.get()) setCollider(*o, false);
}

void PhonicImage::addCollider() {
    for (const engine::ObjectHandle& h : Objects)
        if (engine::GameObject* o = h.get()) setCollider(*o, true);
}

void PhonicImage::NextBtnClickedRoutine() {
    // Has to come before StartRoutine: abandonPlaying stops every routine of this behaviour and
    // would take the new one with it.
    if (playing_) abandonPlaying();
    StartRoutine(NextBtnClicked());
}

// A picture tapped just before the reveal took the taps away can still be playing when the
// next letter's pictures pop in; its return would take it back to the corner it was tapped
// in, where another picture now rests.
void PhonicImage::EndPlayback() {
    if (playing_) abandonPlaying();
}

// The letter changed under a playing picture (the buttons are hidden while one plays, so
// only a direct call gets here): its return would bring it back to the corner of the old
// letter, over a picture of the new one. It ends here instead, collapsed like the others.
void PhonicImage::abandonPlaying() {
    // Stops the playback and the backdrop fades, which all run on this behaviour. The scale and
    // place they leave behind are not reset here; NextBtnClicked sets the scale to 0 afterwards.
    StopAllRoutines();
    engine::tween::stopAll(gameObject());
    gameObject().setRotation(engine::Quat::identity());  // a wave may have left it tilted
    if (auto* anim = GetComponent<Animations>()) {
        // These routines belong to the other behaviour, so they are stopped separately. Setting
        // halt alone would let a wave run on to its final turn and start a new tween.
        anim->StopAllRoutines();
        anim->halt = true;
        anim->wave = false;
    }
    if (engine::AudioSource* source = PhonicSound.get()) source->Stop();
    // Set directly, as the fade that would clear it has been stopped or will not start.
    if (auto* bg = on<engine::SpriteRenderer>(AnimBg)) bg->color.a = 0;
    if (engine::GameObject* caption = PhonicText.get()) {
        engine::tween::stopAll(*caption);
        caption->setLocalScale({0, 0, 0});
    }
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = -3;
    // The call set for 0.4 s after the tap may still be waiting and would hide the new letter's
    // text.
    if (auto* controller = on<roles::LetterController>(mainCamera)) controller->CancelInvoke("HideTextElements");
    phonicNameAudio = nullptr;
    phonicSoundAudio = nullptr;
    playing_ = false;
    roles::LetterController::phonicPlaying = false;
}

engine::Routine PhonicImage::NextBtnClicked() {
    DisableAnimator();
    for (const engine::ObjectHandle& h : Objects) {
        engine::GameObject* o = h.get();
        if (!o) continue;
        if (auto* picture = o->GetComponent<roles::PhonicPicture>())
            for (const engine::ObjectHandle* part : {&picture->Card, &picture->Txt_Letter, &picture->Txt_PhonicName})
                if (engine::GameObject* p = part->get()) p->setLocalScale({0, 0, 0});
        o->setLocalScale({0, 0, 0});
        o->setRotation(engine::Quat::identity());
    }
    co_await engine::EndOfFrame{};
}

engine::Behaviour* PhonicImage::idleMotion() { return GetComponent<LinearAnimatior>(); }

// Sets strength and pace only: a value shows just where the component's own switch (sizeX, sizeY
// or rotZ) is on. The object's name picks the motion.
void PhonicImage::EnableLinearAnimator() {
    auto* motion = GetComponent<LinearAnimatior>();
    if (!motion) return;
    const std::string& name = gameObject().name();
    if (name == "Phonic_1") {
        motion->sizeXampl = 0.05f;
        motion->sizeXfreq = 5;
    } else if (name == "Phonic_2") {
        motion->sizeYampl = 0.05f;
        motion->sizeYfreq = 5;
    } else if (name == "Phonic_3") {
        // Ten degrees to each side, one full swing in 2 * pi / 3, about 2.1 s.
        motion->rotZampl = 10;
        motion->rotZfreq = 3;
    } else if (name == "Phonic_4") {
        motion->sizeXampl = 0.1f;
        motion->sizeXfreq = 2;
        motion->sizeYampl = 0.1f;
        motion->sizeYfreq = 2;
    } else {
        return;  // no idle motion for any other picture
    }
    motion->setEnabled(true);
}

// The names must match those in EnableLinearAnimator. The picture keeps the pose of its last
// frame.
void PhonicImage::DisableAnimator() {
    auto* motion = GetComponent<LinearAnimatior>();
    if (!motion) return;
    const std::string& name = gameObject().name();
    if (name == "Phonic_1") {
        motion->sizeXampl = motion->sizeXfreq = 0;
    } else if (name == "Phonic_2") {
        motion->sizeYampl = motion->sizeYfreq = 0;
    } else if (name == "Phonic_3") {
        motion->rotZampl = motion->rotZfreq = 0;
    } else if (name == "Phonic_4") {
        motion->sizeXampl = motion->sizeXfreq = motion->sizeYampl = motion->sizeYfreq = 0;
    } else {
        return;
    }
    motion->setEnabled(false);
}

void PhonicImage::InvokeAnimatorScript() { Invoke("EnableLinearAnimator", 0.2f); }
void PhonicImage::CancelInvokeAnimatorScript() { CancelInvoke("EnableLinearAnimator"); }
void PhonicImage::getToNormal() { gameObject().setPosition(InitialPos); }

// Invoke finds a method by these names, so EnableLinearAnimator must be spelled here as in
// InvokeAnimatorScript.
const engine::MethodTable& PhonicImage::methods() const {
    static const auto table = engine::MethodTable::of<PhonicImage>({
        {"EnableLinearAnimator", &PhonicImage::EnableLinearAnimator},
        {"addCollider", &PhonicImage::addCollider},
        {"RemoveCollider", &PhonicImage::RemoveCollider},
        {"NextBtnClickedRoutine", &PhonicImage::NextBtnClickedRoutine},
        {"InvokeAnimatorScript", &PhonicImage::InvokeAnimatorScript},
        {"CancelInvokeAnimatorScript", &PhonicImage::CancelInvokeAnimatorScript},
        {"getToNormal", &PhonicImage::getToNormal},
        {"AnimAtSound", &PhonicImage::AnimAtSound},
    });
    return table;
}

void PhonicImage::remapReferences(const engine::CloneMap& map) {
    // The base class maps its own references first; a handle added to this class needs a line
    // here. Objects has none, since Start fetches it.
    roles::PhonicPicture::remapReferences(map);
    guideHand = map.map(guideHand);
    AnimBg = map.map(AnimBg);
    mainCamera = map.map(mainCamera);
    menuScript = map.map(menuScript);
    PhonicText = map.map(PhonicText);
}

}  // namespace phonics
