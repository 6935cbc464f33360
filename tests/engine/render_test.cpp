/*
 * Steps the engine through whole frames on a test platform and checks the draw list that reaches a
 * recording renderer. Tests build objects in the world, run frames, then read the recorded items:
 * order, corners, colours, texture coordinates, source names and camera view. A change to the
 * world shows in the list only once a frame has run after it. The animator tests use the same loop
 * and look at which picture the renderer holds after each frame. The last two tests need no frame,
 * because they ask a SpriteRenderer for its corners directly.
 */
#include "render_fixture.h"

#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"

using namespace testing_support;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The sort has three keys: sortingOrder ascending, then z descending, then creation order. In the
// "depth" case the orders are equal, so z 12 is drawn before 10 and 10 before 9; the nearest
// picture is painted last and ends up on top.
TEST_F(RenderTest, DrawOrderIsSortingOrderThenFartherFirstThenCreation) {
    struct Obj { const char* name; int order; float z; };
    struct Case { const char* what; std::vector<Obj> made; std::vector<std::string> drawn; };
    const std::vector<Case> cases = {
        {"sorting order", {{"a", 2, 0}, {"b", 0, 0}, {"c", 1, 0}}, {"b", "c", "a"}},
        {"negative orders", {{"a", 0, 0}, {"b", -3, 0}}, {"b", "a"}},
        {"depth", {{"dot", 0, 10}, {"flare", 0, 9}, {"phonic", 0, 12}}, {"phonic", "dot", "flare"}},
        {"order beats depth", {{"near", 1, -50}, {"far", 0, 50}, {"mid", 1, 0}}, {"far", "mid", "near"}},
        {"creation breaks ties", {{"x", 0, 1}, {"y", 0, 1}, {"z", 0, 1}}, {"x", "y", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the world so that objects of the previous case do not turn up among the drawn
        // names.
        world().destroyAll();
        for (const Obj& o : c.made) spriteAt(o.name, o.order, o.z);
        platform.runFrames(1);
        EXPECT_EQ(drawnSources(), c.drawn);
    }
}

TEST_F(RenderTest, LinesAndSpritesShareOneOrder) {
    // The tracing look: a home dot over the other dots, flares over dots and lines.
    spriteAt("home", 2, 10);
    // The flare is made before the dot, so creation order alone would draw it first; its z of 9
    // against 10 moves it behind the dot in the list.
    spriteAt("flare", 0, 9);
    spriteAt("dot", 0, 10);
    auto& line = world().createObject("line").AddComponent<engine::LineRenderer>();
    // The line's depth comes from its points at z 10, since its object is not moved. That ties it
    // with the dot, and it follows the dot because it was made later.
    line.setPositions({{0, 0, 10}, {1, 0, 10}});
    platform.runFrames(1);
    EXPECT_EQ(drawnSources(), (std::vector<std::string>{"dot", "line", "flare", "home"}));
}

TEST_F(RenderTest, SpriteQuadFollowsTheWholeTransform) {
    struct Case {
        const char* what;
        Vec3 parentPos, parentEuler, parentScale;  // parentScale.x == 0: no parent
        Vec3 pos, euler, scale;
        Vec2 corners[4];                           // bottom-left, bottom-right, top-right, top-left
        // A quarter turn gives Triangles although its edges still follow the axes, because the
        // bottom edge no longer runs level. Half turns, mirrored cards and edge-on cards stay
        // Quad, while a tilt of 0.1 degrees is already enough for Triangles.
        engine::DrawItem::Kind kind;               // Quad where it still stands upright
    };
    using K = engine::DrawItem::Kind;
    // Corners are worked out for a card of half size 1 by 0.5: scale, turn, then move, first by
    // the child and then by the parent. In "parented" the bottom-left corner (-1, -0.5) moves to
    // (0, -0.5), doubles to (0, -1), turns a quarter to (1, 0) and shifts by 10 to (11, 0).
    const Case cases[] = {
        {"plain", {}, {}, {0, 0, 0}, {1, 2, 0}, {}, {1, 1, 1}, {{0, 1.5f}, {2, 1.5f}, {2, 2.5f}, {0, 2.5f}}, K::Quad},
        {"turned about z", {}, {}, {0, 0, 0}, {}, {0, 0, 90}, {1, 1, 1}, {{0.5f, -1}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, -1}}, K::Triangles},
        {"half a turn about z", {}, {}, {0, 0, 0}, {}, {0, 0, 180}, {1, 1, 1}, {{1, 0.5f}, {-1, 0.5f}, {-1, -0.5f}, {1, -0.5f}}, K::Quad},
        {"tilted", {}, {}, {0, 0, 0}, {}, {0, 0, 0.1f}, {1, 1, 1},
         {{-0.99913f, -0.50174f}, {1.00087f, -0.49825f}, {0.99913f, 0.50174f}, {-1.00087f, 0.49825f}}, K::Triangles},
        {"scaled", {}, {}, {0, 0, 0}, {}, {}, {2, 3, 1}, {{-2, -1.5f}, {2, -1.5f}, {2, 1.5f}, {-2, 1.5f}}, K::Quad},
        {"parented", {10, 0, 0}, {0, 0, 90}, {2, 2, 2}, {1, 0, 0}, {}, {1, 1, 1}, {{11, 0}, {11, 4}, {9, 4}, {9, 0}}, K::Triangles},
        {"edge-on about y", {}, {}, {0, 0, 0}, {3, 0, 0}, {0, 90, 0}, {1, 1, 1}, {{3, -0.5f}, {3, -0.5f}, {3, 0.5f}, {3, 0.5f}}, K::Quad},
        {"face down about y", {}, {}, {0, 0, 0}, {}, {0, 180, 0}, {1, 1, 1}, {{1, -0.5f}, {-1, -0.5f}, {-1, 0.5f}, {1, 0.5f}}, K::Quad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world().destroyAll();
        GameObject* parent = nullptr;
        if (c.parentScale.x != 0) {
            parent = &world().createObject("parent");
            parent->setLocalPosition(c.parentPos);
            parent->setLocalEulerAngles(c.parentEuler);
            parent->setLocalScale(c.parentScale);
        }
        auto& o = world().createObject("card", parent);
        o.setLocalPosition(c.pos);
        o.setLocalEulerAngles(c.euler);
        o.setLocalScale(c.scale);
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = testSprite(200, 100);  // 2 x 1 world units
        platform.runFrames(1);
        const std::string path = parent ? "parent/card" : "card";
        auto items = recorder.itemsFrom(path);
        // A card seen edge-on has no width but must still yield its one item. The check is fatal
        // because the lines below index into the result.
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->kind, c.kind);
        const auto& v = items[0]->vertices;
        ASSERT_EQ(v.size(), 6u);
        // The two triangles share the diagonal from bottom-left to top-right, so vertices 0 and 3
        // coincide, as do 2 and 4. Vertex 5 is the top-left corner, which the texture checks in
        // the next test rely on.
        const int cornerOfVertex[6] = {0, 1, 2, 0, 2, 3};
        for (std::size_t i = 0; i < 6; ++i) {
            // The "tilted" case shifts x by only about 0.0009, so the tolerance of 0.0001 is still
            // fine enough to notice a lost tilt.
            EXPECT_NEAR(v[i].position.x, c.corners[cornerOfVertex[i]].x, 1e-4f) << "vertex " << i;
            EXPECT_NEAR(v[i].position.y, c.corners[cornerOfVertex[i]].y, 1e-4f) << "vertex " << i;
        }
    }
}

TEST_F(RenderTest, SpriteCarriesTintAlphaPictureAndItsOrientation) {
    auto& r = spriteAt("dot", 0, 0);
    r.color = {1, 0.5f, 0, 0.25f};
    platform.runFrames(1);
    const auto& item = recorder.last().items.at(0);
    EXPECT_EQ(item.sprite, r.sprite);
    EXPECT_EQ(item.space, engine::DrawSpace::World);
    for (const auto& v : item.vertices) EXPECT_EQ(v.color, (Color{1, 0.5f, 0, 0.25f}));
    // Top-left corner shows the first pixel of the picture (v runs down).
    EXPECT_EQ(item.vertices[5].uv, (Vec2{0, 0}));
    EXPECT_EQ(item.vertices[0].uv, (Vec2{0, 1}));

    // Flipping exchanges texture coordinates, not corners: the top-left vertex goes from (0, 0) to
    // (1, 1) and the bottom-left from (0, 1) to (1, 0).
    r.flipX = true;
    r.flipY = true;
    platform.runFrames(1);
    const auto& flipped = recorder.last().items.at(0);
    EXPECT_EQ(flipped.vertices[5].uv, (Vec2{1, 1}));
    EXPECT_EQ(flipped.vertices[0].uv, (Vec2{1, 0}));
    EXPECT_EQ(flipped.vertices[0].position, item.vertices[0].position);  // the quad itself stays
}

// One visible sprite stands among five that must be left out, each for its own reason: inactive
// object, inactive parent, disabled renderer, null picture, and an object destroyed before the
// frame runs.
TEST_F(RenderTest, OnlyEnabledRenderersOfActiveLivingObjectsAreDrawn) {
    spriteAt("shown", 0, 0);
    spriteAt("off", 0, 0).gameObject().SetActive(false);
    auto& parent = world().createObject("hidden parent");
    spriteAt("child", 0, 0, &parent);
    parent.SetActive(false);
    spriteAt("disabled", 0, 0).setEnabled(false);
    spriteAt("no picture", 0, 0).sprite = nullptr;
    auto& doomed = spriteAt("doomed", 0, 0);
    world().destroy(doomed.gameObject());  // gone from this frame's picture already
    platform.runFrames(1);
    EXPECT_EQ(drawnSources(), (std::vector<std::string>{"shown"}));
    // A copy of the item, so that it can still be asked for its source once its object is gone.
    const engine::DrawItem kept = recorder.last().items[0];

    // Waking the parent is enough to bring the child back. The parent has no renderer, so it adds
    // no item of its own.
    parent.SetActive(true);
    platform.runFrames(1);
    EXPECT_EQ(drawnSources(), (std::vector<std::string>{"shown", "hidden parent/child"}));

    // An item names its object by handle: a frame kept after the object went names nobody.
    world().destroy(*world().find("shown"));
    platform.runFrames(1);
    EXPECT_EQ(kept.sourcePath(), "");
}

TEST_F(RenderTest, FrameGoesToTheRendererWithTheCameraViewAndOverlaysOnTop) {
    platform.setScreenSize(800, 600);
    auto* cam = world().mainCamera();
    cam->setPosition({2, 1, -10});
    // The orthographic size arrives in the view as halfHeight, and the camera's x and y as the
    // centre; its z has no place there.
    cam->GetComponent<engine::Camera>()->orthographicSize = 7;
    spriteAt("a", 100, 0);
    std::vector<std::size_t> seenByOverlay;
    // This object has no renderer. It appears among the drawn names only because the overlay's
    // item carries its handle.
    const engine::ObjectHandle ui = world().createObject("ui").handle();
    // The overlay runs after the world's items are in the list, so it counts 1 item on both
    // frames, and what it appends lands on top even of a sprite with order 100.
    render.addOverlay([&](engine::Engine& e, engine::DrawList& frame) {
        EXPECT_EQ(&e, &engine);
        seenByOverlay.push_back(frame.items.size());
        engine::DrawItem label;
        label.kind = engine::DrawItem::Kind::Text;
        label.space = engine::DrawSpace::Screen;
        label.object = ui;
        frame.items.push_back(label);
    });
    platform.runFrames(2);
    EXPECT_EQ(recorder.presentCount(), 2);
    EXPECT_EQ(drawnSources(), (std::vector<std::string>{"a", "ui"}));
    EXPECT_EQ(seenByOverlay, (std::vector<std::size_t>{1, 1}));  // the list is fresh each frame
    const engine::View& view = recorder.last().view;
    EXPECT_EQ(view.center, (Vec2{2, 1}));
    EXPECT_EQ(view.halfHeight, 7);
    EXPECT_EQ(view.screenWidth, 800);
    EXPECT_EQ(view.screenHeight, 600);
    EXPECT_EQ(render.lastFrame().items.size(), 2u);
    EXPECT_EQ(engine::Engine::current().service<engine::RenderSystem>(), &render);
}

// A flame of three pictures at 10 frames a second, stepped at 60 frames a second.
class AnimatorTest : public RenderTest {
protected:
    // The default member initialisers below run before this body, so the pictures already exist
    // when they are used here.
    AnimatorTest() {
        auto& o = world().createObject("rocket");
        renderer = &o.AddComponent<engine::SpriteRenderer>();
        renderer->sprite = still;
        animator = &o.AddComponent<engine::Animator>();
        animator->frames = {flames[0], flames[1], flames[2]};
        animator->framesPerSecond = 10;
    }
    // Pictures are told apart by address, which needs a different one from each testSprite() call.
    // The result is -1 while the renderer shows something else, such as the still picture.
    int shownFrame() const {
        for (int i = 0; i < 3; ++i)
            if (renderer->sprite == flames[i]) return i;
        return -1;
    }
    // Records after each frame, so entry 0 is what the first frame left showing.
    std::vector<int> framesOver(int count) {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            platform.runFrames(1);
            shown.push_back(shownFrame());
        }
        return shown;
    }
    const engine::Sprite* still = testSprite();
    const engine::Sprite* flames[3] = {testSprite(), testSprite(), testSprite()};
    engine::SpriteRenderer* renderer;
    engine::Animator* animator;
};

