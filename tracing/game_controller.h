// The tracing controller of a tracing scene ("Upper", "Lower" or "Numbers"), on the
// scene's main camera. It sets up one letter at a time, lays out the dots of the stroke
// being traced, turns the first finger (or the mouse) into traced lines every frame,
// reveals the coloured letter when the last stroke is done and moves on, endlessly.
// It also pops the phonic pictures in around the tracing area and clears them.
//
// Sections, and the file that holds each:
//   set-up, strokes, blink, sparkles, clearing ........ game_controller.cpp
//   the per-frame step: touches, rubber band, reach .... touch_tracing.cpp
//   the reveal after the last stroke ................... letter_reveal.cpp
//   the phonic pictures ................................ phonics_presentation.cpp
//   the letter's sound after its name (a setting) ...... letter_sound.cpp
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "catalogue/letter_table.h"
#include "catalogue/strokes.h"
#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "roles/scene_roles.h"

namespace engine {
class AudioSource;
class Camera;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace app {
class MenuController;
}  // namespace app

namespace tracing {

class HandMovement;
namespace practice {
class PracticePlay;
}

class GameController : public roles::LetterController {
public:
    // --- set in the editor
    engine::ObjectHandle letterObject;
    engine::Handle<engine::SpriteRenderer> letterRenderer;  // its object carries the letter's box collider
    engine::ObjectHandle handObject;                         // carries HandMovement
    std::vector<engine::ObjectHandle> sparkleObjects;        // one set is chosen for each letter
    std::vector<engine::ObjectHandle> PhonicObjects;         // "Phonic_1".."Phonic_4"
    engine::ObjectHandle menuScript;                         // carries MenuController
    engine::ObjectHandle lineTemplate;                       // carries a LineRenderer
    engine::ObjectHandle dotTemplate;                        // carries a SpriteRenderer (and DotFadeIn)
    engine::ObjectHandle flareTemplate;                      // carries FlareSelfDestroy
    const engine::Sprite* homeDot = nullptr;       // first dot of a stroke
    const engine::Sprite* nextDot = nullptr;       // the dot to reach next...
    const engine::Sprite* nextDotBlink = nullptr;  // ...and its second picture
    const engine::Sprite* doneDot = nullptr;       // reached
    const engine::Sprite* otherDot = nullptr;      // not yet relevant
    const engine::AudioClip* dotClip = nullptr;    // starting on a dot and reaching one
    float blinkHold = 0.3f;                        // seconds each picture of the blinking dot holds (0.1 s steps)
    engine::ObjectHandle bg;                       // the background picture (named "bg")
    std::vector<const engine::Sprite*> bgSprites;  // one is chosen when the scene starts
    // "sound_a".."sound_z", in the voice that names a letter when it is set up (letter
    // scenes only): said after the name when the setting kLetterSoundsKey is 1
    std::vector<const engine::AudioClip*> letterSoundClips;

    static constexpr const char* kLetterSoundsKey = "LETTER_SOUNDS";  // 1 on; 0, the default, off

    // --- working state
    LetterTable currentLetterTable;    // the current letter's rows, row k for stroke k
    int currentLetterIndex = 0;        // 0..25, or 0..9 for the numbers
    int strokeCount = 0;
    int currentStrokeIndex = 0;        // strokeCount once the letter is complete
    int currentDotIndex = 0;           // the dot the current segment starts from
    Stroke currentDotPositions;        // the stroke being traced, shared with the catalogue
    std::array<engine::Vec3, 4> posList;            // phonic picture slots (world)
    std::array<engine::Vec3, 4> CardposList;        // phonic card slots (world)
    std::array<engine::Vec3, 4> TxtLettrtposList;   // letter label slots (canvas)
    std::array<engine::Vec3, 4> PhonicTetxposList;  // name label slots (canvas)
    engine::ObjectHandle currentLine;               // the line most recently cloned
    engine::Handle<engine::LineRenderer> currentLineDrawer;
    std::vector<engine::ObjectHandle> dotsList;     // entry i: the dot of point i
    std::vector<engine::ObjectHandle> linesList;    // segment lines of this stroke; the last is the rubber band
    std::vector<engine::ObjectHandle> strokesList;  // stroke lines of the strokes done so far
    engine::Vec3 pos1;                              // start of the current segment line
    engine::Vec3 pos2;                              // its end
    engine::Handle<engine::AudioSource> audioSource;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
    engine::ObjectHandle sparkles;                  // the chosen sparkle set

