/*
 * Feeds hand-built SDL events to SdlInputTranslator and translateKey, checks the pointer and key
 * events that come out, and passes some of them on through apply and applyKey to see what an Input
 * then reports. The translator remembers its sizes, its mode and which fingers are down from one
 * call to the next, so the order of events within a test matters. SDL's positions come in with y
 * down and leave as drawable pixels with y up.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The position is in window points from the top left. A `which` of 0 stands for a real mouse;
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The number is arbitrary but must differ from SDL_MOUSE_TOUCHID, which marks touches SDL makes
// from the mouse and which the translator drops.
constexpr SDL_TouchID kScreen = 7;

// Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1, so the translator
// has to scale them by the size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = kScreen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct Translator : ::testing::Test {
    SdlInputTranslator t;
    // Window and drawable are the same size here, so one window point is one pixel and only y
    // changes, to 720 - y.
    void SetUp() override { t.setSizes(1280, 720, 1280, 720); }
};

// A point 20 below the top comes out at 720 - 20 = 700, and the bottom edge, 720, comes out at 0.
TEST_F(Translator, MouseModeTakesTheRealMouseInPixelsWithYUp) {
    auto down = t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, SdlPointerEvent::MouseDown);
    EXPECT_EQ(down->position, (Vec2{100, 700}));
    auto move = t.translate(mouseMotion(0, 720));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, SdlPointerEvent::MouseMove);
    EXPECT_EQ(move->position, (Vec2{0, 0}));
    auto up = t.translate(mouseButton(SDL_MOUSEBUTTONUP, 5, 5));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, SdlPointerEvent::MouseUp);
}

// SDL can report one touch both as a finger and as a mouse, and the reverse for a mouse. The
// copies give nothing in either mode, or a single press would count twice.
TEST_F(Translator, EmulatedCopiesAndOtherButtonsAreDropped) {
    for (bool touchMode : {false, true}) {
        t.setTouchMode(touchMode);
        EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)));
        EXPECT_FALSE(t.translate(mouseMotion(1, 1, SDL_TOUCH_MOUSEID)));
        EXPECT_FALSE(t.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    }
    // Back to mouse mode, so that the button alone is the reason the right click is dropped.
    t.setTouchMode(false);
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)));
}

// The finger that goes down first holds the button until it lifts, and other fingers give nothing
// meanwhile. Its position is 0.25 * 1280 = 320 and (1 - 0.25) * 720 = 540.
TEST_F(Translator, OnADesktopTheFirstFingerActsAsTheMouseButton) {
    auto down = t.translate(finger(SDL_FINGERDOWN, 11, 0.25f, 0.25f));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, SdlPointerEvent::MouseDown);
    EXPECT_EQ(down->position, (Vec2{320, 540}));
    EXPECT_FALSE(t.translate(finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f)));    // a second finger
    EXPECT_FALSE(t.translate(finger(SDL_FINGERMOTION, 12, 0.8f, 0.8f)));
    auto move = t.translate(finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, SdlPointerEvent::MouseMove);
    auto up = t.translate(finger(SDL_FINGERUP, 11, 0.5f, 0.5f));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, SdlPointerEvent::MouseUp);
    // Finger 12 never held the button, so its lifting must not give a second MouseUp.
    EXPECT_FALSE(t.translate(finger(SDL_FINGERUP, 12, 0.8f, 0.8f)));
    auto again = t.translate(finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f));  // the next touch is the button again
    ASSERT_TRUE(again);
    EXPECT_EQ(again->kind, SdlPointerEvent::MouseDown);
}

// SDL's finger ids can be large, so each finger gets the lowest free small id: 1000 becomes 0 and
// 2000 becomes 1. Once 1000 lifts, 3000 takes 0 while 2000 still holds 1.
TEST_F(Translator, TouchModeGivesFingersSmallIdsAndIgnoresTheMouse) {
    t.setTouchMode(true);
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)));
    auto a = t.translate(finger(SDL_FINGERDOWN, 1000, 0, 0));
    auto b = t.translate(finger(SDL_FINGERDOWN, 2000, 1, 1));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->kind, SdlPointerEvent::TouchDown);
    EXPECT_EQ(a->fingerId, 0);
    EXPECT_EQ(a->position, (Vec2{0, 720}));
    EXPECT_EQ(b->fingerId, 1);
    EXPECT_EQ(b->position, (Vec2{1280, 0}));
    auto upA = t.translate(finger(SDL_FINGERUP, 1000, 0, 0));
    ASSERT_TRUE(upA);
    EXPECT_EQ(upA->kind, SdlPointerEvent::TouchUp);
    EXPECT_EQ(upA->fingerId, 0);
    auto c = t.translate(finger(SDL_FINGERDOWN, 3000, 0.5f, 0.5f));  // reuses the free id
    ASSERT_TRUE(c);
    EXPECT_EQ(c->fingerId, 0);
    EXPECT_FALSE(t.translate(finger(SDL_FINGERMOTION, 4000, 0.5f, 0.5f)));  // never went down
}

// The flip and the scale both count: x is 320 * 2 = 640, and y is (360 - 90) * 2 = 540.
TEST_F(Translator, HighDpiPositionsAreDrawablePixels) {
    t.setSizes(640, 360, 1280, 720);  // a 2x screen
    auto down = t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 320, 90));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->position, (Vec2{640, 540}));
}

TEST(TranslatorIntoInput, ATouchReachesTheGameAsTheFirstTouch) {
    SdlInputTranslator t;
    t.setSizes(100, 100, 100, 100);
    // The translator and the Input each have their own touch setting, and both are switched on
    // here.
    t.setTouchMode(true);
    Input input;
    input.setTouchDevice(true);
    input.beginFrame();
    SdlInputTranslator::apply(*t.translate(finger(SDL_FINGERDOWN, 5, 0.1f, 0.2f)), input);
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_EQ(input.pointerPosition(), (Vec2{10, 80}));
    // A new frame before each event lets the press, the move and the release be seen one at a
    // time.
    input.beginFrame();
    SdlInputTranslator::apply(*t.translate(finger(SDL_FINGERMOTION, 5, 0.3f, 0.2f)), input);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    input.beginFrame();
    SdlInputTranslator::apply(*t.translate(finger(SDL_FINGERUP, 5, 0.3f, 0.2f)), input);
    EXPECT_TRUE(input.pointerReleasedThisFrame());
}

// Both events arrive after one beginFrame, as with a quick tap in a slow frame. The button ends up
// released, yet the press must still be reported. No sizes are set because no position is checked.
TEST(TranslatorIntoInput, APressAndReleaseInOneFrameAreBothSeen) {
    SdlInputTranslator t;
    Input input;
    input.beginFrame();
    SdlInputTranslator::apply(*t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)), input);
    SdlInputTranslator::apply(*t.translate(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)), input);
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    EXPECT_FALSE(input.mouseButtonHeld());
}

// The keyboard: typed text as SDL composed it (never with a control character), and the
// three editing keys; Backspace repeats while held, Enter and Escape do not.
TEST(KeyTranslation, TextAndEditingKeysOnly) {
    auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    };
    auto key = [](Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    const auto typed = translateKey(text("\u00eb"));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->kind, SdlKeyEvent::Text);
    EXPECT_EQ(typed->text, "\u00eb");
    // One control character rejects the whole text; the leading "a" is not passed on alone.
    EXPECT_FALSE(translateKey(text("a\x1b[2J"))) << "an escape sequence is not text";
    EXPECT_FALSE(translateKey(text("")));

    // An empty `key` means the event must translate to nothing.
    struct Case { SDL_Event event; std::optional<TextKey> key; };
    const Case cases[] = {
        {key(SDL_KEYDOWN, SDLK_BACKSPACE), TextKey::Backspace},
        {key(SDL_KEYDOWN, SDLK_BACKSPACE, 1), TextKey::Backspace},
        {key(SDL_KEYDOWN, SDLK_RETURN), TextKey::Enter},
        {key(SDL_KEYDOWN, SDLK_KP_ENTER), TextKey::Enter},
        {key(SDL_KEYDOWN, SDLK_RETURN, 1), std::nullopt},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), TextKey::Escape},
        {key(SDL_KEYDOWN, SDLK_ESCAPE, 1), std::nullopt},
        {key(SDL_KEYUP, SDLK_BACKSPACE), std::nullopt},
        {key(SDL_KEYDOWN, SDLK_a), std::nullopt},  // letters come as text
        {key(SDL_KEYDOWN, SDLK_F11), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto out = translateKey(c.event);
        EXPECT_EQ(out.has_value(), c.key.has_value()) << c.event.key.keysym.sym;
        // A mismatch is already reported above; this guard only keeps an empty optional from being
        // read.
        if (out && c.key) {
            EXPECT_EQ(out->kind, SdlKeyEvent::Key);
            EXPECT_EQ(out->key, *c.key);
        }
    }
    // Text and an editing key applied in the same frame must both be readable, neither replacing
    // the other.
    Input input;
    input.beginFrame();
    applyKey(*typed, input);
    applyKey(*translateKey(key(SDL_KEYDOWN, SDLK_ESCAPE)), input);
    EXPECT_EQ(input.typedText(), "\u00eb");
    EXPECT_TRUE(input.textKeyPressed(TextKey::Escape));
}

TEST(TouchDevice, ADesktopIsNotATouchDevice) {
    EXPECT_FALSE(platformIsTouchDevice());  // these tests run on Linux
}

}  // namespace
}  // namespace engine
