// A child's afternoon on the real game, from the menu: an easy board played to the end
// with a wrong pair on the way, the next deal at the stored level, a switch to hard in
// the middle of a turn, and a fifth hard level whose reward comes and goes.
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "match_fixture.h"

namespace {

using MatchScenario = MatchGame;

TEST_F(MatchScenario, FromTheMenuThroughTwoBoardsAndAReward) {
    writeSetting("ALPHABET_HARD", 5);
    openFromMenu();
    EXPECT_EQ(label(), "LEVEL : 1");
    ASSERT_EQ(activeCards().size(), 6u);

    // A wrong pair first: both turn back, nothing is found.
    const std::vector<int> wrong = aWrongPair();
    std::size_t before = played();
    pressCard(wrong[0]);
    pressCard(wrong[1]);
    EXPECT_EQ(clipsSince(before), (std::vector<std::string>{"card_flip", "card_flip", "wrong_pair"}));
    ASSERT_TRUE(platform.runUntil([&] { return !handler(wrong[0]).busy() && !handler(wrong[1]).busy(); }, 2));
    EXPECT_EQ(board().pairsFound(), 0);
    EXPECT_FALSE(faceUp(wrong[0]));

    // The board to the end: stored level 2 in easy only, sparkles, and the next deal.
    finishBoard();
    EXPECT_TRUE(app::Config::isGameCompleted);
    EXPECT_EQ(setting("ALPHABET_EASY"), -1) << "stored with the sparkles, 0.2 s later";
    ASSERT_TRUE(platform.runUntil([&] { return engine.world().find("sparkles(Clone)") != nullptr; }, 1));
    EXPECT_EQ(setting("ALPHABET_EASY"), 2);
    EXPECT_EQ(setting("ALPHABET_HARD"), 5);
    ASSERT_TRUE(platform.runUntil([&] { return label() == "LEVEL : 2"; }, 3));
    settle();
    ASSERT_EQ(activeCards().size(), 6u);
    EXPECT_EQ(pairs().size(), 3u);
    for (int i : activeCards()) EXPECT_TRUE(pressable(i) && !faceUp(i)) << i;

    // Hard in the middle of a turn: the open card is forgotten, a hard board dealt.
    pressCard(aWrongPair()[0]);
    ASSERT_NE(board().openCard(), nullptr);
    tap("Btn_Hard");
    EXPECT_EQ(board().openCard(), nullptr);
    EXPECT_EQ(label(), "LEVEL : 5");
    settle();
    ASSERT_EQ(activeCards().size(), 8u);

    // The fifth level: the reward instead of the sparkles, the board back 10 s later.
    finishBoard();
    engine::GameObject& reward = obj("Reward");
    ASSERT_TRUE(reward.activeInHierarchy());
    const double shown = engine.clock().time;
    engine.world().createObject("Balloon", &reward);  // what the popping play spawns
    engine.world().createObject("Fruit", &reward);
    platform.runFor(1);
    EXPECT_EQ(engine.world().find("sparkles(Clone)"), nullptr);
    EXPECT_EQ(setting("ALPHABET_HARD"), 6);
    EXPECT_EQ(setting("ALPHABET_EASY"), 2);
    ASSERT_TRUE(platform.runUntil([&] { return !reward.activeSelf(); }, 10));
    EXPECT_NEAR(engine.clock().time - shown, 10, 2.0 / 60);
    platform.runFrames(1);
    EXPECT_TRUE(reward.children().empty()) << "what the reward spawned is gone";
    EXPECT_EQ(label(), "LEVEL : 6");
    settle();
    EXPECT_EQ(activeCards().size(), 8u);
    for (int i : activeCards()) EXPECT_TRUE(pressable(i) && !faceUp(i)) << i;
}

// The quit dialog holds every tap while it is open: a tap on its shade over any card, or
// on its "No" over a card, turns nothing; the board is as it was once the dialog is gone.
TEST_F(MatchScenario, AnOpenQuitDialogTurnsNoCardUnderItOrUnderItsButtons) {
    open();
    tap("Btn_Quit");
    engine::GameObject& dialog = obj("QuitDialog");
    ASSERT_TRUE(dialog.activeInHierarchy());
    const engine::Vec2 no = obj("Btn_No").GetComponent<engine::UIElement>()->screenRect().center();
    const engine::Vec3 underNo = engine::Camera::main()->screenToWorld({no.x, no.y, 0});
    engine::GameObject* cardUnderNo = systems.physics().raycastPoint(underNo.xy());
    ASSERT_TRUE(cardUnderNo && cardUnderNo->name().rfind("Card_", 0) == 0) << "a card lies under No";

    const std::size_t before = played();
    for (int i : activeCards()) {
        platform.pointerDown(toScreen(card(i).position()));
        platform.runFrames(1);
        platform.pointerUp();
        platform.runFrames(1);
    }
    EXPECT_TRUE(dialog.activeInHierarchy());
    tap("Btn_No");
    settle();
    EXPECT_FALSE(dialog.activeInHierarchy());
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{"button_click"}) << "no card turned, only No clicked";
    EXPECT_EQ(board().openCard(), nullptr);
    for (int i : activeCards()) EXPECT_TRUE(pressable(i) && !faceUp(i)) << i;
}

}  // namespace
