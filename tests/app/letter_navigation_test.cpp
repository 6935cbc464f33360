/*
 * Runs app::MenuController and app::LetterScript on a headless platform. The menu works against a
 * fake controller and fake pictures that write their calls, stamped with game time, into one
 * shared log. A navigation test opens a scene, which empties the log and notes the start time,
 * then calls the menu, lets frames run and checks the order, number and times of the logged calls
 * and which objects are active. The letter button tests need no log: they send presses and
 * selections to one button and read its image's colour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/letter_script.h"
#include "app/menu_controller.h"
#include "engine/core/failure.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/graphics.h"
#include "roles/scene_roles.h"

namespace {

// What the navigation asked of the controller and the pictures, with the game time.
struct Call {
    std::string what;
    double time;
};
// One log for the whole process, because the fakes are created by the scene builder and know
// nothing of the fixture. It outlives each test, so the fixture's constructor empties it.
std::vector<Call>& calls() {
    static std::vector<Call> c;
    return c;
}
// The stamp comes from engine::Time, while the fixture's start comes from engine.clock(); timeOf
// subtracts one from the other, so both must count the same game time.
void record(const std::string& what) { calls().push_back({what, engine::Time::time()}); }

// Logs what the menu asks for and does none of the work, so nothing after PopulateLetter or
// ResetLetter comes from the controller itself.
class FakeController : public roles::LetterController {
public:
    // Public, so a test can set the starting letter without adding an "index" entry to the log.
    int index = 0;
    int letterIndex() const override { return index; }
    // Stores the number as given, without wrapping it, which lets the tests see -1 and 26 as the
    // menu sent them.
    void setLetterIndex(int i) override { index = i; record("index " + std::to_string(i)); }
    void PopulateLetter() override { record("PopulateLetter"); }
    void ResetLetter() override { record("controller.ResetLetter"); }
    void HideTextElements() override { record("HideTextElements"); }
    void ShowTextElements() override { record("ShowTextElements"); }
    const std::vector<engine::ObjectHandle>& phonicPictures() const override { return pictures; }
    // Stays empty here; the scene's pictures are listed in the menu's phonicElements instead.
    std::vector<engine::ObjectHandle> pictures;
    void PopulatePhonics() { record("PopulatePhonics"); }
    // PopulatePhonics is not part of roles::LetterController, so the menu reaches it by this name
    // when it schedules the call. Renaming the entry would break the 1.5 s check.
    const engine::MethodTable& methods() const override {
        static const auto t = engine::MethodTable::of<FakeController>({{"PopulatePhonics", &FakeController::PopulatePhonics}});
        return t;
    }
};

// Carries no behaviour of its own; the tests only look at its enabled flag.
class Motion : public engine::Behaviour {};

// The collapse entries carry the picture's name, so their order over the set can be checked. The
// collider entries do not, so their count tells how many pictures were asked.
class FakePicture : public roles::PhonicPicture {
public:
    // The two animator calls leave no trace in the log, so the exact lists expected below do not
    // mention them.
    void InvokeAnimatorScript() override {}
    void DisableAnimator() override {}
    void RemoveCollider() override { record("RemoveCollider"); }
    void addCollider() override { record("addCollider"); }
    void NextBtnClickedRoutine() override { record("collapse " + gameObject().name()); }
    void EndPlayback() override { record("end playback " + gameObject().name()); }
    engine::Behaviour* idleMotion() override { return GetComponent<Motion>(); }
    // Makes addCollider callable by name, as the delayed return of the taps needs.
    const engine::MethodTable& methods() const override {
        static const auto t = engine::MethodTable::of<FakePicture>({{"addCollider", &FakePicture::addCollider}});
        return t;
    }
};

// A tracing scene as the navigation sees it: camera with the controller, four pictures,
// the letter grid and four buttons.
void buildTracingScene(engine::World& w) {
    auto& camera = w.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.AddComponent<FakeController>();
    auto& menu = w.createObject("Menu").AddComponent<app::MenuController>();
    for (const char* name : {"Phonic_1", "Phonic_2", "Phonic_3", "Phonic_4"}) {
        auto& p = w.createObject(name);
        p.AddComponent<FakePicture>();
        // Starts disabled so that a test can see AddAnimator switch it on.
        p.AddComponent<Motion>().setEnabled(false);
        menu.phonicElements.push_back(p.handle());
    }
    // Phonic_1 alone is the menu's phonicScript, which is why the tests expect one RemoveCollider
    // and not four.
    menu.phonicScript = menu.phonicElements[0];
    auto& grid = w.createObject("AllLetters");
    // Switched off from the start; the menu holds a handle, so it can still reach the grid to show
    // it.
    grid.SetActive(false);
    menu.allLettersObject = grid.handle();
    for (const char* name : {"Prev", "Next", "Grid", "Restart"}) menu.menuButtons.push_back(w.createObject(name).handle());
}

class NavigationTest : public ::testing::Test {
public:
    NavigationTest() : platform(engine) {
        // Turns engine failures into exceptions that a test can report. The handler is global, so
        // the destructor takes it away again for the tests that follow.
        engine::throwOnFailure();
        calls().clear();
        // All three scenes share one builder, so whatever differs in "Numbers" comes from the
        // menu's look at the scene's name.
        for (const char* scene : {"Upper", "Lower", "Numbers"}) engine.scenes().add(scene, buildTracingScene);
    }
    ~NavigationTest() override { engine::setFailureHandler(nullptr); }

    // Must run before menu() or controller(), whose pointers belong to the scene started here. The
    // log is emptied and the start taken after the first frame, so calls made during set-up are
    // not counted and times begin at the test's own operation.
    void open(const std::string& scene) {
        engine.startAt(engine.scenes().indexOf(scene));
        platform.runFrames(1);
        menu_ = engine.world().find("Menu")->GetComponent<app::MenuController>();
        controller_ = engine.world().find("Main Camera")->GetComponent<FakeController>();
        calls().clear();
        start = engine.clock().time;
    }
    app::MenuController& menu() { return *menu_; }
    FakeController& controller() { return *controller_; }
    // find passes over switched-off objects, so it serves as a visibility check; "Prev" speaks for
    // all four buttons.
    bool buttonsShown() { return engine.world().find("Prev") != nullptr; }
    bool gridShown() { return engine.world().find("AllLetters") != nullptr; }
    // Seconds from the operation until the buttons show again (-1: not within 6 s).
    double buttonsBackAfter() {
        // Measures from start, not from this call, so a second use in the same test still counts
        // from the same moment.
        if (!platform.runUntil([&] { return buttonsShown(); }, 6)) return -1;
        return engine.clock().time - start;
    }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const Call& c : calls()) out.push_back(c.what);
        return out;
    }
    // Gives the time of the first matching entry, or -1 if there is none, which lies outside every
    // time the tests expect.
    double timeOf(const std::string& what) const {
        for (const Call& c : calls())
            if (c.what == what) return c.time - start;
        return -1;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const Call& c : calls()) n += c.what == what;
        return n;
    }

    // The platform is built from the engine, so the engine has to be declared first.
    engine::Engine engine;
    engine::HeadlessPlatform platform;
    app::MenuController* menu_ = nullptr;
    FakeController* controller_ = nullptr;
    double start = 0;
};

// A call due at 3 s runs in the first frame that reaches that time, so it may show up as late as
// about 3.017 s. The checks allow this one frame and a little for rounding.
constexpr double kFrame = 1.0 / 60;

TEST_F(NavigationTest, EachLetterChangeHidesTheButtonsForItsTimeAndReschedulesThePictures) {
    struct Case {
        const char* scene;
        const char* name;
        std::function<void(app::MenuController&)> op;
        double buttonsBack;     // seconds
        bool phonicCalls;       // collapse and taps off / on
        bool popsInHere;        // the menu schedules "PopulatePhonics" itself
        bool removesColliders;  // (the grid already did, for a chosen letter)
    };
    // The letter scenes keep the buttons away for 3 s and involve the pictures; "Numbers" takes 2
    // s and leaves them alone. A reset differs from a step in that the menu leaves
    // "PopulatePhonics" to the controller.
    const Case cases[] = {
        {"Upper", "next", [](app::MenuController& m) { m.NavigateToAnotherLetter(1); }, 3, true, true, true},
        {"Lower", "previous", [](app::MenuController& m) { m.NavigateToAnotherLetter(-1); }, 3, true, true, true},
        {"Numbers", "next", [](app::MenuController& m) { m.NavigateToAnotherLetter(1); }, 2, false, true, false},
        // a choice: the grid, opened first, hid the buttons and switched the taps off
        {"Upper", "grid choice", [](app::MenuController& m) { m.ShowAllLetters(); m.SelectTheLetter(7); }, 3, true, true, true},
        {"Numbers", "grid choice", [](app::MenuController& m) { m.ShowAllLetters(); m.SelectTheLetter(7); }, 2, false, true, false},
        {"Upper", "reset", [](app::MenuController& m) { m.ResetLetter(); }, 3, true, false, true},
        {"Numbers", "reset", [](app::MenuController& m) { m.ResetLetter(); }, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.name);
        open(c.scene);
        controller().index = 4;
        c.op(menu());
        EXPECT_FALSE(buttonsShown()) << "hidden at once";
        EXPECT_NEAR(buttonsBackAfter(), c.buttonsBack, kFrame + 1e-6);
        // The buttons are back after 2 or 3 s, so this carries the run past 5 s: the 3 s
        // addCollider has fired by then, and a second, unwanted call would be counted.
        platform.runFor(3.5);

        // The first and the last picture stand for the whole set; one collapse each makes 2.
        EXPECT_EQ(count("collapse Phonic_1") + count("collapse Phonic_4"), c.phonicCalls ? 2 : 0);
        EXPECT_EQ(count("RemoveCollider"), c.removesColliders ? 1 : 0);
        if (c.phonicCalls) {
            EXPECT_NEAR(timeOf("addCollider"), 3, kFrame + 1e-6) << "tappable again after 3 s";
            EXPECT_EQ(count("addCollider"), 1);
        } else {
            EXPECT_EQ(count("addCollider"), 0);
        }
        if (c.popsInHere) {
            EXPECT_NEAR(timeOf("PopulatePhonics"), 1.5, kFrame + 1e-6);
            // Far tighter than a frame of 0.0167 s: the new letter must be set up within the
            // operation itself, not by a scheduled call.
            EXPECT_NEAR(timeOf("PopulateLetter"), 0, 1e-5);
        } else {
            EXPECT_EQ(count("PopulatePhonics"), 0) << "the controller's reset schedules it";
            EXPECT_NEAR(timeOf("controller.ResetLetter"), 0, 1e-5);
            EXPECT_EQ(count("PopulateLetter"), 0);
        }
    }
}

TEST_F(NavigationTest, TheStepIsAddedToTheIndexAndAChoiceReplacesIt) {
    open("Upper");
    controller().index = 0;
    menu().NavigateToAnotherLetter(-1);
    // The entry before the last is the index change: 0 plus the step -1 gives -1, and
    // PopulateLetter follows it.
    EXPECT_EQ(whats()[whats().size() - 2], "index -1") << "the controller wraps it while setting up";
    EXPECT_EQ(whats().back(), "PopulateLetter");
    controller().index = 25;
    menu().NavigateToAnotherLetter(1);
    EXPECT_EQ(controller().index, 26);
    menu().SelectTheLetter(3);
    EXPECT_EQ(controller().index, 3);
}

TEST_F(NavigationTest, TheCollapseComesBeforeTheNewLetterIsSetUp) {
    open("Lower");
    menu().NavigateToAnotherLetter(1);
    const auto w = whats();
    // Stops the test here if the log is too short, since w[6] is read below. The expected order is
    // the collider, four collapses at 1 to 4, the index at 5 and PopulateLetter at 6.
    ASSERT_GE(w.size(), 7u);
    EXPECT_EQ(w[0], "RemoveCollider");
    EXPECT_EQ(w[1], "collapse Phonic_1");
    EXPECT_EQ(w[4], "collapse Phonic_4");
    EXPECT_EQ(w[6], "PopulateLetter");
}

TEST_F(NavigationTest, AChoiceInNumbersShowsTheButtonsAtTwoAndAgainAtThreeSeconds) {
    open("Numbers");
    menu().ShowAllLetters();
    start = engine.clock().time;
    menu().SelectTheLetter(9);
    EXPECT_FALSE(gridShown());
    EXPECT_NEAR(buttonsBackAfter(), 2, kFrame + 1e-6);
    // The choice leaves two returns pending. Hiding the buttons by hand after the one at 2 s makes
    // the other visible; start has not moved, so it is expected at 3 s, not 1 s.
    menu().DisableMenuButtons();
    EXPECT_NEAR(buttonsBackAfter(), 3, kFrame + 1e-6);
}

TEST_F(NavigationTest, TheGridHidesButtonsLabelsAndTapsUntilItIsClosed) {
    open("Upper");
    menu().ShowAllLetters();
    EXPECT_TRUE(gridShown());
    EXPECT_FALSE(buttonsShown());
    // Comparing the whole list also proves that no picture collapses when the grid merely opens.
    EXPECT_EQ(whats(), (std::vector<std::string>{"RemoveCollider", "HideTextElements"}));
    // Longer than the 2 s and 3 s after which a letter change brings the buttons back.
    platform.runFor(5);
    EXPECT_FALSE(buttonsShown()) << "nothing brings them back while the grid is open";

    calls().clear();
    // Counts from the closing of the grid, otherwise the 5 s just spent would be included.
    start = engine.clock().time;
    menu().HideAllLetters();
    EXPECT_FALSE(gridShown());
    EXPECT_EQ(whats(), (std::vector<std::string>{"addCollider", "ShowTextElements"})) << "tappable at once";
    EXPECT_NEAR(buttonsBackAfter(), 1, kFrame + 1e-6);
}

TEST_F(NavigationTest, TheGridInNumbersLeavesThePicturesAlone) {
    open("Numbers");
    menu().ShowAllLetters();
    menu().HideAllLetters();
    // Neither opening nor closing may touch the taps or the labels here; only the buttons go and
    // come back after 1 s as in the other scenes.
    EXPECT_TRUE(calls().empty());
    EXPECT_NEAR(buttonsBackAfter(), 1, kFrame + 1e-6);
}

TEST_F(NavigationTest, AnEarlierScheduledReturnOfTheButtonsStillFiresAfterALaterChange) {
    open("Upper");
    menu().NavigateToAnotherLetter(1);  // buttons at 3 s
    platform.runFor(2);
    menu().ShowAllLetters();            // hidden again, nothing cancelled
    // Still measured from open: the step set the return for 3 s, so the buttons reappear 1 s after
    // the grid was opened, while it is still showing.
    EXPECT_NEAR(buttonsBackAfter(), 3, kFrame + 1e-6);
}

TEST_F(NavigationTest, TheAnimatorSwitchesReachTheIdleMotionOfThePictureSet) {
    open("Upper");
    // RemoveAnimator only disables the component, so this pointer stays good for both checks.
    auto* motion = engine.world().find("Phonic_1")->GetComponent<Motion>();
    ASSERT_NE(motion, nullptr);
    menu().AddAnimator();
    EXPECT_TRUE(motion->enabled());
    menu().RemoveAnimator();
    EXPECT_FALSE(motion->enabled());
}

// ---- the letter buttons of the grid

class LetterButtonTest : public ::testing::Test {
public:
    // One button with an image and the script is the whole scene. The pointers are fetched once
    // because these tests never change scene.
    LetterButtonTest() : platform(engine) {
        engine::throwOnFailure();
        engine.scenes().add("grid", [](engine::World& w) {
            auto& b = w.createObject("B");
            b.AddComponent<engine::Image>();
            b.AddComponent<app::LetterScript>();
        });
        engine.startAt(0);
        button_ = engine.world().find("B");
        script_ = button_->GetComponent<app::LetterScript>();
        image_ = button_->GetComponent<engine::Image>();
    }
    ~LetterButtonTest() override { engine::setFailureHandler(nullptr); }
    app::LetterScript& script() { return *script_; }
    engine::Color color() { return image_->color; }

    engine::Engine engine;
    engine::HeadlessPlatform platform;
    engine::GameObject* button_ = nullptr;
    app::LetterScript* script_ = nullptr;
    engine::Image* image_ = nullptr;
};

TEST_F(LetterButtonTest, PressedRedSlidOffBlackLetGoWhite) {
    const engine::Color red{1, 0, 0, 1}, black{0, 0, 0, 1}, white{1, 1, 1, 1};
    struct Step { const char* what; engine::Color expected; };
    // One button goes through the whole list, so each row depends on those before it. No release
    // stands between the first press and the second select, yet that select paints black: sliding
    // off and unselecting have ended the press. In the last row the release has done the same.
    const std::vector<Step> steps = {
        {"press", white}, {"select", red}, {"outside", black}, {"unselect", white},
        {"select", black},                      // not pressed: outside
        {"select", black},                      // already selected: nothing changes
        {"press", black}, {"outside", black}, {"outside", black}, {"unselect", white},
        {"unselect", white}, {"press", white}, {"release", white}, {"select", black},
    };
    for (const Step& s : steps) {
        const std::string what = s.what;
        if (what == "press") script().onPointer(engine::PointerEvent::Down);
        if (what == "release") script().onPointer(engine::PointerEvent::Up);
        if (what == "select") script().SelectMe();
        if (what == "unselect") script().UnSelectMe();
        if (what == "outside") script().OutsideMe();
        // The row's name in the message tells which step went wrong, as the loop goes on after a
        // failure.
        EXPECT_TRUE(color() == s.expected) << what;
    }
}

TEST_F(LetterButtonTest, OutsideMeAfterAPressRepaintsOnlyOnce) {
    script().onPointer(engine::PointerEvent::Down);
    script().SelectMe();
    script().OutsideMe();
    // Blue is a colour the script does not paint in the steps above, so a second repaint would
    // show as black instead of leaving it.
    image_->color = {0, 0, 1, 1};
    script().OutsideMe();
    EXPECT_TRUE(color() == (engine::Color{0, 0, 1, 1})) << "already outside: nothing";
}

}  // namespace