    GameController();

    // --- the letter
    void PopulateLetter() override;  // the letter at currentLetterIndex, brought into range first
    void ResetLetter() override;     // the current letter again, from its first stroke
    void ClearStrokes();
    void ClearLines();
    void revealWritten();            // a letter written from memory passed: the praise, the reveal, the next
    int letterIndex() const override { return currentLetterIndex; }
    void setLetterIndex(int index) override { currentLetterIndex = index; }

    // --- the phonic pictures
    void PopulatePhonics();          // pops them in (delayed call "PopulatePhonics")
    void SetScaleZeroRoutine();      // shrinks them away
    void SetLocalScaleRoutine();     // at once: cards and labels to 0, pictures to 0.5
    void SetPhonicCollider();        // tappable (letter scenes only)
    void HideTextElements() override;  // cards and labels off
    void ShowTextElements() override;  // and on again
    const std::vector<engine::ObjectHandle>& phonicPictures() const override { return PhonicObjects; }

    void Awake() override;
    void Start() override;
    void Update() override;  // the tracing step
    const engine::MethodTable& methods() const override;
    void remapReferences(const engine::CloneMap& map) override;

    // For tests and tools: the private flags, read-only.
    bool mousePressed() const { return isMousePressed; }
    bool tracingStarted() const { return startTracing; }
    bool blinking() const { return blink; }
    bool showeringNow() const { return showering; }

private:
    friend class practice::PracticePlay;  // the practice steps drive the same letter, dots and touches

    practice::PracticePlay* practice() const;  // on this camera when practice steps are on

    // set-up
    void PopulateStrokePoints();
    void CLearDots();
    void AssignCurrentSparkles();
    engine::Routine DisplayWhiteAlphabetRoutine();
    engine::Routine DotBlinkRoutine(engine::ObjectHandle blinkDot);
    engine::Routine StartParticleShower();
    engine::Routine StopParticleShower();
    void refitLetterCollider();

    // touch tracing
    engine::Vec3 GetTouchPosition() const;
    bool TouchBegan() const;
    bool TouchEnded() const;
    bool TouchedTheSourcePoint(engine::Vec3 touchedPos) const;
    bool TouchedTheDestinationPpoint(engine::Vec3 touchedPos) const;
    void RedrawLine();
    void CreateNewLine();
    void OnMouseUpOrLineOutside();
    engine::Routine FadeOutLineRoutine(engine::ObjectHandle fadeOutObject);
    engine::Vec3 touchWorldPoint() const;
    void startSegment();
    void reachNextDot();
    void completeStroke(int last);
    bool firstTouchCancelled() const;

    // reveal
    engine::Routine DisplayColorAlphabetRoutine();
    engine::Routine FadeOutImageRoutine();
    engine::Routine FadeInImageRoutine();

    // phonics
    engine::Routine EnablePhonics();
    engine::Routine SetScaleZero();

    // the letter's sound
    bool letterSoundsOn() const;
    void sayLetterSoundAfter(const engine::AudioClip* name);  // the name just started
    engine::Routine SayLetterSoundRoutine(const engine::AudioClip* sound, float delay);
    float firstDotsDelay() const;  // after the outline is shown: 1 s, or until the sound has been said

    // helpers
    engine::GameObject* spawn(const engine::ObjectHandle& from, engine::Vec3 position);
    engine::GameObject* cloneLine();
    void setDotPicture(int index, const engine::Sprite* picture, int sortingOrder = -1);
    HandMovement* hand() const;
    app::MenuController* menu() const;
    bool inLetterScene() const;
    void playOneShot(const engine::AudioClip* clip);

    bool isTouchDevice = false;
    bool isMousePressed = false;
    bool startTracing = false;
    bool blink = false;
    bool showering = false;
    double letterSoundSaidBy = 0;  // game time; 0 when this letter has no sound to say
    engine::Handle<engine::Camera> camera;
};

}  // namespace tracing
