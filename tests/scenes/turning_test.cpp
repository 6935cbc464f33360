// A device turned while a child plays: the scene takes the arrangement of its new shape
// at once and keeps its state. The letter and its dots stay where they are in the world
// (scripts rely on them), the strokes done stay done, the pictures move with their cards
// and labels to the places of the new shape; a turned card stays turned; an open dialog
// stays open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphics.h"
#include "engine/ui/screen_bounds.h"
#include "phonics/phonic_image.h"
#include "tests/support/real_game.h"

namespace {

class Turning : public RealGame<> {
protected:
    void start(int width, int height) {
        platform.setScreenSize(width, height);
        engine.startAt(0);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
        platform.runFrames(1);
    }
    void turn(int width, int height) {
        platform.setScreenSize(width, height);
        platform.runFrames(2);
    }
    engine::GameObject& the(const std::string& name) {
        engine::GameObject* o = engine.world().find(name);
        if (!o) throw std::runtime_error("no active " + name);
        return *o;
    }
    // A card turned half round shows its face.
    static bool faceUp(const engine::GameObject& card) { return std::fabs(std::fabs(card.eulerAngles().y) - 180) < 1; }
    // Each shown picture stands on its card, the card at one of the controller's slots,
    // and the card's labels at the same slot.
    void expectPicturesOnTheirSlots() {
        tracing::GameController& gc = *controller();
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE("picture " + std::to_string(i));
            auto& image = *the("Phonic_" + std::to_string(i)).GetComponent<phonics::PhonicImage>();
            engine::GameObject* cardObject = image.Card.get();
            ASSERT_NE(cardObject, nullptr);
            const engine::Vec3 card = cardObject->position();
            int slot = -1;
            for (int s = 0; s < 4; ++s)
                if (engine::Vec3::distance(card, gc.CardposList[static_cast<std::size_t>(s)]) < 1e-3f) slot = s;
            ASSERT_GE(slot, 0) << "card at " << card.x << ", " << card.y;
            const auto at = static_cast<std::size_t>(slot);
            EXPECT_LT(engine::Vec3::distance(image.gameObject().position(), gc.posList[at]), 1e-3f);
            auto offBy = [](const engine::ObjectHandle& label, engine::Vec3 want) {
                engine::GameObject* o = label.get();
                auto* element = o ? o->GetComponent<engine::UIElement>() : nullptr;
                if (!element) return 1e9f;
                const engine::Vec2 got = element->anchoredPosition();
                return std::hypot(got.x - want.x, got.y - want.y);
            };
            EXPECT_LT(offBy(image.Txt_Letter, gc.TxtLettrtposList[at]), 1e-3f);
            EXPECT_LT(offBy(image.Txt_PhonicName, gc.PhonicTetxposList[at]), 1e-3f);
        }
    }
};

