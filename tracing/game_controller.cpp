/*
 * Sets up one letter at a time for tracing and clears away what the one before left.
 * PopulateLetter loads the rows for currentLetterIndex and starts a routine that fades the outline
 * in; unless practice takes over, that leads to PopulateStrokePoints, which lays out the dots of
 * stroke currentStrokeIndex, starts the blink and the guide hand, and sets startTracing. Cloned
 * dots and lines are kept in lists of handles, and clearing a list destroys its objects. Since
 * StopAllRoutines is part of the clearing, the order in which routines are stopped and started
 * matters.
 */
#include "tracing/game_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/menu_controller.h"
#include "catalogue/dal.h"
#include "catalogue/data_feed.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tracing/hand_movement.h"
#include "tracing/practice/practice_play.h"

namespace tracing {

namespace {

// The sign is tested before the cast, because -1 as a size_t would be a huge index. For the clip
// lists T{} is a null pointer, which playOneShot skips.
template <class T>
T entryOrNull(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : T{};
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

// The four corners, each a card 3.84 units square (scale 0.75) with its parts in fixed
// places: the letter badge in the top left, the picture beside it to the right, the name
// along the bottom; none covers another. The cards stay clear of the home button above
// them, of the buttons below and of the letter between them.
GameController::GameController()
    : posList{{{-4.78f, 1.85f, 12}, {-4.78f, -2.2f, 12}, {5.88f, 1.85f, 12}, {5.88f, -2.2f, 12}}},
      CardposList{{{-5.33f, 1.5f, 0}, {-5.33f, -2.55f, 0}, {5.33f, 1.5f, 0}, {5.33f, -2.55f, 0}}},
      TxtLettrtposList{{{-289.35f, 121.5f, 0}, {-289.35f, -60.75f, 0}, {190.35f, 121.5f, 0}, {190.35f, -60.75f, 0}}},
      PhonicTetxposList{{{-239.85f, 9, 0}, {-239.85f, -173.25f, 0}, {239.85f, 9, 0}, {239.85f, -173.25f, 0}}} {}

// ---- start

void GameController::Awake() {
    isTouchDevice = engine().input().isTouchDevice();
    isMousePressed = false;
}

void GameController::Start() {
    // Taken before PopulateLetter runs, since that already plays the letter's name through
    // audioSource.
    if (auto* source = GetComponent<engine::AudioSource>()) audioSource = source->handleAs<engine::AudioSource>();
    if (auto* cam = GetComponent<engine::Camera>()) camera = cam->handleAs<engine::Camera>();
    currentLetterIndex = 0;  // a tracing scene always opens on A, a or 1
    PopulateLetter();
    Invoke("PopulatePhonics", 1.5f);
    if (app::MenuController* m = menu()) m->Invoke("EnableMenuButtons", 2);
    if (engine::GameObject* background = bg.get()) {
        // With no pictures to choose from, the background keeps its own; the 1.2 scale below
        // applies either way.
        if (auto* picture = background->GetComponent<engine::SpriteRenderer>(); picture && !bgSprites.empty())
            picture->sprite = bgSprites[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(bgSprites.size())))];
        background->setLocalScale({1.2f, 1.2f, 1.2f});
    }
}

// ---- the letter

void GameController::PopulateLetter() {
    // A press held over from the letter before must not go on drawing on this one.
    isMousePressed = false;
    StopAllRoutines();
    StartRoutine(StopParticleShower());
    ClearStrokes();
    ClearLines();
    CLearDots();
    AssignCurrentSparkles();

    // The category is matched by substring and decides three things together: the index range, the
    // character list and the last term of the filter.
    const std::string& category = DataFeed::letterCategory;
    std::string character, categoryTerm;
    if (contains(category, "UPPER") || contains(category, "LOWER")) {
        // Wraps by one end to the other rather than by remainder: 26 after the last letter gives
        // 0, and -1 before the first gives 25. This must come before the lookup below, which does
        // not check its index.
        if (currentLetterIndex > 25) currentLetterIndex = 0;
        else if (currentLetterIndex < 0) currentLetterIndex = 25;
        character = DataFeed::LETTERS[static_cast<std::size_t>(currentLetterIndex)];
        categoryTerm = contains(category, "UPPER") ? "='UPPER'" : "='LOWER'";
    } else {
        // The same wrap over ten entries: 10 gives 0 and -1 gives 9.
        if (currentLetterIndex > 9) currentLetterIndex = 0;
        else if (currentLetterIndex < 0) currentLetterIndex = 9;
        character = DataFeed::NUMBERS[static_cast<std::size_t>(currentLetterIndex)];
        categoryTerm = "='NUMBERS'";
    }
    // Both conditions must hold: the character in column 0 and the category in column 6.
    // categoryTerm brings its own equals sign and quotes, so it is joined on as it is.
    std::string filter = std::string(DataFeed::Attributes[0]) + "='" + character + "' AND " +
                         std::string(DataFeed::Attributes[6]) + categoryTerm;

    currentLetterTable = LetterTable{};
    currentLetterTable.columns = DataFeed::data_table.columns;
    // The rows are copied into the controller's own table in sorted order. That order matters,
    // because row k is later read as stroke k, and the number of rows is the number of strokes.
    for (const LetterRow* row : DAL::getSortedResults(filter)) currentLetterTable.rows.push_back(*row);
    strokeCount = static_cast<int>(currentLetterTable.rows.size());
    currentStrokeIndex = 0;

    const engine::AudioClip* name = contains(category, "NUMBERS")
                                        ? entryOrNull(DataFeed::numbersCllipsMale, currentLetterIndex)
                                        : entryOrNull(DataFeed::alphabetCllipsMale, currentLetterIndex);
    playOneShot(name);
    sayLetterSoundAfter(name);
    if (HandMovement* h = hand()) h->StopShowingPath();
    if (practice::PracticePlay* p = practice()) p->letterChanged();
    // Started after the clearing above, as StopAllRoutines there, or inside CLearDots, would end
    // it.
    StartRoutine(DisplayWhiteAlphabetRoutine());
}

void GameController::ResetLetter() {
    if (practice::PracticePlay* p = practice()) p->restartStep();
    // Once the dots are gone, the CLearDots inside PopulateLetter returns early and does not stop
    // routines a second time.
    CLearDots();
    ClearLines();
    currentStrokeIndex = 0;
    currentDotIndex = 0;
    PopulateLetter();
    // PopulateLetter does not bring the phonic pictures in, so its callers schedule them; Start
    // and the reveal do the same.
    Invoke("PopulatePhonics", 1.5f);
}

// Brings the outline in over about half a second, with tracing off throughout; startTracing is set
// again when the dots are laid out.
engine::Routine GameController::DisplayWhiteAlphabetRoutine() {
    startTracing = false;
    engine::Color c;
    if (auto* letter = letterRenderer.get(); letter && !currentLetterTable.rows.empty()) {
        // Every row carries the letter's pictures, and the first is used. The collider is refitted
        // after the picture is set because its size is read from it.
        letter->sprite = currentLetterTable.rows.front().INITIAL_IMAGE;
        refitLetterCollider();
        c = letter->color;
        letter->color = {c.r, c.g, c.b, 0};
    }
    const float full = practice() ? practice()->outlineAlpha() : 1.0f;  // faint or gone in some practice steps
    co_await engine::WaitSeconds{0.05f};
    for (int i = 1; i <= 10; ++i) {
        // Only the alpha changes. At full = 1 the steps are 0.1, 0.2 and so on to 1.0; at full =
        // 0.5 they run from 0.05 to 0.5.
        if (auto* letter = letterRenderer.get()) letter->color = {c.r, c.g, c.b, full * static_cast<float>(i) / 10};
        co_await engine::WaitSeconds{0.05f};
    }
    // When practice takes over, no dots are laid out from here.
    if (practice::PracticePlay* p = practice(); p && p->takeOverAfterOutline()) co_return;
    if (inLetterScene()) Invoke("PopulateStrokePoints", firstDotsDelay());
    else PopulateStrokePoints();
}

// The box is made anew so that it takes the size of the new picture: while the finger is
// over it, the finger has not left the letter.
void GameController::refitLetterCollider() {
    engine::SpriteRenderer* letter = letterRenderer.get();
    if (!letter) return;
    engine::GameObject& object = letter->gameObject();
    if (auto* old = object.GetComponent<engine::BoxCollider2D>()) world().destroy(*old);
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    // Without a picture the new box keeps its default size.
    if (letter->sprite) box.size = {letter->sprite->worldWidth(), letter->sprite->worldHeight()};
}

// ---- the dots of one stroke

void GameController::PopulateStrokePoints() {
    // A late "PopulateStrokePoints" (from a letter replaced before it fired) can arrive
    // while the letter is complete: there is no stroke left to lay out.
    if (currentStrokeIndex < 0 || currentStrokeIndex >= static_cast<int>(currentLetterTable.rows.size())) return;
    // Touches must not trace while the dots are being replaced; the flag is set again once the new
    // ones stand.
    startTracing = false;
    if (HandMovement* h = hand()) h->StopShowingPath();
    CLearDots();
    const LetterRow& row = currentLetterTable.rows[static_cast<std::size_t>(currentStrokeIndex)];
    // POSITIONS holds a list of strokes and is indexed with the stroke number as well: the row for
    // stroke 1 supplies its entry 1.
    const Stroke stroke = (*row.POSITIONS)[static_cast<std::size_t>(currentStrokeIndex)];
    currentDotIndex = 0;
    currentDotPositions = stroke;
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        engine::GameObject* dot = spawn(dotTemplate, stroke[i]);
        if (!dot) continue;
        dotsList.push_back(dot->handle());
        if (i == 0) setDotPicture(0, homeDot, 2);  // the home dot is drawn over the others
        else setDotPicture(static_cast<int>(i), otherDot);
    }
    startTracing = true;
    // Started after CLearDots, which stops the blink of the previous stroke along with the other
    // routines.
    if (!dotsList.empty()) StartRoutine(DotBlinkRoutine(dotsList.front()));
    if (HandMovement* h = hand()) {
        // InitiateShowingPath returns at once on an empty path and starts from the controller's
        // currentDotIndex, so both the waypoints and the index reset above have to be in place
        // first.
        h->waypoints = currentDotPositions;
        h->InitiateShowingPath();
    }
}

