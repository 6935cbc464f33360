// The controls around the memory match board: three mode buttons (the selected one
// white and slid out, the other two tinted and in), the next-level control, the music
// switch, the quit dialog and the way back to the menu. A new board is asked for through
// the notification ChangeGameMode, which the board listens to while it is enabled.
#pragma once

#include "app/config.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace match {

class UiManager : public engine::Behaviour {
public:
    // --- set in the editor
    engine::ObjectHandle quitDlg;
    engine::ObjectHandle btnEasy, btnMedium, btnHard;  // each with an Image
    engine::ObjectHandle btnMusic;                      // with an Image
    engine::ObjectHandle outPosRef, inPosRef;           // where the selected / the other buttons stand
    // The buttons in a column take the references' x (the selected one slides out to the
    // right); in a row, their y (the selected one raised).
    bool modesInARow = false;
    engine::Color grayColor{0.6f, 0.6f, 0.6f, 1};

    void Start() override;  // the buttons show Config._gameMode, the music button the stored state
    void PlaceModeButtons();  // at once where they stand for Config._gameMode

    void OnEasyModeClick() { onModeClick(app::Config::GameMode::GM_Easy); }
    void OnMediumModeClick() { onModeClick(app::Config::GameMode::GM_Medium); }
    void OnHardModeClick() { onModeClick(app::Config::GameMode::GM_Hard); }
    void OnNextLevelbtnClick();  // a new board at once, even during the reward
    void ShowQuitDlg();
    void HideQuitDlg();
    void QuitGame();
    void OnMusicBtnClick();
    void GoToMenu();

    // The listeners of ChangeGameMode; an owner's listening ends when it is disabled.
    template <class T>
    static engine::Connection AddChangeGameModeListener(T& owner, void (T::*listener)()) {
        return ChangeGameMode.connect(owner, listener);
    }
    static void RemoveChangeGameModeListener(engine::Connection& connection) { connection.disconnect(); }
    static std::size_t changeGameModeListeners() { return ChangeGameMode.listenerCount(); }

    void remapReferences(const engine::CloneMap& map) override;

private:
    static engine::Signal<> ChangeGameMode;

    void onModeClick(app::Config::GameMode mode);
    void AnimateOnModeBtnClick(app::Config::GameMode mode, bool flag);
    void ToggleBtnColor(app::Config::GameMode mode);
    void LoadScene();  // raises ChangeGameMode; it loads no scene
    void InitMusicMode();
    engine::GameObject* buttonOf(app::Config::GameMode mode) const;
    engine::Vec3 standing(engine::Vec3 at, const engine::ObjectHandle& ref) const;  // `at` moved to the reference
};

}  // namespace match
