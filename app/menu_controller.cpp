/*
 * Turns button taps into scene loads, dialogs and letter changes, the last by driving the
 * controller on the main camera and the picture on phonicScript. A step to another letter follows
 * one course: picture taps go off, old pictures collapse, the navigation buttons hide, the
 * controller fills in the new letter, and delayed calls bring pictures, buttons and taps back. The
 * delays run by method name through Invoke. Missing objects or components are skipped, which lets
 * one class serve both the menu and the tracing scenes.
 */
#include "app/menu_controller.h"

#include <algorithm>
#include <cctype>

#include "catalogue/data_feed.h"
#include "engine/core/platform_services.h"

namespace app {

void MenuController::Start() {
    // Emptied first, so a camera without a LetterController leaves no stale handle and the letter
    // operations skip their controller steps.
    controller.reset();
    if (engine::GameObject* camera = world().mainCamera())
        if (auto* found = camera->GetComponent<roles::LetterController>()) controller = found->handleAs<roles::LetterController>();
}

void MenuController::LoadGameScene(std::string category) {
    if (engine::GameObject* label = LoadingText.get()) label->SetActive(true);
    std::string upper = category;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    // Set before the load so that the next scene can read it: "Lower" gives the category "LOWER",
    // while the scene is opened under the name as passed.
    DataFeed::letterCategory = upper;
    engine().loadScene(category);
}

void MenuController::LoadScene(std::string scene) { engine().loadScene(scene); }

void MenuController::ShowQuitDialog() {
    if (engine::GameObject* dialog = exitScreen.get()) dialog->SetActive(true);
}

void MenuController::HideQuitDialog() {
    if (engine::GameObject* dialog = exitScreen.get()) dialog->SetActive(false);
}

void MenuController::QuitGame() { engine().requestQuit(); }

void MenuController::RateTheApp() {
    // A rejected address is logged and does not reach the platform; with no platform service the
    // tap does nothing.
    if (!engine::isOpenableAddress(storeAddress)) {
        engine::logWarning("the store address is not a web address: '" + storeAddress + "'");
        return;
    }
    if (auto* platform = engine().service<engine::PlatformServices>()) platform->openUrl(storeAddress);
}

void MenuController::setButtonsActive(bool active) {
    for (const engine::ObjectHandle& button : menuButtons)
        if (engine::GameObject* o = button.get()) o->SetActive(active);
}

void MenuController::EnableMenuButtons() { setButtonsActive(true); }
void MenuController::DisableMenuButtons() { setButtonsActive(false); }
// The method is named as text, so renaming EnableMenuButtons means changing it here, in
// CancelInvokeMenuButtons and in methods().
void MenuController::InvokeMenuButtons(float time) { Invoke("EnableMenuButtons", time); }
void MenuController::CancelInvokeMenuButtons() { CancelInvoke("EnableMenuButtons"); }

// ---- letter navigation

bool MenuController::inLetterScene() const {
    // "Numbers" is left out, so a change there skips the picture and collider steps.
    const std::string& scene = engine().activeSceneName();
    return scene == "Upper" || scene == "Lower";
}

roles::PhonicPicture* MenuController::phonicImage() const {
    engine::GameObject* o = phonicScript.get();
    return o ? o->GetComponent<roles::PhonicPicture>() : nullptr;
}

void MenuController::clearPhonics() const {
    for (const engine::ObjectHandle& element : phonicElements)
        if (engine::GameObject* o = element.get())
            if (auto* picture = o->GetComponent<roles::PhonicPicture>()) picture->NextBtnClickedRoutine();
}

void MenuController::schedulePhonics() const {
    // At 1.5 seconds this comes before the navigation buttons return, which takes 2 seconds in
    // "Numbers" and 3 elsewhere.
    if (roles::LetterController* c = controller.get()) c->Invoke("PopulatePhonics", 1.5f);
}

void MenuController::NavigateToAnotherLetter(int dir) {
    const bool letters = inLetterScene();
    if (letters) {
        // Taps go off before the pictures collapse, and the addCollider scheduled below turns them
        // on again after 3 seconds.
        if (roles::PhonicPicture* picture = phonicImage()) picture->RemoveCollider();
        clearPhonics();
    }
    DisableMenuButtons();
    InvokeMenuButtons(engine().activeSceneName() == "Numbers" ? 2.0f : 3.0f);
    if (roles::LetterController* c = controller.get()) {
        // The sum may run past either end, such as 0 - 1 = -1; the wrap is left to the controller.
        c->setLetterIndex(c->letterIndex() + dir);
        c->PopulateLetter();
    }
    schedulePhonics();
    if (letters)
        if (roles::PhonicPicture* picture = phonicImage()) picture->Invoke("addCollider", 3.0f);
}

void MenuController::SelectTheLetter(int letterIndex) {
    const bool letters = inLetterScene();
    if (letters) clearPhonics();  // already untappable: the grid switched the taps off
    if (roles::LetterController* c = controller.get()) {
        c->setLetterIndex(letterIndex);
        c->PopulateLetter();
    }
    schedulePhonics();
    InvokeMenuButtons(3.0f);
    if (engine().activeSceneName() == "Numbers") InvokeMenuButtons(2.0f);
    if (letters)
        if (roles::PhonicPicture* picture = phonicImage()) picture->Invoke("addCollider", 3.0f);
    if (engine::GameObject* grid = allLettersObject.get()) grid->SetActive(false);
}

void MenuController::ResetLetter() {
    const bool letters = inLetterScene();
    if (letters) {
        if (roles::PhonicPicture* picture = phonicImage()) picture->RemoveCollider();
        clearPhonics();
    }
    DisableMenuButtons();
    InvokeMenuButtons(3.0f);
    if (letters)
        if (roles::PhonicPicture* picture = phonicImage()) picture->Invoke("addCollider", 3.0f);
    if (engine().activeSceneName() == "Numbers") InvokeMenuButtons(2.0f);
    if (roles::LetterController* c = controller.get()) c->ResetLetter();  // schedules the pop-in itself
}

void MenuController::ShowAllLetters() {
    // No return is scheduled here: closing the grid, through SelectTheLetter or HideAllLetters,
    // does that.
    DisableMenuButtons();
    if (engine::GameObject* grid = allLettersObject.get()) grid->SetActive(true);
    if (inLetterScene()) {
        if (roles::PhonicPicture* picture = phonicImage()) picture->RemoveCollider();
        if (roles::LetterController* c = controller.get()) c->HideTextElements();
    }
}

void MenuController::HideAllLetters() {
    DisableMenuButtons();
    if (inLetterScene()) {
        // The letter has not changed, so taps return at once and the buttons after 1 second,
        // without the longer wait of a new letter.
        if (roles::PhonicPicture* picture = phonicImage()) picture->addCollider();
        if (roles::LetterController* c = controller.get()) c->ShowTextElements();
    }
    InvokeMenuButtons(1.0f);
    if (engine::GameObject* grid = allLettersObject.get()) grid->SetActive(false);
}

void MenuController::AddAnimator() {
    if (roles::PhonicPicture* picture = phonicImage())
        if (engine::Behaviour* motion = picture->idleMotion()) motion->setEnabled(true);
}

void MenuController::RemoveAnimator() {
    if (roles::PhonicPicture* picture = phonicImage())
        if (engine::Behaviour* motion = picture->idleMotion()) motion->setEnabled(false);
}

const engine::MethodTable& MenuController::methods() const {
    // Built once, on the first call, and shared by every instance. A method of this class that
    // Invoke names must be listed; those that take parameters are not.
    static const auto table = engine::MethodTable::of<MenuController>({
        {"EnableMenuButtons", &MenuController::EnableMenuButtons},
        {"DisableMenuButtons", &MenuController::DisableMenuButtons},
        {"ShowQuitDialog", &MenuController::ShowQuitDialog},
        {"HideQuitDialog", &MenuController::HideQuitDialog},
        {"QuitGame", &MenuController::QuitGame},
        {"RateTheApp", &MenuController::RateTheApp},
        {"CancelInvokeMenuButtons", &MenuController::CancelInvokeMenuButtons},
        {"ResetLetter", &MenuController::ResetLetter},
        {"ShowAllLetters", &MenuController::ShowAllLetters},
        {"HideAllLetters", &MenuController::HideAllLetters},
        {"AddAnimator", &MenuController::AddAnimator},
        {"RemoveAnimator", &MenuController::RemoveAnimator},
    });
    return table;
}

void MenuController::remapReferences(const engine::CloneMap& map) {
    // The controller handle is not mapped here, because Start looks it up afresh on the main
    // camera.
    allLettersObject = map.map(allLettersObject);
    exitScreen = map.map(exitScreen);
    phonicScript = map.map(phonicScript);
    LoadingText = map.map(LoadingText);
    for (auto& h : phonicElements) h = map.map(h);
    for (auto& h : menuButtons) h = map.map(h);
}

}  // namespace app
