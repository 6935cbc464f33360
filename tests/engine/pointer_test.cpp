/*
 * Feeds presses, moves and releases to the headless platform, runs frames, and compares the
 * journal lines that the pressed behaviours write. The first fixture has only colliders in the
 * world; the second adds a canvas whose dialog can take the pointer before them. Both run once as
 * a mouse and once as a touch device. Events reach the objects only while a frame runs, so each
 * check follows a runFrames call.
 */
#include "engine/input/pointer_dispatch.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "engine_fixture.h"

using namespace testing_support;
using engine::BoxCollider2D;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Writes "<label>.down" / "<label>.up"; optionally switches its collider off when pressed,
// the way a card or a phonic picture does.
class Tappable : public engine::Behaviour {
public:
    explicit Tappable(std::string name, bool offWhenPressed = false)
        : label(std::move(name)), colliderOffWhenPressed(offWhenPressed) {}
    std::string label;
    bool colliderOffWhenPressed;
    void OnMouseDown() override {
        journal().add(label + ".down");
        // Needs a BoxCollider2D on its own object. Only that collider goes off; this behaviour
        // stays enabled and can still hear the release.
        if (colliderOffWhenPressed) GetComponent<BoxCollider2D>()->setEnabled(false);
    }
    void OnMouseUp() override { journal().add(label + ".up"); }
};

// Screen 1280 x 720, orthographic size 5: 72 pixels a world unit. The camera looks at
// (10, 0), so the centre of the screen is world (10, 0).
class PointerTest : public EngineTest, public testing::WithParamInterface<bool> {
protected:
    // The background stands at z 10 and the buttons at z 0, nearer to the camera at z -10, so a
    // button wins where they overlap. It covers x from -10 to 30 and y from -10 to 10, more than
    // the screen shows.
    PointerTest() {
        engine.input().setTouchDevice(GetParam());
        GameObject& cam = world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({10, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 5;
        button("bg", {10, 0, 10}, {40, 20});
    }
    GameObject& button(const std::string& name, Vec3 position, Vec2 size = {1, 1}, bool offWhenPressed = false) {
        GameObject& o = world().createObject(name);
        o.setPosition(position);
        o.AddComponent<BoxCollider2D>().size = size;
        o.AddComponent<Tappable>(name, offWhenPressed);
        return o;
    }
    // Screen y grows upwards here, as in the world: (11, 1) becomes (640 + 72, 360 + 72) = (712,
    // 432).
    static Vec2 screenOf(Vec2 world) { return {640 + (world.x - 10) * 72, 360 + world.y * 72}; }
    // Press and release get a frame each, so that a touch counts as well as a mouse click.
    void tap(Vec2 world) {
        platform.pointerDown(screenOf(world));
        platform.runFrames(1);
        platform.pointerUp();
        platform.runFrames(1);
    }
    std::vector<std::string>& lines() { return journal().lines; }

    // Must stay above the pointer dispatch, which is built from it: members are made in the order
    // they are declared.
    engine::Physics2D physics{engine};
    engine::PointerDispatch pointer{engine, physics};
};

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, PointerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Touch" : "Mouse"; });

TEST_P(PointerTest, PressAndReleaseReachEveryEnabledBehaviourOfTheObjectUnderThePointer) {
    // Three behaviours share one object and one collider. The enabled two hear the pointer in the
    // order they were added, the disabled one not at all.
    GameObject& b = button("b", {11, 1, 0});
    b.AddComponent<Tappable>("b2");
    b.AddComponent<Tappable>("b-off").setEnabled(false);

    platform.pointerDown(screenOf({11.2f, 0.8f}));
    platform.runFrames(1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"b.down", "b2.down"}));
    EXPECT_EQ(pointer.pressedObject().get(), &b);
    platform.runFrames(3);  // holding: the press is told once
    EXPECT_EQ(lines().size(), 2u);
    platform.pointerUp();
    platform.runFrames(1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"b.down", "b2.down", "b.up", "b2.up"}));
    EXPECT_FALSE(pointer.pressedObject());

    lines().clear();
    tap({14, 3});  // over the background only
    EXPECT_EQ(lines(), (std::vector<std::string>{"bg.down", "bg.up"}));
}

TEST_P(PointerTest, TheReleaseGoesToTheObjectThatTookThePressWhereverThePointerIs) {
    button("a", {8, 0, 0});
    button("b", {12, 0, 0});
    platform.pointerDown(screenOf({8, 0}));
    platform.runFrames(1);
    // The pointer is over b when it lifts, yet b hears neither a press nor a release: the object
    // is chosen once, at the press.
    platform.pointerMove(screenOf({12, 0}));
    platform.runFrames(1);
    platform.pointerUp();
    platform.runFrames(1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"a.down", "a.up"}));
}

TEST_P(PointerTest, AMissDoesNothingAndItsReleaseIsNotGivenToWhatIsUnderThePointer) {
    button("b", {12, 0, 0});
    // World x 40 lies beyond the background's edge at 30, so the press finds no collider at all.
    platform.pointerDown(screenOf({40, 0}));  // off the background
    platform.runFrames(1);
    platform.pointerMove(screenOf({12, 0}));
    platform.pointerUp();
    platform.runFrames(1);
    EXPECT_TRUE(lines().empty());
}

