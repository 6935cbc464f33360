// The behaviour behind the main menu's buttons and the tracing scenes' navigation
// buttons: opens scenes, the quit dialog and the store page, and shows and hides the
// navigation buttons as one group.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "roles/scene_roles.h"

namespace app {

class MenuController : public engine::Behaviour {
public:
    // --- set in the editor
    engine::ObjectHandle allLettersObject;
    engine::ObjectHandle exitScreen;
    engine::ObjectHandle phonicScript;
    std::vector<engine::ObjectHandle> phonicElements;
    std::vector<engine::ObjectHandle> menuButtons;
    engine::ObjectHandle LoadingText;
    std::string storeAddress;  // the app's store page (a setting)

    // --- found before the first frame: the controller on the main camera (none in "menu")
    engine::Handle<roles::LetterController> controller;

    void Start() override;

    // Menu scene operations
    void LoadGameScene(std::string category);  // "Upper", "Lower" or "Numbers": the loading text, the category
    void LoadScene(std::string scene);
    void ShowQuitDialog();
    void HideQuitDialog();
    void QuitGame();
    void RateTheApp();

    // Button group operations (tracing scenes)
    void EnableMenuButtons();
    void DisableMenuButtons();
    void InvokeMenuButtons(float time);
    void CancelInvokeMenuButtons();

    // Letter navigation (tracing scenes): the buttons stay hidden while a letter changes
    void NavigateToAnotherLetter(int dir);    // -1 previous, 1 next; the controller wraps around
    void SelectTheLetter(int letterIndex);    // a button of the letter grid
    void ResetLetter();                       // the current letter from its first stroke
    void ShowAllLetters();                    // open the letter grid
    void HideAllLetters();                    // close it without choosing
    void AddAnimator();                       // idle motion of phonicScript's picture on
    void RemoveAnimator();                    // ... and off

    const engine::MethodTable& methods() const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void setButtonsActive(bool active);
    bool inLetterScene() const;               // "Upper" or "Lower": the letters have pictures
    roles::PhonicPicture* phonicImage() const;       // the picture set's operations, on phonicScript
    void clearPhonics() const;                // every picture collapses at once
    void schedulePhonics() const;             // the pop-in and the taps, after the change
};

}  // namespace app
