/*
 * Drives engine::Input directly, with no engine or platform around it, by calling beginFrame and
 * then feeding events by hand. beginFrame is the only clock here: presses, releases and typed text
 * show from their event until a later beginFrame drops them, while the wanted flag carries over.
 * The checks therefore depend on which side of a beginFrame they stand, and moving that call
 * changes what is tested.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

using engine::TouchPhase;

TEST(Input, TouchPhasesFollowTheFramesAndAQuickTapStillBegins) {
    engine::Input in;
    in.setTouchDevice(true);
    in.beginFrame();
    in.touchBegan(0, {10, 20});
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.pointerPressedThisFrame());
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.touchMoved(0, {12, 20});
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    in.beginFrame();
    in.touchEnded(0, {12, 22});
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);

    // Both edges arrive in one frame, so the release is held back until the next beginFrame; a
    // caller that polls once a frame then sees the press and the release apart.
    in.touchBegan(1, {5, 5});  // began and lifted within one frame
    in.touchEnded(1, {5, 5});
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_FALSE(in.pointerReleasedThisFrame());
    in.beginFrame();
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);

    in.touchBegan(2, {1, 1});
    in.beginFrame();
    in.touchCancelled(2);
    EXPECT_FALSE(in.pointerReleasedThisFrame()) << "a cancelled touch is not an ended one";
}

TEST(Input, MouseEdgesLastOneFrame) {
    engine::Input in;
    in.beginFrame();
    in.mouseButton(true, {3, 4});
    EXPECT_TRUE(in.mouseButtonDown());
    EXPECT_TRUE(in.mouseButtonHeld());
    EXPECT_EQ(in.pointerPosition(), (engine::Vec2{3, 4}));
    in.beginFrame();
    EXPECT_FALSE(in.mouseButtonDown());
    in.mouseButton(false, {6, 4});
    EXPECT_TRUE(in.mouseButtonUp());
    in.beginFrame();
    EXPECT_FALSE(in.mouseButtonUp());
}

TEST(Input, TypedTextAndEditingKeysLastOneFrame) {
    engine::Input in;
    in.beginFrame();
    in.textTyped("Zo");
    in.textTyped("\u00eb");
    in.textKeyDown(engine::TextKey::Backspace);
    in.textTyped("a");
    ASSERT_EQ(in.typing().size(), 3u) << "text, the key, text: in the order they came";
    EXPECT_EQ(in.typing()[0].text, "Zo\u00eb") << "text that follows text is one piece";
    EXPECT_TRUE(in.typing()[1].isKey());
    EXPECT_EQ(in.typing()[1].key, engine::TextKey::Backspace);
    EXPECT_EQ(in.typing()[2].text, "a");
    EXPECT_EQ(in.typedText(), "Zo\u00eba");
    EXPECT_TRUE(in.textKeyPressed(engine::TextKey::Backspace));
    EXPECT_FALSE(in.textKeyPressed(engine::TextKey::Enter));
    EXPECT_FALSE(in.textKeyPressed(engine::TextKey::Escape));
    // Set before beginFrame on purpose: it has to outlive the call that empties the typed text and
    // keys.
    in.setTextWanted(true);
    in.beginFrame();
    EXPECT_TRUE(in.typing().empty());
    EXPECT_FALSE(in.textKeyPressed(engine::TextKey::Backspace));
    EXPECT_TRUE(in.textWanted()) << "wanted until whoever shows the field says otherwise";
}
