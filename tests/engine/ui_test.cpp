/*
 * Tests the UI end to end: elements are built under a canvas, then their pixel rectangles, the
 * draw list or the effects of simulated pointer input are compared with worked values. Layout
 * follows anchors, pivot and scale at the current screen size, and painting and hit testing build
 * on those same rectangles. Pointer tests press, move and release through the platform and run a
 * frame after each step so that the UI can react. Results are read back from a recording
 * component, from a journal of event names or from the painted items. Screen y runs upwards in all
 * the expected values.
 */
#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"
#include "engine_fixture.h"

using namespace testing_support;
using engine::Canvas;
using engine::DrawItem;
using engine::DrawList;
using engine::GameObject;
using engine::PointerEvent;
using engine::Rect;
using engine::UIElement;
using engine::Vec2;
using engine::Vec3;

namespace {

// Operations a button can be bound to.
class Menu : public engine::Behaviour {
public:
    // One entry per call, in call order and with the argument in the text, so a single comparison
    // checks which operations ran, how often, in what order and with what values. Step(-1), for
    // example, leaves "Step -1".
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void Load(std::string scene) { calls.push_back("Load " + scene); }
    void Step(int dir) { calls.push_back("Step " + std::to_string(dir)); }
};

// Shared scene for the tests: a tagged camera and one canvas, with helpers to add elements, tap
// and paint. The members are public because the captureless lambdas in the button cases reach them
// through a plain UITest reference. The inherited member engine and the namespace engine can be
// used side by side, since a name before :: is never looked up as a variable.
class UITest : public EngineTest {
public:
    // ui is built from the base fixture's engine, which exists by then because bases are
    // constructed before members. The canvas keeps its default mode, which the layout tests rely
    // on to follow the camera.
    UITest() : ui(engine) {
        auto& cam = world().createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        canvasObject = &world().createObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // With the default anchors, position runs from the parent's centre to the element's centre, in
    // canvas units. Size is added to the span between the anchors: it is the full size when both
    // anchors are the same point, but a difference from the parent when they are apart, so it may
    // be negative. The object becomes the last child of its parent, which puts it on top of its
    // earlier siblings.
    UIElement& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                       Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        auto& o = world().createObject(name, &parent);
        auto& e = o.AddComponent<UIElement>();
        e.anchorMin = anchorMin;
        e.anchorMax = anchorMax;
        e.pivot = pivot;
        e.sizeDelta = size;
        e.setAnchoredPosition(position);
        return e;
    }
    // A tappable button with an image, bound to Menu::Open.
    engine::Button& button(GameObject& parent, const std::string& name, Vec2 position) {
        // At 1280x720 the scale is 1.6, so these 100 x 60 units cover 160 x 96 px. The image added
        // next is what a tap hits; a button whose image is disabled does not click.
        auto& e = element(parent, name, position, {100, 60});
        e.gameObject().AddComponent<engine::Image>();
        auto& b = e.gameObject().AddComponent<engine::Button>();
        b.onClick.add(menu().handleAs<Menu>(), &Menu::Open);
        return b;
    }
    // Creates the recorder on first use and shares it for the rest of the test, so loops must
    // clear its calls between passes. The pointer is kept even after the object is destroyed, so a
    // test that destroys it must not call this again.
    Menu& menu() {
        if (!menu_) menu_ = &world().createObject("menu").AddComponent<Menu>();
        return *menu_;
    }
    static Vec2 centre(const UIElement& e) { return e.screenRect().center(); }
    // The frame between press and release gives the UI a frame with the pointer held down; the
    // second frame delivers the release and the click. Takes screen pixels, as centre() returns
    // them.
    void tap(Vec2 at) {
        platform.pointerDown(at);
        platform.runFrames(1);
        platform.pointerUp();
        platform.runFrames(1);
    }
    // Paints straight into a fresh list without running a frame, so the result shows the scene
    // exactly as the test has just arranged it.
    DrawList paint() {
        DrawList list;
        ui.paint(engine, list);
        return list;
    }

    engine::UISystem ui;
    engine::Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    Menu* menu_ = nullptr;
};

// Compares edges within a thousandth of a pixel, because scales such as 1.6 have no exact float
// value. The label tells apart the passes of a loop when one of them fails.
void expectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.min.x, want.min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, want.min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, want.max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, want.max.y, 1e-3f) << what;
}

// ---- layout

