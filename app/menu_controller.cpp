#include "app/menu_controller.h"

#include <algorithm>
#include <cctype>

#include "catalogue/data_feed.h"
#include "engine/core/platform_services.h"

void MenuController::Start() {
    controller.reset();
    if (engine::GameObject* camera = world().mainCamera())
        if (auto* found = camera->GetComponent<LetterController>()) controller = found->handleAs<LetterController>();
}

void MenuController::LoadGameScene(std::string category) {
    if (engine::GameObject* label = LoadingText.get()) label->SetActive(true);
    std::string upper = category;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    DataFeed::letterCategory = upper;
    engine().loadScene(category);
}

void MenuController::LoadScene(std::string category) { engine().loadScene(category); }

void MenuController::LoadMemmoryMatch() { engine().loadScene("AlphabetsModule"); }

void MenuController::ShowQuitDialog() {
    if (engine::GameObject* dialog = exitScreen.get()) dialog->SetActive(true);
}

void MenuController::HideQuitDialog() {
    if (engine::GameObject* dialog = exitScreen.get()) dialog->SetActive(false);
}

void MenuController::QuitGame() { engine().requestQuit(); }

void MenuController::RateTheApp() {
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
void MenuController::InvokeMenuButtons(float time) { Invoke("EnableMenuButtons", time); }
void MenuController::CancelInvokeMenuButtons() { CancelInvoke("EnableMenuButtons"); }

const engine::MethodTable& MenuController::methods() const {
    static const auto table = engine::MethodTable::of<MenuController>({
        {"EnableMenuButtons", &MenuController::EnableMenuButtons},
        {"DisableMenuButtons", &MenuController::DisableMenuButtons},
        {"LoadMemmoryMatch", &MenuController::LoadMemmoryMatch},
        {"ShowQuitDialog", &MenuController::ShowQuitDialog},
        {"HideQuitDialog", &MenuController::HideQuitDialog},
        {"QuitGame", &MenuController::QuitGame},
        {"RateTheApp", &MenuController::RateTheApp},
        {"CancelInvokeMenuButtons", &MenuController::CancelInvokeMenuButtons},
    });
    return table;
}

void MenuController::remapReferences(const engine::CloneMap& map) {
    allLettersObject = map.map(allLettersObject);
    exitScreen = map.map(exitScreen);
    phonicScript = map.map(phonicScript);
    LoadingText = map.map(LoadingText);
    for (auto& h : phonicElements) h = map.map(h);
    for (auto& h : menuButtons) h = map.map(h);
}