// An index outside the list or a dot already destroyed is ignored. The default sortingOrder of -1
// leaves the drawing order as it is.
void GameController::setDotPicture(int index, const engine::Sprite* picture, int sortingOrder) {
    if (index < 0 || static_cast<std::size_t>(index) >= dotsList.size()) return;
    engine::GameObject* dot = dotsList[static_cast<std::size_t>(index)].get();
    if (!dot) return;
    if (auto* sprite = dot->GetComponent<engine::SpriteRenderer>()) {
        sprite->sprite = picture;
        if (sortingOrder >= 0) sprite->sortingOrder = sortingOrder;
    }
}

// Shows nextDot and nextDotBlink in turn, `blinkHold` (0.3 s) each, while `blink` is set;
// any other picture on the dot is left alone.
engine::Routine GameController::DotBlinkRoutine(engine::ObjectHandle blinkDot) {
    // Pictures are compared by name, not by pointer. Capturing blinkDot by reference holds across
    // the waits because a coroutine keeps its by-value parameters in its own frame.
    auto shows = [&blinkDot](const engine::Sprite* picture) {
        engine::GameObject* dot = blinkDot.get();
        auto* sprite = dot ? dot->GetComponent<engine::SpriteRenderer>() : nullptr;
        return sprite && sprite->sprite && picture && sprite->sprite->name == picture->name;
    };
    auto show = [&blinkDot](const engine::Sprite* picture) {
        if (engine::GameObject* dot = blinkDot.get())
            if (auto* sprite = dot->GetComponent<engine::SpriteRenderer>()) sprite->sprite = picture;
    };
    // A hold of 0.3 s gives 3 ticks. Rounding matters, as a float quotient just under 3 would
    // otherwise be cut to 2, and a very short hold still gets one tick.
    const int ticks = std::max(1, static_cast<int>(std::lround(blinkHold / 0.1f)));  // of 0.1 s
    co_await engine::WaitSeconds{0.1f};
    blink = true;
    while (true) {
        if (!blink) co_return;
        if (shows(nextDotBlink)) show(nextDot);
        // Waiting in short ticks lets a cleared blink flag be noticed within 0.1 s instead of
        // after a full hold. The loop then breaks, the second one waits a tick more, and the test
        // at the top ends the routine.
        for (int i = 0;;) {
            co_await engine::WaitSeconds{0.1f};
            if (blink) ++i;
            if (!(blink && i < ticks)) break;
        }
        if (shows(nextDot) && blink) show(nextDotBlink);
        for (int i = 0;;) {
            co_await engine::WaitSeconds{0.1f};
            if (blink) ++i;
            if (!(blink && i < ticks)) break;
        }
    }
}