TEST_F(Turning, ATracingSceneTurnedUprightAndBackKeepsTheLetterItsDotsAndTheStrokesDone) {
    start(844, 390);
    tap("Btn_Upper");
    ASSERT_TRUE(waitForDots());
    platform.runFor(2);
    tracing::GameController& gc = *controller();
    const engine::Vec3 cardBefore = the("Card_1").position();
    traceStroke(gc.currentDotPositions);
    ASSERT_EQ(gc.currentStrokeIndex, 1);
    platform.runFor(1);
    auto dotPlaces = [&] {
        std::vector<engine::Vec3> at;
        for (const engine::ObjectHandle& d : gc.dotsList)
            if (engine::GameObject* o = d.get()) at.push_back(o->position());
        return at;
    };
    const std::vector<engine::Vec3> dots = dotPlaces();
    const engine::Vec3 letter = the("Letter").position();
    const std::size_t strokes = gc.strokesList.size();
    ASSERT_FALSE(dots.empty());

    turn(390, 844);
    EXPECT_EQ(engine.activeSceneName(), "Upper");
    EXPECT_EQ(gc.currentLetterIndex, 0);
    EXPECT_EQ(gc.currentStrokeIndex, 1);
    EXPECT_EQ(gc.strokesList.size(), strokes);
    EXPECT_EQ(dotPlaces(), dots);
    EXPECT_EQ(the("Letter").position(), letter);
    // Upright the letter takes the upper part of the window and the cards come below it.
    const auto letterBox = engine::screenBounds(the("Letter"));
    ASSERT_TRUE(letterBox.has_value());
    EXPECT_GE(letterBox->h, 0.35f * 844);
    EXPECT_LT(letterBox->y + letterBox->h / 2, 844 / 2.0f);
    EXPECT_NE(the("Card_1").position(), cardBefore);
    for (int i = 1; i <= 4; ++i) {
        const auto card = engine::screenBounds(the("Card_" + std::to_string(i)));
        ASSERT_TRUE(card.has_value());
        EXPECT_GE(card->y, letterBox->y + letterBox->h * 0.9f) << "card " << i << " below the letter";
    }
    expectPicturesOnTheirSlots();

    // The rest of the letter is traced upright, through the same world coordinates.
    traceStroke(gc.currentDotPositions);
    EXPECT_EQ(gc.currentStrokeIndex, 2);

    turn(844, 390);
    EXPECT_EQ(the("Card_1").position(), cardBefore);
    expectPicturesOnTheirSlots();
    EXPECT_EQ(gc.currentStrokeIndex, 2);
}

TEST_F(Turning, AMatchTurnedOnItsSideKeepsItsBoardAndTheTurnedCard) {
    start(390, 844);
    tap("Btn_AlphabetsModule");
    platform.runFor(2.5f);
    ASSERT_EQ(engine.activeSceneName(), "AlphabetsModule");
    // Upright the mode buttons stand in a row along the bottom.
    const auto easy = engine::screenBounds(the("Btn_Easy")), hard = engine::screenBounds(the("Btn_Hard"));
    ASSERT_TRUE(easy && hard);
    EXPECT_LT(easy->right(), hard->x);
    EXPECT_GT(easy->y, 844 * 0.8f);

    std::vector<std::string> tags;
    for (int i = 1; i <= 6; ++i) tags.push_back(the("Card_" + std::to_string(i)).tag());
    const auto first = engine::screenBounds(the("Card_1"));
    ASSERT_TRUE(first.has_value());
    platform.pointerDown({first->x + first->w / 2, 844 - (first->y + first->h / 2)});  // the pointer's y is up
    platform.runFrames(1);
    platform.pointerUp();
    platform.runFor(0.8f);
    ASSERT_TRUE(faceUp(the("Card_1")));

    turn(844, 390);
    platform.runFor(0.5f);
    EXPECT_TRUE(faceUp(the("Card_1")));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(the("Card_" + std::to_string(i)).tag(), tags[static_cast<std::size_t>(i - 1)]);
    // On its side the mode buttons stand in a column on the left, the selected one slid out.
    const auto easySide = engine::screenBounds(the("Btn_Easy")), mediumSide = engine::screenBounds(the("Btn_Medium"));
    ASSERT_TRUE(easySide && mediumSide);
    EXPECT_LT(easySide->bottom(), mediumSide->y);
    EXPECT_GT(easySide->x, mediumSide->x);
    EXPECT_LT(easySide->right(), 844 * 0.3f);
}

TEST_F(Turning, AnOpenQuitDialogStaysOpenAndGrowsWhenTheMenuIsTurnedUpright) {
    start(844, 390);
    tap("Btn_Quit");
    ASSERT_NE(engine.world().find("ExitScreen"), nullptr);
    turn(390, 844);
    ASSERT_NE(engine.world().find("ExitScreen"), nullptr);
    const auto yes = engine::screenBounds(the("Btn_Yes"));
    ASSERT_TRUE(yes.has_value());
    EXPECT_GE(std::min(yes->w, yes->h), 48);
    tap("Btn_No");
    EXPECT_EQ(engine.world().find("ExitScreen"), nullptr);
}

}  // namespace