TEST_F(AnimatorTest, EachFrameShowsForItsShareOfASecondAndLoops) {
    std::vector<int> expected;
    // At 10 pictures a second each lasts 0.1 s, or 6 frames of 1/60 s. Three pictures take 18
    // frames, and the last 6 of the 24 are back at picture 0.
    for (int f : {0, 1, 2, 0}) expected.insert(expected.end(), 6, f);
    EXPECT_EQ(framesOver(24), expected);
    EXPECT_EQ(recorder.last().items.back().sprite, flames[0]);  // drawn in the frame it was chosen
}

TEST_F(AnimatorTest, WithoutLoopItHoldsTheLastFrame) {
    animator->loop = false;
    // Entry 17 is the end of the first pass. Had it looped, entry 39 would show picture 0 (39 / 6
    // = 6, and 6 mod 3 = 0), so 40 frames are enough to tell holding from looping.
    auto shown = framesOver(40);
    EXPECT_EQ(shown[17], 2);
    EXPECT_EQ(shown.back(), 2);
}

TEST_F(AnimatorTest, SwitchedOffItFreezesAndResumesWhereItStopped) {
    animator->setEnabled(false);  // a rocket waits with its animator off
    EXPECT_EQ(framesOver(30), std::vector<int>(30, -1));
    EXPECT_EQ(renderer->sprite, still);
    animator->setEnabled(true);
    // The 30 frames spent switched off do not count, so picture 0 gets its full 6 frames. Picture
    // 1 then shows for 2 frames, stays through the pause, and gets its other 4 after the restart
    // before picture 2 appears.
    EXPECT_EQ(framesOver(8), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1}));
    animator->setEnabled(false);
    EXPECT_EQ(framesOver(20), std::vector<int>(20, 1));
    animator->setEnabled(true);
    EXPECT_EQ(framesOver(5), (std::vector<int>{1, 1, 1, 1, 2}));
}

}  // namespace