// ---- clearing

namespace {
// A handle whose object is already gone is skipped, and the list ends up empty in either case.
void destroyAll(engine::World& world, std::vector<engine::ObjectHandle>& list) {
    if (list.empty()) return;
    for (const engine::ObjectHandle& h : list)
        if (engine::GameObject* o = h.get()) world.destroy(*o);
    list.clear();
}
}  // namespace

void GameController::ClearLines() { destroyAll(world(), linesList); }
void GameController::ClearStrokes() { destroyAll(world(), strokesList); }

// Stops every routine of this controller, not just the blink, when there are dots to clear.
// PopulateLetter and PopulateStrokePoints therefore start the outline fade and the new blink after
// calling it.
void GameController::CLearDots() {
    if (dotsList.empty()) return;  // running routines carry on
    StopAllRoutines();
    destroyAll(world(), dotsList);
}

// ---- sparkles

void GameController::AssignCurrentSparkles() {
    if (sparkleObjects.empty()) return;
    // The size is the upper bound and is itself left out: three sets give index 0, 1 or 2.
    sparkles = sparkleObjects[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(sparkleObjects.size())))];
    particleSystems.clear();
    if (engine::GameObject* set = sparkles.get())
        for (auto* system : set->GetComponentsInChildren<engine::ParticleSystem>(true))
            particleSystems.push_back(system->handleAs<engine::ParticleSystem>());
}