TEST_F(UITest, AnchorsHoldTheirCornersAndEdgesAtBothAspectRatios) {
    // 720 px for a view 10 world units high: 1.6 px per canvas unit, 450 units high.
    auto& centred = element(*canvasObject, "centred", {-283, 154}, {100, 50});
    // Anchor and pivot are both the top left corner, so the offset of (10, -10) units is 16 px in
    // from each edge: left 16, top 720 - 16 = 704. The size is 128 x 64 px at either width.
    auto& corner = element(*canvasObject, "corner", {10, -10}, {80, 40}, {0, 1}, {0, 1}, {0, 1});
    // The anchors span the whole canvas, so a size of -20 means 20 units less than the canvas, or
    // 10 units (16 px) free on each side.
    auto& stretched = element(*canvasObject, "stretched", {0, 0}, {-20, -20}, {0, 0}, {1, 1});
    auto& rightEdge = element(stretched.gameObject(), "rightEdge", {-5, 0}, {50, 50}, {1, 0.5f}, {1, 0.5f}, {1, 0.5f});
    struct Case { int width; float centreX; };
    for (Case c : {Case{1280, 640}, Case{960, 480}}) {
        platform.setScreenSize(c.width, 720);
        const std::string at = std::to_string(c.width) + "x720";
        // -283 * 1.6 = -452.8 px from the middle and 360 + 154 * 1.6 = 606.4 px up, with half
        // sizes of 80 and 40 px. Only the middle moves when the width changes, as the height fixes
        // the scale.
        expectRect(centred.screenRect(), {{c.centreX - 452.8f - 80, 566.4f}, {c.centreX - 452.8f + 80, 646.4f}}, "centred " + at);
        expectRect(corner.screenRect(), {{16, 640}, {144, 704}}, "corner " + at);
        expectRect(stretched.screenRect(), {{16, 16}, {static_cast<float>(c.width) - 16, 704}}, "stretched " + at);
        const float right = static_cast<float>(c.width) - 16 - 8;  // 5 units in from the parent's right edge
        expectRect(rightEdge.screenRect(), {{right - 80, 320}, {right, 400}}, "rightEdge " + at);
    }
}

TEST_F(UITest, CameraCanvasHas45UnitsPerWorldUnitAtAnySizeWhileOverlayFollowsTheScreen) {
    // The offset is written as world units times 45, so the probe should land on the world point
    // (3, -2) and be one world unit in size.
    auto& probe = element(*canvasObject, "probe", {45 * 3.0f, 45 * -2.0f}, {45, 45});
    struct Case { int width, height; float orthographicSize; };
    for (Case c : {Case{1280, 720, 5}, Case{1024, 768, 5}, Case{2400, 1080, 5}, Case{1280, 720, 6.5f}}) {
        platform.setScreenSize(c.width, c.height);
        camera->orthographicSize = c.orthographicSize;
        const Vec3 want = camera->worldToScreen({3, -2, 0});
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(centre(probe).x, want.x, 1e-2f) << at;
        EXPECT_NEAR(centre(probe).y, want.y, 1e-2f) << at;
        // The orthographic size is half the visible height. 720 px at size 5 gives 72 px per world
        // unit, and at 6.5 about 55.4, so the probe must shrink with the zoom.
        const float pixelsPerWorldUnit = static_cast<float>(c.height) / (2 * c.orthographicSize);
        EXPECT_NEAR(probe.screenRect().size().y, pixelsPerWorldUnit, 1e-2f) << at;
    }
    // The loop leaves a 720 px high screen and a camera size of 6.5. The probe must now measure
    // 1.6 * 45 = 72 px, not the 55.4 px that the camera would give.
    canvas->mode = Canvas::Mode::Overlay;  // the same 450 units high, whatever the camera
    EXPECT_NEAR(canvas->size().y, 450, 1e-3f);
    EXPECT_NEAR(probe.screenRect().size().y, 720.0f / 450 * 45, 1e-2f);
}

