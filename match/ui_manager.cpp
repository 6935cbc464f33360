/*
 * Handles the match scene's buttons: mode choice, next level, quit dialog, menu and music switch.
 * A mode press stores the choice in app::Config, slides and tints the buttons, then emits
 * ChangeGameMode, which carries no argument, so a listener has to look the mode up itself. Button
 * places come from two reference elements, read along x for a column and y for a row. Sound goes
 * through the shared SoundManager, looked up at each use because it may be gone.
 */
#include "match/ui_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/settings/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "match/sound_manager.h"

namespace match {

engine::Signal<> UiManager::ChangeGameMode;

namespace {

constexpr float kSlideTime = 1.0f;

engine::Image* imageOf(engine::GameObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }

}  // namespace

void UiManager::Start() {
    // The selected mode outlives the scene: show it where the buttons stand at once.
    PlaceModeButtons();
    ToggleBtnColor(app::Config::_gameMode);
    InitMusicMode();
}

void UiManager::PlaceModeButtons() {
    for (app::Config::GameMode mode : {app::Config::GameMode::GM_Easy, app::Config::GameMode::GM_Medium, app::Config::GameMode::GM_Hard}) {
        engine::GameObject* button = buttonOf(mode);
        if (!button) continue;
        // Jumps without a slide. With the references at x -10 and 14 in a column, the selected
        // button stands 24 units further right than the others.
        button->setLocalPosition(standing(button->localPosition(), mode == app::Config::_gameMode ? outPosRef : inPosRef));
    }
}

// ---- mode buttons

void UiManager::onModeClick(app::Config::GameMode mode) {
    // Pressing the mode already selected, or any mode while isGameCompleted is set, is ignored
    // without even a click.
    if (app::Config::_gameMode == mode || app::Config::isGameCompleted) return;
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayClickClip();
    // Must come before the assignment: the old value tells which button slides back.
    AnimateOnModeBtnClick(app::Config::_gameMode, true);
    app::Config::_gameMode = mode;
    AnimateOnModeBtnClick(mode, false);
    ToggleBtnColor(mode);
    // Last, so listeners already find the new mode in app::Config.
    LoadScene();
}

void UiManager::AnimateOnModeBtnClick(app::Config::GameMode mode, bool flag) {
    engine::GameObject* button = buttonOf(mode);
    if (!button) return;
    // True sends the button back in line, false out as the selected one; the coordinate across the
    // slide stays as it is.
    const engine::Vec3 target = standing(button->localPosition(), flag ? inPosRef : outPosRef);
    engine::tween::moveTo(*button, target, {.time = kSlideTime, .local = true});
}

void UiManager::ToggleBtnColor(app::Config::GameMode mode) {
    for (app::Config::GameMode m : {app::Config::GameMode::GM_Easy, app::Config::GameMode::GM_Medium, app::Config::GameMode::GM_Hard})
        if (engine::Image* image = imageOf(buttonOf(m))) image->color = m == mode ? engine::Color::white() : grayColor;
}

engine::GameObject* UiManager::buttonOf(app::Config::GameMode mode) const {
    switch (mode) {
        case app::Config::GameMode::GM_Easy: return btnEasy.get();
        case app::Config::GameMode::GM_Medium: return btnMedium.get();
        default: return btnHard.get();
    }
}

// A reference's local x, brought up to date with the layout first (it may not have
// been laid out yet when the scene starts).
engine::Vec3 UiManager::standing(engine::Vec3 at, const engine::ObjectHandle& ref) const {
    engine::GameObject* o = ref.get();
    if (o)
        if (auto* element = o->GetComponent<engine::UIElement>()) element->settle();
    // Without a reference the button goes to 0 on the sliding axis.
    const engine::Vec3 reference = o ? o->localPosition() : engine::Vec3{};
    (modesInARow ? at.y : at.x) = modesInARow ? reference.y : reference.x;
    return at;
}

// Loads nothing itself: mode presses and the next-level button both end in this signal.
void UiManager::LoadScene() { ChangeGameMode.emit(); }

void UiManager::OnNextLevelbtnClick() { LoadScene(); }

// ---- quit dialog and menu

void UiManager::ShowQuitDlg() {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayClickClip();
    if (engine::GameObject* dialog = quitDlg.get()) dialog->SetActive(true);
}

void UiManager::HideQuitDlg() {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayClickClip();
    if (engine::GameObject* dialog = quitDlg.get()) dialog->SetActive(false);
}

void UiManager::QuitGame() {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayClickClip();
    engine().requestQuit();
}

void UiManager::GoToMenu() { engine().loadScene("menu"); }

// ---- music

void UiManager::OnMusicBtnClick() {
    SoundManager* sounds = SoundManager::instance.get();
    if (!sounds) return;
    engine::SettingsStore* settings = engine().service<engine::SettingsStore>();
    engine::Image* image = imageOf(btnMusic.get());
    // Switching off makes no click, switching on does. The stored value, IsMusicOn and the picture
    // change together, so the next scene starts in the same state.
    if (sounds->IsMusicOn) {
        if (image) image->sprite = sounds->sprOff;
        if (settings) settings->setInt(SoundManager::kMusicKey, 0);
        sounds->IsMusicOn = false;
        sounds->InitInitialState();
    } else {
        sounds->PlayClickClip();
        if (image) image->sprite = sounds->sprOn;
        if (settings) settings->setInt(SoundManager::kMusicKey, 1);
        sounds->IsMusicOn = true;
        sounds->ResumeMusic();  // switching the music on brings it back
    }
}

void UiManager::InitMusicMode() {
    // Relies on the player's Awake having set the instance and read the stored switch.
    SoundManager* sounds = SoundManager::instance.get();
    engine::Image* image = imageOf(btnMusic.get());
    if (sounds && image) image->sprite = sounds->IsMusicOn ? sounds->sprOn : sounds->sprOff;
}

void UiManager::remapReferences(const engine::CloneMap& map) {
    // Any object handle added to the class belongs in this list, or it misses the remapping.
    for (engine::ObjectHandle* h : {&quitDlg, &btnEasy, &btnMedium, &btnHard, &btnMusic, &outPosRef, &inPosRef})
        *h = map.map(*h);
}

}  // namespace match