// The set is activated before its systems are told to play. The wait at the end is also what makes
// this function a coroutine.
engine::Routine GameController::StartParticleShower() {
    showering = true;
    if (engine::GameObject* set = sparkles.get()) set->SetActive(true);
    for (const auto& h : particleSystems)
        if (auto* system = h.get()) system->play();
    co_await engine::NextFrame{};
}

// Does nothing but wait a frame unless a shower is on, so PopulateLetter can start it for every
// letter, the first included.
engine::Routine GameController::StopParticleShower() {
    if (showering) {
        for (const auto& h : particleSystems)
            if (auto* system = h.get()) system->stop();
        co_await engine::WaitSeconds{3};
        if (engine::GameObject* set = sparkles.get()) set->SetActive(false);
        showering = false;
    }
    co_await engine::NextFrame{};
}

// ---- helpers

// Templates sit inactive in the scene; their copies are switched on.
engine::GameObject* GameController::spawn(const engine::ObjectHandle& from, engine::Vec3 position) {
    engine::GameObject* original = from.get();
    if (!original) return nullptr;
    engine::GameObject& copy = world().clone(*original, position, engine::Quat::identity());
    copy.SetActive(true);
    return &copy;
}

// Also makes the copy the current line, with its drawer. If the template is gone, both keep their
// old values, and the caller gets null. Adding the copy to a list is left to the caller.
engine::GameObject* GameController::cloneLine() {
    engine::GameObject* original = lineTemplate.get();
    if (!original) return nullptr;
    engine::GameObject& copy = world().clone(*original);
    copy.SetActive(true);
    currentLine = copy.handle();
    auto* drawer = copy.GetComponent<engine::LineRenderer>();
    currentLineDrawer = drawer ? drawer->handleAs<engine::LineRenderer>() : engine::Handle<engine::LineRenderer>();
    return &copy;
}