TEST_F(UITest, PhonicLabelsSitOnTheirOwnCardsOnWideAndSquarerScreens) {
    // Cards are 512 px pictures (100 px per unit) at scale 0.75: 3.84 world units square.
    struct Slot { Vec3 card; Vec2 letter, name; };
    const Slot slots[] = {{{-5.33f, 2.33f, 0}, {-283, 154}, {-250, 66}},
                          {{-5.33f, -1.78f, 0}, {-283, -46}, {-250, -135}},
                          {{5.33f, 2.33f, 0}, {229, 154}, {262, 66}},
                          {{5.33f, -1.78f, 0}, {229, -46}, {262, -135}}};
    const float half = 5.12f * 0.75f / 2;
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2400, 1080}}) {
        platform.setScreenSize(w, h);
        for (int s = 0; s < 4; ++s) {
            for (Vec2 label : {slots[s].letter, slots[s].name}) {
                auto& e = element(*canvasObject, "label", label, {120, 40});
                const Vec3 world = camera->screenToWorld({centre(e).x, centre(e).y, 0});
                for (int other = 0; other < 4; ++other) {
                    const Vec3 card = slots[other].card;
                    // Half a card is 1.92 units. The first letter is at (-283, 154) / 45, about
                    // (-6.29, 3.42), which is 0.96 and 1.09 from its card's centre and so inside.
                    // Card rows are 4.11 units apart and cards 3.84 high, so they do not overlap
                    // and a label can match one card at most.
                    const bool inside = std::fabs(world.x - card.x) < half && std::fabs(world.y - card.y) < half;
                    EXPECT_EQ(inside, other == s) << "slot " << s << " label vs card " << other << " at " << w << "x" << h;
                }
            }
        }
    }
}

TEST_F(UITest, ScaleShrinksAnElementAndItsChildrenAboutItsPivot) {
    auto& panel = element(*canvasObject, "panel", {100, 0}, {200, 100});
    auto& child = element(panel.gameObject(), "child", {50, 0}, {20, 20});
    panel.gameObject().setLocalScale({0.5f, 0.5f, 1});
    // The panel's pivot stays at canvas (100, 0) = screen (800, 360).
    expectRect(panel.screenRect(), {{800 - 80, 360 - 40}, {800 + 80, 360 + 40}}, "panel");
    // The child inherits the panel's scale in both offset and size: 50 * 1.6 * 0.5 = 40 px to the
    // right of the pivot, and 20 * 1.6 * 0.5 = 16 px across.
    expectRect(child.screenRect(), {{800 + 40 - 8, 360 - 8}, {800 + 40 + 8, 360 + 8}}, "child");
    panel.gameObject().setLocalScale({0, 0, 1});
    EXPECT_TRUE(panel.screenRect().empty());
}

TEST_F(UITest, AMoveOfTheLocalPositionFromOutsideBecomesTheAnchoredPosition) {
    // A tween moves UI objects by their local position; the anchor must hold afterwards.
    auto& corner = element(*canvasObject, "corner", {10, -10}, {80, 40}, {0, 1}, {0, 1}, {0, 1});
    platform.runFrames(1);
    Vec3 p = corner.gameObject().localPosition();
    // Local positions are in canvas units too, so 30 more here must turn the anchored x of 10 into
    // 40.
    corner.gameObject().setLocalPosition({p.x + 30, p.y, p.z});
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{40, -10}));
    platform.runFrames(1);
    platform.setScreenSize(960, 720);  // narrower: the canvas's left edge moves in
    // The canvas narrows from 800 to 600 units, which moves its left edge from -400 to -300 about
    // the centre. Keeping the old local x of -360 would put the element off the screen; keeping
    // the anchor gives 40 * 1.6 = 64 px.
    expectRect(corner.screenRect(), {{64, 640}, {192, 704}}, "still 40 units from the left edge");
}

// ---- painting