namespace {
TEST_F(RenderTest, ThePicturesPivotSitsOnTheObject) {
    // Static, so that the picture exists for as long as the renderer may hold its address.
    static engine::Sprite hand{.name = "hand", .width = 200, .height = 100, .pivot = {0.25f, 1}};
    auto& o = world().createObject("hand");
    o.setPosition({5, 5, 0});
    o.AddComponent<engine::SpriteRenderer>().sprite = &hand;
    Vec2 c[4];
    o.GetComponent<engine::SpriteRenderer>()->corners(c);
    // The picture is 2 by 1 units. With the pivot a quarter in, the left edge is 5 - 0.25 * 2 =
    // 4.5; with the pivot at the top, the bottom edge is 5 - 1 = 4.
    EXPECT_EQ(c[0], (Vec2{4.5f, 4}));   // bottom left
    EXPECT_EQ(c[2], (Vec2{6.5f, 5}));   // top right: the pivot is a quarter in, at the top
}

TEST_F(RenderTest, ContentCanDrawPicturesAtTheirOwnPixelsPerUnit) {
    engine::AssetStore store;
    const engine::Sprite& wide = store.addSprite({.name = "wide", .key = "test/wide", .width = 1600, .height = 900});
    const engine::Sprite& other = store.addSprite({.name = "other", .key = "other/wide", .width = 1600, .height = 900});
    // The first argument is matched as the start of a key, and the result is the number of sprites
    // changed: none for "test/unknown", one for "test/". The sprite changes in place, so the
    // reference taken earlier sees the new size.
    EXPECT_EQ(store.setPixelsPerUnit("test/unknown", 80), 0);
    EXPECT_EQ(store.setPixelsPerUnit("test/", 80), 1);
    EXPECT_EQ(other.worldWidth(), 16) << "other folders keep theirs";
    auto& o = world().createObject("wide");
    o.AddComponent<engine::SpriteRenderer>().sprite = &wide;
    Vec2 c[4];
    o.GetComponent<engine::SpriteRenderer>()->corners(c);
    // At 80 pixels per unit the picture is 1600 / 80 = 20 wide and 900 / 80 = 11.25 high, and half
    // of each lies on either side of the object.
    EXPECT_EQ(c[0], (Vec2{-10, -5.625f}));
    EXPECT_EQ(c[2], (Vec2{10, 5.625f}));
}
}  // namespace