// Looked up afresh on each call; null when the object is gone or lacks the component, which
// callers test for.
HandMovement* GameController::hand() const {
    engine::GameObject* o = handObject.get();
    return o ? o->GetComponent<HandMovement>() : nullptr;
}

app::MenuController* GameController::menu() const {
    engine::GameObject* o = menuScript.get();
    return o ? o->GetComponent<app::MenuController>() : nullptr;
}

practice::PracticePlay* GameController::practice() const { return GetComponent<practice::PracticePlay>(); }

// The same praise, reveal and next letter as a traced letter's last stroke brings.
void GameController::revealWritten() {
    const bool numbers = DataFeed::letterCategory.find("NUMBERS") != std::string::npos;
    // The praise uses the female voices, while PopulateLetter names the letter from the male ones.
    const auto& voices = numbers ? DataFeed::numbersCllipsFemale : DataFeed::alphabetCllipsFemale;
    playOneShot(entryOrNull(voices, currentLetterIndex));
    // Marks the letter complete: with 3 strokes the index becomes 3, past the last row, so a late
    // PopulateStrokePoints returns without laying out dots.
    currentStrokeIndex = strokeCount;
    StartRoutine(DisplayColorAlphabetRoutine());
}

// An exact match on the scene name; the numbers scene gives false, so it gets its dots without the
// extra delay and skips the shrinking of the phonic pictures.
bool GameController::inLetterScene() const {
    const std::string& scene = engine().activeSceneName();
    return scene == "Upper" || scene == "Lower";
}

void GameController::playOneShot(const engine::AudioClip* clip) {
    if (auto* source = audioSource.get(); source && clip) source->PlayOneShot(clip);
}

const engine::MethodTable& GameController::methods() const {
    // Built once, on first use. Delayed calls name their method by string, so renaming
    // PopulateStrokePoints or PopulatePhonics means changing the entry here and the Invoke calls
    // together.
    static const auto table = engine::MethodTable::of<GameController>({
        {"PopulateStrokePoints", &GameController::PopulateStrokePoints},
        {"PopulatePhonics", &GameController::PopulatePhonics},
        {"PopulateLetter", &GameController::PopulateLetter},
        {"ResetLetter", &GameController::ResetLetter},
        {"ClearStrokes", &GameController::ClearStrokes},
        {"ClearLines", &GameController::ClearLines},
        {"HideTextElements", &GameController::HideTextElements},
        {"ShowTextElements", &GameController::ShowTextElements},
        {"SetScaleZeroRoutine", &GameController::SetScaleZeroRoutine},
        {"SetLocalScaleRoutine", &GameController::SetLocalScaleRoutine},
        {"SetPhonicCollider", &GameController::SetPhonicCollider},
    });
    return table;
}

// Covers the scene references set in the editor; a new one needs a line here. The audio source and
// camera are left out because Start takes them from the controller's own object.
void GameController::remapReferences(const engine::CloneMap& map) {
    letterObject = map.map(letterObject);
    letterRenderer = map.map(letterRenderer);
    handObject = map.map(handObject);
    menuScript = map.map(menuScript);
    lineTemplate = map.map(lineTemplate);
    dotTemplate = map.map(dotTemplate);
    flareTemplate = map.map(flareTemplate);
    bg = map.map(bg);
    for (auto& h : sparkleObjects) h = map.map(h);
    for (auto& h : PhonicObjects) h = map.map(h);
}

}  // namespace tracing