TEST_F(UITest, PaintsImagesAsScreenQuadsAndLabelsAsTextWithColourRunsInHierarchyOrder) {
    // The draw item is later compared by the address of this sprite, so it has to live as long as
    // the list does.
    engine::Sprite picture{.name = "card", .key = "card", .width = 200, .height = 100};
    auto& back = element(*canvasObject, "back", {0, 0}, {100, 100});
    auto& image = back.gameObject().AddComponent<engine::Image>();
    image.sprite = &picture;
    image.color = {1, 1, 1, 0.5f};
    image.preserveAspect = true;
    auto& label = element(back.gameObject(), "name", {0, -20}, {100, 30});
    label.gameObject().setLocalScale({0.7f, 0.7f, 1});
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.text = "<color=#ff0000ff>E</color>gg plant";
    text.fontSize = 20;
    text.alignment = engine::TextAnchor::UpperLeft;
    auto& front = element(*canvasObject, "front", {0, 0}, {10, 10});
    front.gameObject().AddComponent<engine::Image>();
    auto& hidden = element(*canvasObject, "hidden", {0, 0}, {10, 10});
    hidden.gameObject().AddComponent<engine::Image>();
    hidden.gameObject().SetActive(false);
    auto& shrunk = element(*canvasObject, "shrunk", {0, 0}, {10, 10});
    shrunk.gameObject().AddComponent<engine::Text>().text = "x";
    // Neither the inactive object nor one scaled to zero may leave an item in the list, which is
    // why five elements yield three items.
    shrunk.gameObject().setLocalScale({0, 0, 0});

    const DrawList list = paint();
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].sourcePath(), "Canvas/back");
    EXPECT_EQ(list.items[1].sourcePath(), "Canvas/back/name");
    EXPECT_EQ(list.items[2].sourcePath(), "Canvas/front");

    const DrawItem& quad = list.items[0];
    EXPECT_EQ(quad.kind, DrawItem::Kind::Quad) << "an image is always an upright rectangle";
    EXPECT_EQ(quad.space, engine::DrawSpace::Screen);
    EXPECT_EQ(quad.sprite, &picture);
    ASSERT_EQ(quad.vertices.size(), 6u);
    // 100 x 100 units is 160 x 160 px; a 2:1 picture keeps its shape: 160 x 80, centred.
    EXPECT_EQ(quad.vertices[0].position, (Vec2{560, 320}));
    // Vertex 0 is the bottom left corner and has v = 1, while the top right has v = 0: texture v
    // runs down although screen y runs up. Swapping them would draw pictures upside down.
    EXPECT_EQ(quad.vertices[0].uv, (Vec2{0, 1}));
    EXPECT_EQ(quad.vertices[2].position, (Vec2{720, 400}));
    EXPECT_EQ(quad.vertices[2].uv, (Vec2{1, 0}));
    EXPECT_EQ(quad.vertices[4].color, (engine::Color{1, 1, 1, 0.5f}));

    const DrawItem& words = list.items[1];
    EXPECT_EQ(words.kind, DrawItem::Kind::Text);
    EXPECT_EQ(words.space, engine::DrawSpace::Screen);
    ASSERT_EQ(words.runs.size(), 2u);
    EXPECT_EQ(words.runs[0].text, "E");
    EXPECT_EQ(words.runs[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(words.runs[1].text, "gg plant");
    EXPECT_EQ(words.runs[1].color, engine::Color::black());
    // Font size follows both the canvas scale and the object's own scale: 20 * 1.6 * 0.7 = 22.4
    // px.
    EXPECT_NEAR(words.fontSize, 20 * 1.6f * 0.7f, 1e-3f);
    EXPECT_NEAR(words.boxMin.x, 640 - 50 * 1.6f * 0.7f, 1e-3f);
    // The label's own scale shrinks its box but not its offset from the parent. The centre is 360
    // - 32 = 328, and half the height is 15 * 1.6 * 0.7 = 16.8, so the top is at 344.8.
    EXPECT_NEAR(words.boxMax.y, 360 - 20 * 1.6f + 15 * 1.6f * 0.7f, 1e-3f);
    EXPECT_EQ(words.align, DrawItem::Align::Left);
    EXPECT_EQ(words.valign, DrawItem::VAlign::Top);
}

TEST_F(UITest, CanvasesPaintInSortingOrder) {
    auto& top = world().createObject("Top");
    // This canvas gets its element before the other one does, yet must paint last, because the
    // sorting order ranks whole canvases.
    top.AddComponent<Canvas>().sortingOrder = 5;
    element(top, "over", {0, 0}, {10, 10}).gameObject().AddComponent<engine::Image>();
    element(*canvasObject, "under", {0, 0}, {10, 10}).gameObject().AddComponent<engine::Image>();
    const DrawList list = paint();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].sourcePath(), "Canvas/under");
    EXPECT_EQ(list.items[1].sourcePath(), "Top/over");
}

// ---- pointer