TEST_P(PointerTest, ACardThatSwitchesItsColliderOffWhenPressedLetsTheNextPressThrough) {
    button("card", {10, 0, 0}, {1, 1}, true);
    // card.up still comes although the collider went off at the press: the release goes to the
    // remembered object without a new search. The second tap then falls through to the background.
    tap({10, 0});
    tap({10, 0});
    EXPECT_EQ(lines(), (std::vector<std::string>{"card.down", "card.up", "bg.down", "bg.up"}));
}

TEST_P(PointerTest, AnObjectDeactivatedWhileHeldHearsNoRelease) {
    GameObject& b = button("b", {10, 0, 0});
    platform.pointerDown(screenOf({10, 0}));
    platform.runFrames(1);
    // Switched off between press and release; the release is dropped, and the background under it
    // does not get it either.
    b.SetActive(false);
    platform.pointerUp();
    platform.runFrames(1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"b.down"}));
}

TEST_P(PointerTest, WithoutAMainCameraNothingIsPressed) {
    // The background lies under this point and would take the tap, so an empty journal is due to
    // the camera alone.
    world().findWithTag("MainCamera")->SetActive(false);
    tap({10, 0});
    EXPECT_TRUE(lines().empty());
}

// A dialog over the world: a shade over the whole screen that takes every hit, a panel,
// a button that closes the dialog, and a label that takes none. The interface pass runs
// before the colliders' in every frame.
class Closer : public engine::Behaviour {
public:
    engine::ObjectHandle dialog;
    void Close() {
        journal().add("close");
        dialog.get()->SetActive(false);
    }
};

class PointerUnderInterfaceTest : public PointerTest {
protected:
    PointerUnderInterfaceTest() {
        GameObject& canvasObject = world().createObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        dialog = &element(canvasObject, "Dialog", {0, 0}, {4000, 4000});
        dialog->AddComponent<engine::Image>().color = {0, 0, 0, 0.45f};
        GameObject& no = element(*dialog, "Btn_No", {200, 0}, {100, 50});
        no.AddComponent<engine::Image>();
        closeButton = &no;
        auto& closer = world().createObject("closer").AddComponent<Closer>();
        // Closer reaches the dialog through a handle, and the button likewise calls Closer through
        // one, instead of through plain pointers.
        closer.dialog = dialog->handle();
        no.AddComponent<engine::Button>().onClick.add(closer.handleAs<Closer>(), &Closer::Close);
        label = &element(canvasObject, "Label", {-200, 0}, {200, 80});
        label->AddComponent<engine::Text>().raycastTarget = false;
        // The dialog starts closed, so a test that needs it must open it; until then taps reach
        // the card.
        dialog->SetActive(false);
        // At 72 pixels a unit, 20 by 10 is 1440 by 720 pixels: the card covers the whole screen,
        // and any tap the interface lets through shows up as a card line.
        button("card", {10, 0, 0}, {20, 10});  // a card under all of it
    }
    GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObject& o = world().createObject(name, &parent);
        auto& e = o.AddComponent<engine::UIElement>();
        e.sizeDelta = size;
        e.setAnchoredPosition(position);
        return o;
    }
    static Vec2 centreOf(GameObject& o) { return o.GetComponent<engine::UIElement>()->screenRect().center(); }
    void tapAt(Vec2 screen, bool sameFrame = false) {
        platform.pointerDown(screen);
        if (!sameFrame) platform.runFrames(1);
        platform.pointerUp();
        platform.runFrames(1);
    }

    // Made after the base fixture's pointer dispatch, yet its pass runs first: the order in a
    // frame does not follow the order of creation.
    engine::UISystem ui{engine};
    GameObject* dialog = nullptr;
    GameObject* label = nullptr;
    GameObject* closeButton = nullptr;
};

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, PointerUnderInterfaceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Touch" : "Mouse"; });

TEST_P(PointerUnderInterfaceTest, AnOpenDialogHoldsEveryTapAndItsButtonsPressNothingUnderThem) {
    // Opened for one frame to read where the button and the shade lie, then closed again for the
    // first tap.
    dialog->SetActive(true);
    platform.runFrames(1);
    const Vec2 onButton = centreOf(*closeButton), onShade = centreOf(*dialog) + Vec2{-300, 150};
    dialog->SetActive(false);
    tapAt(onButton);  // closed: the card is pressed where the button stands when open
    EXPECT_EQ(lines(), (std::vector<std::string>{"card.down", "card.up"}));

    // (A touch begun and lifted within one frame is seen by neither pass: mouse only.)
    for (bool sameFrame : {false, true}) {
        if (sameFrame && GetParam()) continue;
        SCOPED_TRACE(sameFrame ? "press and release in one frame" : "over two frames");
        // Opened anew each round, because the button closed it in the round before.
        dialog->SetActive(true);
        lines().clear();
        tapAt(onShade);                // the shade, away from its button
        tapAt(onButton, sameFrame);    // the button closes it in its release frame
        // A single line proves two things: the shade swallowed its tap, and closing the dialog on
        // release did not hand that same release to the card beneath.
        EXPECT_EQ(lines(), (std::vector<std::string>{"close"}));
        EXPECT_FALSE(dialog->activeSelf());
    }
    lines().clear();
    tapAt(onButton);  // closed again: the card is back in reach
    EXPECT_EQ(lines(), (std::vector<std::string>{"card.down", "card.up"}));
}

TEST_P(PointerUnderInterfaceTest, AGraphicThatTakesNoHitsLetsThePressThrough) {
    tapAt(centreOf(*label));
    EXPECT_EQ(lines(), (std::vector<std::string>{"card.down", "card.up"}));
}

}  // namespace
