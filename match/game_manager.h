// The memory match board: lays out a deal of face-down cards for the current mode,
// decides every turn, announces each found pair, stores the next level of the mode when
// the board is complete, plays the reward and deals the next board. It deals anew when
// the mode changes or the next-level control is used (UiManager.ChangeGameMode).
//
// Sections: set-up and dealing · turns · announcements · completion · reset.
#pragma once

#include <cstdint>
#include <vector>

#include "app/config.h"
#include "engine/core/behaviour.h"
#include "engine/core/signal.h"
#include "engine/ui/graphics.h"

namespace match {

class AlphabetAssetManager;

class GameManager : public engine::Behaviour {
public:
    // --- set in the editor
    engine::Handle<AlphabetAssetManager> assetManager;
    std::vector<engine::ObjectHandle> placeHolders;  // >= 8; the local position of entry i is card i's place
    std::vector<engine::ObjectHandle> cards;         // >= 8 card objects, used in list order
    engine::Handle<engine::Text> lblScore;           // "LEVEL : N"
    engine::ObjectHandle triggerGO;                  // the reward, inactive until every fifth level

    void OnEnable() override;   // listens to UiManager.ChangeGameMode
    void OnDisable() override;
    void Start() override;      // deals the first board at the end of the first frame

    void CompareTag(engine::GameObject& currentObj);  // a card was pressed and begins to open
    void ResetGamePlay();                             // forget the board and deal anew

    // --- read by the layout, tests and checks
    app::Config::GameMode mode() const { return gameMode; }
    int cardsOnBoard() const { return gameMode == app::Config::GameMode::GM_Hard ? 8 : 6; }
    int pairsFound() const { return puzzleMatchCount; }
    engine::GameObject* openCard() const { return previousObj.get(); }

    const engine::MethodTable& methods() const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void InitVars();
    void CreateGameView();
    void InitLevelNumber();
    void InitLblScore();
    void CreateEasyView() { layOut(6); }
    void CreateMediumView() { layOut(6); }
    void CreateHardView() { layOut(8); }
    void layOut(int n);
    void CheckGameComplete();
    void OnMatchFoundAnim(engine::GameObject& prev, engine::GameObject& curr);
    void StartGameCompleteAnim();
    void UpdateLevelNumber(std::int32_t finishedLevel, app::Config::GameMode finishedMode);
    void SetLevelNumber(const std::string& key, std::int32_t level);
    void forgetBoard();
    void ResetGamePositions();
    void DestroyChildsOfTrigger();
    void startAppreciation();
    void stopAnnouncement();

    engine::Routine InitResetView();
    engine::Routine PlayMatchFoundClip(int index);
    engine::Routine PlaySoundSequence(int index);
    engine::Routine PlayGameCompleteAnimation(std::int32_t finishedLevel, app::Config::GameMode finishedMode);

    app::Config::GameMode gameMode = app::Config::GameMode::GM_Easy;
    int puzzleMatchCount = 0;
    engine::ObjectHandle previousObj;
    engine::ScopedConnection modeChange_;  // while enabled
    engine::RoutineId announcement_ = 0;   // the running pair announcement, if any
};

}  // namespace match