TEST_F(UITest, AButtonClicksThroughTheMouseAndThroughTouch) {
    for (bool touch : {false, true}) {
        engine.input().setTouchDevice(touch);
        menu().calls.clear();
        auto& b = button(*canvasObject, touch ? "touchButton" : "mouseButton", {0, 0});
        const Vec2 at = centre(*b.GetComponent<UIElement>());
        platform.pointerDown(at);
        platform.runFrames(1);
        EXPECT_TRUE(menu().calls.empty()) << "a click waits for the release";
        platform.pointerUp();
        platform.runFrames(1);
        EXPECT_EQ(menu().calls, (std::vector<std::string>{"Open"})) << (touch ? "touch" : "mouse");
        // The button reaches 80 px to each side of its centre, so 100 px is 20 px past its edge
        // and the call count must stay at 1.
        tap({at.x + 100, at.y});  // beside it
        EXPECT_EQ(menu().calls.size(), 1u);
        // The next pass puts its button in the same place, so this one is taken out of the way
        // first.
        b.gameObject().SetActive(false);
    }
}

TEST_F(UITest, ButtonsCallOperationsWithTheirOneArgument) {
    auto& b = button(*canvasObject, "b", {0, 0});
    // Drops the Open call that the helper bound; otherwise it would show up ahead of the two
    // expected entries.
    b.onClick.clear();
    b.onClick.add(menu().handleAs<Menu>(), &Menu::Load, std::string("menu"));
    b.onClick.add(menu().handleAs<Menu>(), &Menu::Step, -1);
    auto& panel = world().createObject("panel");
    // A listener can also target a game object itself through its handle. The argument is fixed
    // when the listener is added, and the three listeners all run on the one tap.
    b.onClick.add(panel.handle(), &GameObject::SetActive, false);
    tap(centre(*b.GetComponent<UIElement>()));
    EXPECT_EQ(menu().calls, (std::vector<std::string>{"Load menu", "Step -1"}));
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(UITest, AClonedButtonCallsItsOwnCopyAndALostTargetIsSkipped) {
    auto& templ = element(*canvasObject, "card", {-100, 0}, {100, 60});
    templ.gameObject().AddComponent<engine::Image>();
    auto& own = templ.gameObject().AddComponent<Menu>();
    // The listener's target sits on the same object as the button. Cloning must therefore point
    // the copy's listener at the copy's Menu, or the tap below would be recorded by the template.
    templ.gameObject().AddComponent<engine::Button>().onClick.add(own.handleAs<Menu>(), &Menu::Open);
    GameObject& copy = world().clone(templ.gameObject(), canvasObject);
    // Moves the copy clear of the template: they cover x 720 to 880 and 400 to 560 px, so the tap
    // can hit just one of them.
    copy.GetComponent<UIElement>()->setAnchoredPosition({100, 0});
    tap(centre(*copy.GetComponent<UIElement>()));
    const Menu* copied = copy.GetComponent<Menu>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->calls, (std::vector<std::string>{"Open"}));
    EXPECT_TRUE(own.calls.empty());

    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it must be reset before the test ends.
    engine::setWarningSink([&](std::string_view l) { warnings.emplace_back(l); });
    auto& b = button(*canvasObject, "orphan", {0, 150});
    world().destroy(menu().gameObject());
    // Lets the destruction take effect before the tap. The orphan's one listener then has no
    // target: the click must go on without it and give exactly one warning.
    platform.runFrames(1);
    tap(centre(*b.GetComponent<UIElement>()));
    engine::setWarningSink(nullptr);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(UITest, ButtonsThatAreOffHiddenOrCoveredDoNotClick) {
    struct Case {
        const char* what;
        void (*arrange)(engine::Button&, UITest&);
        bool clicks;
    };
    const Case cases[] = {
        {"not interactable", [](engine::Button& b, UITest&) { b.interactable = false; }, false},
        {"button component disabled", [](engine::Button& b, UITest&) { b.setEnabled(false); }, false},
        {"object inactive", [](engine::Button& b, UITest&) { b.gameObject().SetActive(false); }, false},
        {"parent inactive", [](engine::Button& b, UITest&) { b.gameObject().parent()->SetActive(false); }, false},
        {"image disabled", [](engine::Button& b, UITest&) { b.GetComponent<engine::Image>()->setEnabled(false); }, false},
        {"scaled to nothing", [](engine::Button& b, UITest&) { b.gameObject().setLocalScale({0, 0, 1}); }, false},
        {"covered by a later image",
         [](engine::Button& b, UITest& t) {
             // The cover is a later sibling, so it lies above the button and takes the hit. It is
             // not a child of the button, so the tap is not passed on to it.
             t.element(*b.gameObject().parent(), "cover", {0, 0}, {300, 300}).gameObject().AddComponent<engine::Image>();
         },
         false},
        {"under an image that takes no hits",
         [](engine::Button& b, UITest& t) {
             auto& cover = t.element(*b.gameObject().parent(), "glass", {0, 0}, {300, 300});
             cover.gameObject().AddComponent<engine::Image>().raycastTarget = false;
         },
         true},
        {"under its own label (the label passes the tap up)",
         [](engine::Button& b, UITest& t) {
             // The label is a child that fills the button and is hit first. Having no click
             // handler of its own, it lets the tap go up to its parent, unlike the sibling cover
             // above.
             t.element(b.gameObject(), "label", {0, 0}, {100, 60}).gameObject().AddComponent<engine::Text>().text = "Go";
         },
         true},
    };
    for (const Case& c : cases) {
        // Each case gets its own parent, so it can switch off or cover things and then be removed
        // as a whole. The group has no image and takes no hits itself.
        auto& group = element(*canvasObject, c.what, {0, 0}, {400, 400});
        auto& b = button(group.gameObject(), "button", {0, 0});
        // Taken before the case is arranged, so the tap goes to where the working button was, even
        // if it has since been hidden or shrunk.
        const Vec2 at = centre(*b.GetComponent<UIElement>());
        c.arrange(b, *this);
        menu().calls.clear();
        tap(at);
        EXPECT_EQ(menu().calls.size(), c.clicks ? 1u : 0u) << c.what;
        world().destroy(group.gameObject());
        platform.runFrames(1);
    }
}

// Writes each pointer event of its object to the journal as "<name>.<event>".
void trace(GameObject& o) {
    // The journal line is built when the listener is added and stored in it, so the listener does
    // not refer back to the object or to this function's variables.
    auto& trigger = o.AddComponent<engine::EventTrigger>();
    const std::pair<PointerEvent, const char*> events[] = {{PointerEvent::Enter, "enter"}, {PointerEvent::Exit, "exit"},
                                                           {PointerEvent::Down, "down"},   {PointerEvent::Up, "up"},
                                                           {PointerEvent::Click, "click"}};
    for (auto [event, word] : events)
        trigger.on(event).add([line = o.name() + "." + word] { journal().add(line); });
}

TEST_F(UITest, PointerEventsComeInOrderForTouchAndMouse) {
    auto& a = element(*canvasObject, "a", {-100, 0}, {80, 80});
    auto& b = element(*canvasObject, "b", {100, 0}, {80, 80});
    for (UIElement* e : {&a, &b}) {
        e->gameObject().AddComponent<engine::Image>();
        trace(e->gameObject());
    }
    const Vec2 atA = centre(a), atB = centre(b), away{5, 5};

    engine.input().setTouchDevice(true);
    tap(atA);
    // A lifted finger no longer points at anything, so exit follows the click without any move.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a.enter", "a.down", "a.up", "a.click", "a.exit"}));

    journal().lines.clear();  // a finger pressed on a, slid to b and lifted there clicks nothing
    platform.pointerDown(atA);
    platform.runFrames(1);
    platform.pointerMove(atB);
    platform.runFrames(1);
    platform.pointerUp();
    platform.runFrames(1);
    // The release goes to a, where the press began, although the finger is over b. A click needs
    // press and release on the same object, and b gets no down because the finger was already
    // pressed when it arrived.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a.enter", "a.down", "a.exit", "b.enter", "a.up", "b.exit"}));

    engine.input().setTouchDevice(false);
    platform.pointerMove(away);
    platform.runFrames(1);
    // Cleared after the switch to the mouse and the move to an empty spot, so events caused by the
    // change of device do not count.
    journal().lines.clear();
    platform.pointerMove(atB);
    platform.runFrames(1);
    platform.pointerDown(atB);
    platform.runFrames(1);
    platform.pointerUp();
    platform.runFrames(1);
    platform.pointerMove(away);
    platform.runFrames(1);
    // A mouse still hovers after the release, so exit comes with the later move away and not with
    // the click.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"b.enter", "b.down", "b.up", "b.click", "b.exit"}));

    journal().lines.clear();  // a cancelled touch lets go without a click
    engine.input().setTouchDevice(true);
    platform.pointerDown(atA);
    platform.runFrames(1);
    platform.cancelTouch();
    platform.runFrames(1);
    // Up and exit still arrive, so an object that reacted to down can return to its resting state;
    // the click is the one event left out.
    EXPECT_EQ(journal().lines, (std::vector<std::string>{"a.enter", "a.down", "a.up", "a.exit"}));
}

}  // namespace
