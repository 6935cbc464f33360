/*
 * Takes a child through four steps for one character: watching the pen draw it, tracing it,
 * drawing it stroke by stroke over a faint outline, and writing it from memory. letterChanged and
 * beginStep both stop the running routines, clear the scene and set the step; startStepPlay then
 * starts the watching or opens the ink, while tracing is left to the GameController. Update turns
 * touches into ink and lift sends it to a judge, at once in step 3 and after a still moment in
 * step 4. Verdicts go to the event sink, passes to the progress store, and routines lead on to the
 * next step.
 */
#include "tracing/practice/practice_play.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/data_feed.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event_sink.h"
#include "engine/core/failure.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/graphics.h"
#include "tracing/game_controller.h"
#include "tracing/practice/writing_lines.h"

namespace tracing::practice {

namespace {

constexpr float kWatchPace = 2.6f;        // world units a second: a steady hand
constexpr float kCorrectionPace = 1.8f;   // slower: the stroke to learn
constexpr float kJudgeAfterLift = 1.5f;   // seconds of stillness before a written letter is judged
constexpr float kInkStep = 0.04f;         // world units between kept ink points
constexpr float kFaintOutline = 0.3f;     // step 3's outline
constexpr int kFailsBeforeTracing = 3;    // step-4 tries in a row before tracing again
// Depth of ink and page lines. Markers are placed 0.2 below this value and the pen 0.5 below it.
constexpr float kInkZ = 10;
// Bounds on what a child's scribbling keeps: points a stroke (minutes of drawing without a
// lift) and strokes a try (beyond them the letter is judged as it stands).
constexpr std::size_t kMaxInkPoints = 2000;
constexpr std::size_t kMaxInkStrokes = 40;

const engine::Color kChildInk{0.16f, 0.45f, 0.93f, 1};
const engine::Color kModelInk{0.3f, 0.3f, 0.42f, 0.9f};
const engine::Color kCorrectionInk{0.25f, 0.72f, 0.42f, 0.85f};  // gentle, not a warning red
const engine::Color kLineInk{0.45f, 0.55f, 0.8f, 0.7f};

// A dot is a stroke of exactly two identical points. The comparison is exact, so a very short dab
// with two different points is not a dot.
bool isDot(const Stroke& s) { return s.size() == 2 && s[0].x == s[1].x && s[0].y == s[1].y; }

// Unit vector from the start to the first point more than 0.05 away; nearer points are skipped
// because their direction says little and a zero distance would divide by zero. Points (0,0),
// (0.03,0), (0.3,0.4) give (0.6, 0.8). A dot has no such point and gets the fallback, pointing
// right.
engine::Vec3 directionAt(const Stroke& s) {
    for (std::size_t i = 1; i < s.size(); ++i) {
        const float dx = s[i].x - s[0].x, dy = s[i].y - s[0].y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > 0.05f) return {dx / d, dy / d, 0};
    }
    return {1, 0, 0};
}

// Squared distance from `at` to the nearest point of the letter's strokes (along each
// segment, not only at the dots).
float strokeClearance(engine::Vec3 at, const LetterStrokes& strokes) {
    // Large enough to lose to any point in the scene; it is what comes back when there are no
    // segments at all.
    float best = 1e9f;
    for (const Stroke& s : strokes)
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            for (int f = 0; f < 4; ++f) {
                // Samples a segment at 0, 1/4, 1/2 and 3/4 of its length. Its end is left to the
                // next segment, which samples it as its own 0.
                const float u = static_cast<float>(f) / 4;
                const float x = s[i].x + (s[i + 1].x - s[i].x) * u - at.x, y = s[i].y + (s[i + 1].y - s[i].y) * u - at.y;
                best = std::min(best, x * x + y * y);
            }
    return best;
}

// Squared distance to the nearest marker already placed, so callers take the root. With none
// placed it is 1e9, which leaves the ink as the only limit on the first marker.
float takenClearance(engine::Vec3 at, const std::vector<engine::Vec3>& taken) {
    float best = 1e9f;
    for (const engine::Vec3& p : taken) best = std::min(best, (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y));
    return best;
}

// Where a stroke's number goes: around its start, off the letter's ink and the numbers and
// arrows already placed (two strokes often start at one point, as in A), as near as that
// allows to just behind the start, on its arrow's side, so each number reads with its arrow.
engine::Vec3 numberPlace(const Stroke& s, engine::Vec3 d, engine::Vec3 side, const LetterStrokes& strokes,
                         const std::vector<engine::Vec3>& taken) {
    constexpr float kRadius = 0.62f, kOffInk = 0.45f, kOffOthers = 0.7f;
    const engine::Vec3 start = s.front();
    // The ideal place: 0.7 back along the stroke and 0.5 towards the arrow's side. For a stroke
    // going down, d = (0,-1), with side (1,0), that is 0.5 right of the start and 0.7 above it.
    const engine::Vec3 want{start.x + (-d.x * 0.7f + side.x * 0.5f), start.y + (-d.y * 0.7f + side.y * 0.5f), 0};
    engine::Vec3 best = start, clearest = start;
    float bestNear = 1e9f, bestClear = -1;
    // Tries 24 places on a circle around the start, 15 degrees apart. Two winners are tracked: the
    // place nearest to the ideal among those clear enough, and the clearest of all as a fallback.
    for (int k = 0; k < 24; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 12;
        const engine::Vec3 at{start.x + kRadius * std::cos(a), start.y + kRadius * std::sin(a), 0};
        const float ink = std::sqrt(strokeClearance(at, strokes)), others = std::sqrt(takenClearance(at, taken));
        // Each distance is divided by the one it needs, so 1 or more means both are met. With the
        // ink 0.36 away and the others 1.4 away this is min(0.8, 2) = 0.8, too close to the ink.
        const float clear = std::min(ink / kOffInk, others / kOffOthers);
        if (clear > bestClear) {
            bestClear = clear;
            clearest = at;
        }
        const float near = (at.x - want.x) * (at.x - want.x) + (at.y - want.y) * (at.y - want.y);
        if (clear >= 1 && near < bestNear) {
            bestNear = near;
            best = at;
        }
    }
    // bestNear still at its first value means no place on the circle was clear enough, as in a
    // crowded letter; the least crowded one is used then.
    return bestNear < 1e9f ? best : clearest;
}

}  // namespace

// ---- set-up

void PracticePlay::Awake() {
    // The run's store when there is one (the start-up or the grown-ups' corner offers it),
    // else our own beside the settings, kept in the browser the way the settings are.
    if (engine().service<ProgressStore>()) return;
    const engine::SettingsStore* store = engine().service<engine::SettingsStore>();
    // Without a settings path there is nowhere to keep progress. progress() then returns null, and
    // play goes on with nothing recorded.
    if (!store || store->path().empty()) return;
    ownProgress_ = std::make_shared<ProgressStore>(ProgressStore::pathBeside(store->path()),
                                                   [](std::string_view line) { engine::logWarning(line); });
    ownProgress_->setSavedListener([this] {
        // The settings store is looked up at the time of the call, not captured from above, and
        // nothing happens when there is none.
        if (const auto* s = engine().service<engine::SettingsStore>()) s->folderWritten();
    });
}

void PracticePlay::OnDestroy() { ownProgress_.reset(); }

// Looks for the shared store on each call, so one offered after Awake takes over from our own. May
// return null; callers must check.
ProgressStore* PracticePlay::progress() const {
    if (auto* shared = engine().service<ProgressStore>()) return shared;
    return ownProgress_.get();
}

GameController* PracticePlay::controller() const { return GetComponent<GameController>(); }

Category PracticePlay::category() const {
    // Matches by substring, with LOWER tried first. Any other text, an empty one included, counts
    // as UPPER.
    const std::string& c = DataFeed::letterCategory;
    if (c.find("LOWER") != std::string::npos) return Category::LOWER;
    if (c.find("NUMBERS") != std::string::npos) return Category::NUMBERS;
    return Category::UPPER;
}

int PracticePlay::index() const {
    const GameController* c = controller();
    const int i = c ? c->currentLetterIndex : 0;
    // Keeps the index inside the category, so model() and the store are never asked for a
    // character past its end. Needs a category with at least one character, as clamp requires its
    // bounds in order.
    return std::clamp(i, 0, characterCount(category()) - 1);
}

LetterStrokes PracticePlay::model() const { return letterStrokes(category(), index()); }

// ---- the controller's hooks

void PracticePlay::letterChanged() {
    const std::string name = characterName(category(), index());
    // Failures in a row count for one character only. The comparison has to come before the last
    // index and category are overwritten below.
    if (index() != lastIndex_ || DataFeed::letterCategory != lastCategory_) failsInRow_ = 0;
    lastIndex_ = index();
    lastCategory_ = DataFeed::letterCategory;
    // Routines stop before the scene is cleared: one left waiting from the previous letter would
    // still call beginStep and move the new letter to another step.
    StopAllRoutines();
    clearAll();
    // A step left by staysAfterReveal wins and is used once. Otherwise the child resumes after the
    // last step passed, capped at the fourth: 0 passed gives step 1, 2 gives step 3, and 4 gives
    // step 4 again.
    if (pending_) {
        step_ = *pending_;
    } else {
        const ProgressStore* p = progress();
        step_ = std::min((p ? p->passedStep(category(), index()) : 0) + 1, 4);
    }
    pending_.reset();
    announce();
    showLines();
    showDoneButton(step_ == 1 || step_ == 4);
    refreshGrid();
}

float PracticePlay::outlineAlpha() const {
    switch (step_) {
        case 3: return kFaintOutline;
        case 4: return 0;
        default: return 1;
    }
}

// Returns true when this class plays the step itself, and false for step 2, where the controller
// carries on with its own tracing.
bool PracticePlay::takeOverAfterOutline() {
    if (step_ == 2) return false;
    startStepPlay();
    return true;
}

// Tracing has been completed: step 2 is recorded as passed and step 3 is left pending for the next
// letterChanged. In the other steps nothing changes and the answer is false.
bool PracticePlay::staysAfterReveal() {
    if (step_ != 2) return false;
    if (ProgressStore* p = progress()) p->recordStep(category(), index(), 2, true);
    pending_ = 3;
    return true;
}

void PracticePlay::Done() {
    if (step_ == 1) {
        // In step 4 the button judges at once instead of waiting out the still time, but only with
        // ink on the page, no stroke under way and no verdict already given.
        beginStep(2);  // skipped, so not passed
    } else if (step_ == 4 && accepting_ && !drawing_ && !ink_.empty()) {
        judgeLetterNow();
    }
}

// ---- steps

void PracticePlay::beginStep(int step) {
    // This also stops the routine that called it, so callers make beginStep their last statement
    // and nothing after it is relied on.
    StopAllRoutines();
    clearAll();
    step_ = step;
    announce();
    showLines();
    showDoneButton(step_ == 1 || step_ == 4);
    if (GameController* c = controller()) {
        // the outline again (a reveal may have coloured it), at the step's strength
        if (auto* letter = c->letterRenderer.get(); letter && !c->currentLetterTable.rows.empty())
            letter->sprite = c->currentLetterTable.rows.front().INITIAL_IMAGE;
        c->ClearStrokes();
        c->ClearLines();
        c->currentStrokeIndex = 0;
    }
    setOutlineAlpha(outlineAlpha());
    // Tracing needs the controller's stroke points, rebuilt from the first stroke after the resets
    // above. The other steps are played from here.
    if (step_ == 2) {
        if (GameController* c = controller()) c->PopulateStrokePoints();
    } else {
        startStepPlay();
    }
}

void PracticePlay::startStepPlay() {
    due_ = 0;
    ink_.clear();
    judgeAt_.reset();
    // Negative means no touch yet. The first touch of the try sets it, so ink times count from
    // that touch and not from the start of the step.
    tryStart_ = -1;
    switch (step_) {
        case 1:
            showMarkers(false);
            StartRoutine(WatchRoutine());
            break;
        case 3:
            showMarkers(true);
            accepting_ = true;
            // The handle is kept so that judgeStrokeNow can stop this pulse when the stroke is
            // passed.
            pulse_ = StartRoutine(PulseRoutine(0));
            break;
        case 4: accepting_ = true; break;
        default: break;
    }
}

void PracticePlay::announce() {
    engine::EventSink* sink = engine().service<engine::EventSink>();
    if (!sink) return;
    engine::JsonLine line = sink->begin("step");
    line.field("char", characterName(category(), index()))
        .field("category", categoryName(category()))
        .field("step", step_);
    sink->write(line);
}

// Removes what a step has put in the scene and closes the ink. The pen is only hidden, since
// penStart reuses it. The pulse handle is forgotten without stopping its routine, so callers must
// call StopAllRoutines first.
void PracticePlay::clearAll() {
    auto destroyAll = [this](std::vector<engine::ObjectHandle>& list) {
        for (const engine::ObjectHandle& h : list)
            if (engine::GameObject* o = h.get()) world().destroy(*o);
        list.clear();
    };
    destroyAll(inkLines_);
    destroyAll(lines_);
    destroyAll(markers_);
    penHide();
    if (engine::GameObject* o = penInk_.get()) world().destroy(*o);
    penInk_ = {};
    currentInk_ = {};
    accepting_ = drawing_ = false;
    judgeAt_.reset();
    ink_.clear();
    pulsing_ = false;
    pulse_ = 0;
}

// The lines of a school page: in steps 3 and 4, and for the small letters in every step.
void PracticePlay::showLines() {
    if (!(step_ >= 3 || category() == Category::LOWER)) return;
    const WritingLines l = writingLinesFor(category(), index());
    // Draws one line across the page at height y, with sorting order -2 against the ink's 0. It is
    // kept in lines_ so that clearAll finds it.
    auto line = [this](const char* name, float y, float width, float alpha) {
        engine::Color c = kLineInk;
        c.a = alpha;
        engine::GameObject& o = newLine(name, c, width, -2);
        o.GetComponent<engine::LineRenderer>()->setPositions({{-3.2f, y, kInkZ}, {3.2f, y, kInkZ}});
        lines_.push_back(o.handle());
    };
    line("Line_Base", l.base, 0.07f, 0.9f);
    line("Line_XHeight", l.xHeight, 0.04f, 0.55f);
    if (l.showTop) line("Line_Top", l.top, 0.05f, 0.7f);
}

// Each stroke's start: its number just before it and an arrow beside it along its way.
void PracticePlay::showMarkers(bool all) {
    // Adds two handles to markers_ for each stroke, first the number and then the arrow, so stroke
    // k has entries 2k and 2k + 1. showStart and PulseRoutine rely on this layout.
    const LetterStrokes strokes = model();
    std::vector<engine::Vec3> taken;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const Stroke& s = strokes[k];
        const engine::Vec3 d = directionAt(s);
        const engine::Vec3 start = s.front();
        // the arrow beside the stroke's first stretch, where it is clearest of the ink and
        // of the markers already placed
        engine::Vec3 side{-d.y, d.x, 0}, arrowAt = start;
        // Below any real clearance, so the first place tried is always accepted.
        float arrowClear = -1;
        // Six places are tried, at three distances along the stroke and 0.42 to either side,
        // nearest first. If the first scores 1.0, one at 1.04 is passed over and one at 1.1 is
        // taken.
        for (float along : {0.8f, 1.15f, 1.5f})
            for (float sign : {1.0f, -1.0f}) {
                const engine::Vec3 at{start.x + d.x * along + sign * side.x * 0.42f,
                                      start.y + d.y * along + sign * side.y * 0.42f, 0};
                const float clear = std::min(std::sqrt(strokeClearance(at, strokes)) / 0.4f,
                                             std::sqrt(takenClearance(at, taken)) / 0.65f);
                if (clear > arrowClear + 0.05f) {  // the nearer place unless another is clearly clearer
                    arrowClear = clear;
                    arrowAt = at;
                }
            }
        // A negative dot product means the arrow ended up on the other side. The side is flipped
        // so that numberPlace puts the number on the arrow's side.
        if ((arrowAt.x - start.x) * side.x + (arrowAt.y - start.y) * side.y < 0) side = {-side.x, -side.y, 0};
        const engine::Vec3 place = numberPlace(s, d, side, strokes, taken);
        taken.push_back(place);
        // Strokes beyond the number pictures reuse the last one: with three pictures, strokes 4
        // and 5 both show the third. The inner test keeps size() - 1 from wrapping round when
        // there are none.
        const std::size_t n = std::min(k, numbers.empty() ? 0 : numbers.size() - 1);
        engine::GameObject& number = world().createObject("Start_" + std::to_string(k + 1));
        number.setPosition({place.x, place.y, kInkZ - 0.2f});
        auto& picture = number.AddComponent<engine::SpriteRenderer>();
        picture.sprite = numbers.empty() ? nullptr : numbers[n];
        picture.sortingOrder = 3;
        number.setLocalScale({0.55f, 0.55f, 1});
        engine::GameObject& way = world().createObject("Arrow_" + std::to_string(k + 1));
        way.setPosition({arrowAt.x, arrowAt.y, kInkZ - 0.2f});
        taken.push_back(way.position());
        // The angle in degrees, so the picture has to point right when unturned. A downward
        // stroke, d = (0,-1), gives -90.
        way.setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 180.0f / 3.14159265f});
        way.setLocalScale({0.7f, 0.7f, 1});
        auto& arrowPicture = way.AddComponent<engine::SpriteRenderer>();
        // A dot has no way to show. Its arrow object is still made, without a picture, to keep the
        // pairs in markers_ in step.
        arrowPicture.sprite = isDot(s) ? nullptr : arrow;
        arrowPicture.sortingOrder = 3;
        markers_.push_back(number.handle());
        markers_.push_back(way.handle());
        // Watching: a stroke's start shows when the pen gets there.
        if (!all && k > 0) {
            number.SetActive(false);
            way.SetActive(false);
        }
    }
}

void PracticePlay::showDoneButton(bool shown) {
    // The wish is stored apart from the button's real state. Update passes it in again each frame,
    // so the button goes when the grid opens and comes back when it closes.
    doneWanted_ = shown;
    const engine::GameObject* grid = letterGrid.get();
    const bool gridOpen = grid && grid->activeSelf();
    if (engine::GameObject* b = doneButton.get(); b && b->activeSelf() != (shown && !gridOpen))
        b->SetActive(shown && !gridOpen);
}

void PracticePlay::setOutlineAlpha(float alpha) {
    GameController* c = controller();
    if (auto* letter = c ? c->letterRenderer.get() : nullptr) {
        engine::Color col = letter->color;
        letter->color = {col.r, col.g, col.b, alpha};
    }
}

// Each grid cell shows how many of its character's four steps are passed.
void PracticePlay::refreshGrid() {
    const ProgressStore* p = progress();
    for (std::size_t i = 0; i < gridLabels.size(); ++i) {
        engine::GameObject* o = gridLabels[i].get();
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        if (!text) continue;
        const int passed = p ? p->passedStep(category(), static_cast<int>(i)) : 0;
        text->text = std::to_string(passed) + "/4";
    }
}

// ---- ink

engine::GameObject& PracticePlay::newLine(const char* name, engine::Color color, float width, int order) {
    engine::GameObject& o = world().createObject(name);
    auto& line = o.AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = width;
    line.startColor = line.endColor = color;
    line.materialColor = engine::Color::white();
    line.numCapVertices = line.numCornerVertices = 8;
    line.sortingOrder = order;
    return o;
}

// True only when the raycast's hit is the letter itself, so another collider hit at that point
// keeps a stroke from starting. Only the start of a touch is tested; a stroke under way may leave
// the letter.
bool PracticePlay::onTheLetter(engine::Vec3 w) const {
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(w.xy());
    const GameController* c = controller();
    engine::GameObject* letter = c ? c->letterObject.get() : nullptr;
    return hit && letter && hit.gameObject() == letter;
}

void PracticePlay::Update() {
    showDoneButton(doneWanted_);  // hidden under the open grid
    // While the sound plays nothing here advances, a waiting judgement included; it happens on the
    // first frame after.
    if (roles::LetterController::phonicPlaying || !accepting_) return;
    GameController* c = controller();
    if (!c) return;
    const double now = engine().clock().time;
    const bool began = c->TouchBegan(), ended = c->TouchEnded();
    // A cancelled touch counts as a lift, so the stroke is not left open and its ink is still
    // judged.
    if (drawing_ && c->firstTouchCancelled()) lift();
    // The touch that would begin stroke 41 is not drawn; it has the 40 already there judged.
    if (!drawing_ && began && step_ == 4 && ink_.size() >= kMaxInkStrokes) {
        judgeLetterNow();
        return;
    }
    if (!drawing_ && began) {
        const engine::Vec3 w = c->touchWorldPoint();
        if (onTheLetter(w)) {
            judgeAt_.reset();  // a new touch: the wait starts again at its lift
            if (tryStart_ < 0) tryStart_ = now;
            drawing_ = true;
            startInk(w);
        }
    } else if (drawing_) {
        extendInk(c->touchWorldPoint());
    }
    // Tested apart from the branches above, so a tap that begins and ends within one frame still
    // gets its lift. Dots depend on this.
    if (drawing_ && ended) lift();
    // judgeAt_ is set only by a lift in step 4. A lift at 10.0 s is judged from 11.5 s on, unless
    // a new touch on the letter clears it first; the tiny margin absorbs rounding in the times.
    if (!drawing_ && judgeAt_ && now + 1e-6 >= *judgeAt_) judgeLetterNow();
}

void PracticePlay::startInk(engine::Vec3 w) {
    engine::GameObject& o = newLine("Ink", kChildInk, 0.36f, 0);
    o.GetComponent<engine::LineRenderer>()->setPositions({{w.x, w.y, kInkZ}});
    currentInk_ = o.handle();
    inkLines_.push_back(currentInk_);
    // Step 3 judges one stroke at a time, so the previous one is dropped. Step 4 gathers the whole
    // letter.
    if (step_ == 3) ink_.clear();
    ink_.push_back({{w.x, w.y, static_cast<float>(engine().clock().time - tryStart_)}});
}

void PracticePlay::extendInk(engine::Vec3 w) {
    if (ink_.empty()) return;
    InkStroke& s = ink_.back();
    // A full stroke takes no more points but stays open until the lift, so it is judged by what
    // was kept.
    if (s.size() >= kMaxInkPoints) return;
    const float dx = w.x - s.back().x, dy = w.y - s.back().y;
    // Distance is measured from the last kept point, so slow movement adds up until it counts. A
    // move of (0.03, 0.02) gives 0.0013, under 0.0016, and is skipped.
    if (dx * dx + dy * dy < kInkStep * kInkStep) return;
    s.push_back({w.x, w.y, static_cast<float>(engine().clock().time - tryStart_)});
    engine::GameObject* o = currentInk_.get();
    if (auto* line = o ? o->GetComponent<engine::LineRenderer>() : nullptr) line->positions.push_back({w.x, w.y, kInkZ});
}

void PracticePlay::lift() {
    drawing_ = false;
    if (ink_.empty()) return;
    if (step_ == 3) {
        const InkStroke stroke = ink_.back();
        judgeStrokeNow(stroke);
    } else if (step_ == 4) {
        judgeAt_ = engine().clock().time + kJudgeAfterLift;
    }
}

void PracticePlay::writeVerdict(int step, int stroke, const Verdict& verdict) {
    engine::EventSink* sink = engine().service<engine::EventSink>();
    if (!sink) return;
    // Has to be a named local: VerdictLine holds only a view of it, which must stay valid until
    // appendVerdict is done.
    const std::string name = characterName(category(), index());
    engine::JsonLine line = sink->begin("verdict");
    appendVerdict(line, {.character = name, .category = categoryName(category()), .step = step, .stroke = stroke},
                  verdict);
    sink->write(line);
}

void PracticePlay::judgeStrokeNow(const InkStroke& stroke) {
    const LetterStrokes strokes = model();
    if (due_ >= static_cast<int>(strokes.size())) return;
    const Verdict v = judgeStroke(strokes, due_, stroke, settings.checkOptions());
    // Written before due_ moves on; the log counts strokes from 1 and due_ from 0.
    writeVerdict(3, due_ + 1, v);
    // A failed stroke leaves due_ and its pulse as they are, so the child can try the same stroke
    // again without limit.
    if (!v.ok) {
        StartRoutine(FadeAwayRoutine(currentInk_));  // the stroke fades; its start pulses on
        currentInk_ = {};
        return;
    }
    ++due_;
    if (pulse_) StopRoutine(pulse_);
    pulse_ = 0;
    if (due_ < static_cast<int>(strokes.size())) {
        pulse_ = StartRoutine(PulseRoutine(due_));
        return;
    }
    // All strokes are passed. The ink closes now, so touches during the pause before step 4 draw
    // nothing.
    accepting_ = false;
    if (ProgressStore* p = progress()) p->recordStep(category(), index(), 3, true);
    refreshGrid();
    StartRoutine(NextStepRoutine(4, 0.8f));
}

void PracticePlay::judgeLetterNow() {
    // Clearing both here keeps the same ink from being judged twice, by the timer and by the
    // button.
    judgeAt_.reset();
    accepting_ = false;
    const Verdict v = judgeLetter(model(), ink_, settings.checkOptions());
    writeVerdict(4, 0, v);
    // Every try is recorded with its ink, passed or not.
    if (ProgressStore* p = progress()) p->recordTry(category(), index(), v, ink_);
    refreshGrid();
    showDoneButton(false);
    if (v.ok) {
        failsInRow_ = 0;
        if (GameController* c = controller()) c->revealWritten();
        StartRoutine(FadeAwayRoutine(engine::ObjectHandle{}));  // the ink gives way to the coloured letter
        return;
    }
    ++failsInRow_;
    // Faults are sorted by stroke with 0 first, so the first one above 0 names the earliest wrong
    // stroke: count/0, shape/2, missing/3 gives 2. With only count or extra it stays 0 and no
    // stroke is shown.
    int wrong = 0;
    for (const Fault& f : v.faults)
        if (f.stroke > 0) {
            wrong = f.stroke;
            break;
        }
    StartRoutine(CorrectionRoutine(wrong));
}

// ---- the pen

void PracticePlay::penStart(int stroke, engine::Color color) {
    // stroke counts from 0 and must exist in the model, with at least one point, since the path's
    // front is used below.
    const Stroke s = model()[static_cast<std::size_t>(stroke)];
    penPath_.assign(s.begin(), s.end());
    for (auto& p : penPath_) p.z = kInkZ;
    penLength_ = 0;
    for (std::size_t i = 1; i < penPath_.size(); ++i) {
        const float dx = penPath_[i].x - penPath_[i - 1].x, dy = penPath_[i].y - penPath_[i - 1].y;
        penLength_ += std::sqrt(dx * dx + dy * dy);
    }
    penDone_ = 0;
    engine::GameObject& ink = newLine("PenInk", color, 0.3f, 0);
    ink.GetComponent<engine::LineRenderer>()->setPositions({penPath_.front()});
    penInk_ = ink.handle();
    // Listed with the other ink, so strokes already drawn stay visible while the next one is
    // drawn, and are cleared together.
    inkLines_.push_back(penInk_);
    if (!penObject_.get()) {
        engine::GameObject& o = world().createObject("Pen");
        auto& picture = o.AddComponent<engine::SpriteRenderer>();
        picture.sprite = pen;
        picture.sortingOrder = 9;
        o.setLocalScale({0.6f, 0.6f, 1});
        penObject_ = o.handle();
    }
    if (engine::GameObject* o = penObject_.get()) {
        o->SetActive(true);
        o->setPosition({penPath_.front().x, penPath_.front().y, kInkZ - 0.5f});
    }
}

// Moves the pen on by one frame and returns true while there is path left. The line is rebuilt
// from the start on each call, so its shape does not depend on the frame rate. A dot has length 0
// and is finished at the first call.
bool PracticePlay::penStep(float speed) {
    penDone_ += speed * engine().clock().deltaTime;
    // the drawn part: every point passed, then the pen's point between two
    std::vector<engine::Vec3> drawn{penPath_.front()};
    float along = 0;
    engine::Vec3 tip = penPath_.front();
    for (std::size_t i = 1; i < penPath_.size(); ++i) {
        const engine::Vec3 a = penPath_[i - 1], b = penPath_[i];
        const float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        if (along + len <= penDone_) {
            drawn.push_back(b);
            tip = b;
            along += len;
            continue;
        }
        // How far the pen is into this segment. With segments of length 1 and 2 and 2 units done,
        // the first is passed and f = (2 - 1) / 2 = 0.5, the middle of the second.
        const float f = len > 0 ? (penDone_ - along) / len : 0;
        tip = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, kInkZ};
        drawn.push_back(tip);
        break;
    }
    if (engine::GameObject* o = penInk_.get())
        if (auto* line = o->GetComponent<engine::LineRenderer>()) line->setPositions(std::move(drawn));
    if (engine::GameObject* o = penObject_.get()) o->setPosition({tip.x, tip.y, kInkZ - 0.5f});
    return penDone_ < penLength_;
}

void PracticePlay::penHide() {
    if (engine::GameObject* o = penObject_.get()) o->SetActive(false);
}

// ---- routines

void PracticePlay::showStart(int stroke) {
    for (std::size_t m = 0; m < 2; ++m) {
        const std::size_t k = 2 * static_cast<std::size_t>(stroke) + m;
        if (engine::GameObject* o = k < markers_.size() ? markers_[k].get() : nullptr) o->SetActive(true);
    }
}

void PracticePlay::watchOver() {
    // The pen's strokes go before the short pause that ends WatchRoutine. Step 1 is recorded only
    // here, so leaving early with the button does not pass it.
    for (const engine::ObjectHandle& h : inkLines_)
        if (engine::GameObject* o = h.get()) world().destroy(*o);
    inkLines_.clear();
    penInk_ = {};
    if (ProgressStore* p = progress()) p->recordStep(category(), index(), 1, true);
    refreshGrid();
}

// Kept plain (one loop, waits at its top level): clang 14 cannot split nested ones here.
engine::Routine PracticePlay::WatchRoutine() {
    co_await engine::WaitSeconds{0.6f};
    const int count = static_cast<int>(model().size());
    int k = 0;
    bool drawing = false;
    // Each turn does one thing: sets the pen down on stroke k, moves it by a frame, or lifts it
    // and goes on to the next. A stroke 2.6 units long takes about 0.25 + 1 + 0.35 seconds.
    while (k < count) {
        if (!drawing) {
            showStart(k);
            penStart(k, kModelInk);
            drawing = true;
            co_await engine::WaitSeconds{0.25f};  // the pen sets down at the start
        } else if (penStep(kWatchPace)) {
            co_await engine::NextFrame{};
        } else {
            drawing = false;
            ++k;
            co_await engine::WaitSeconds{0.35f};  // and lifts
        }
    }
    penHide();
    co_await engine::WaitSeconds{0.8f};
    watchOver();
    co_await engine::WaitSeconds{0.3f};
    beginStep(2);
}

engine::Routine PracticePlay::CorrectionRoutine(int stroke) {
    if (GameController* c = controller(); c && tryAgain)
        if (auto* source = c->audioSource.get()) source->PlayOneShot(tryAgain);
    co_await engine::WaitSeconds{0.4f};
    // Stroke 0 means no single stroke was at fault; the pen then draws nothing and only the sound
    // and the pauses remain. The child's own ink stays visible under the correction until
    // beginStep clears it.
    const bool shown = stroke > 0 && stroke <= static_cast<int>(model().size());
    if (shown) penStart(stroke - 1, kCorrectionInk);
    while (shown && penStep(kCorrectionPace)) co_await engine::NextFrame{};
    penHide();
    co_await engine::WaitSeconds{1.4f};
    int next = 3;
    // The first and second failures in a row lead back to step 3 and the third to step 2, where
    // the count starts again.
    if (failsInRow_ >= kFailsBeforeTracing) {
        failsInRow_ = 0;
        next = 2;
    }
    beginStep(next);
}

// The start of the stroke that is due grows and shrinks a little, until it is drawn.
engine::Routine PracticePlay::PulseRoutine(int stroke) {
    // Index of the stroke's number in markers_; the arrow after it keeps its size.
    const std::size_t k = static_cast<std::size_t>(2 * stroke);
    double t = 0;
    while (true) {
        t += engine().clock().deltaTime;
        // Swings between about 0.45 and 0.65 around the 0.55 that showMarkers gives the numbers,
        // roughly once a second. The loop has no end of its own: judgeStrokeNow or StopAllRoutines
        // ends it.
        const float s = 0.55f * (1 + 0.18f * static_cast<float>(std::sin(t * 6.0)));
        if (engine::GameObject* o = k < markers_.size() ? markers_[k].get() : nullptr) o->setLocalScale({s, s, 1});
        co_await engine::NextFrame{};
    }
}

// Fades one line away (or, with no line, every ink line after a moment), then removes it.
engine::Routine PracticePlay::FadeAwayRoutine(engine::ObjectHandle line) {
    if (!line.get()) co_await engine::WaitSeconds{1.0f};
    std::vector<engine::ObjectHandle> going = line.get() ? std::vector<engine::ObjectHandle>{line} : inkLines_;
    // The lines now belong to this routine through its own list, so ink added to inkLines_ later
    // is not faded with them.
    if (!line.get()) inkLines_.clear();
    for (int i = 10; i >= 0; --i) {
        for (const engine::ObjectHandle& h : going)
            if (engine::GameObject* o = h.get())
                if (auto* l = o->GetComponent<engine::LineRenderer>()) {
                    // The minimum keeps a translucent line from brightening at the start: one at
                    // 0.85 stays there for i = 10 and 9, then drops to 0.8. The eleven steps take
                    // about 0.44 seconds.
                    l->startColor.a = l->endColor.a = std::min(l->startColor.a, static_cast<float>(i) / 10);
                }
        co_await engine::WaitSeconds{0.04f};
    }
    for (const engine::ObjectHandle& h : going)
        if (engine::GameObject* o = h.get()) world().destroy(*o);
}

engine::Routine PracticePlay::NextStepRoutine(int step, float delay) {
    co_await engine::WaitSeconds{delay};
    beginStep(step);
}

const engine::MethodTable& PracticePlay::methods() const {
    // Makes Done callable by its name; the table is built once, on first use.
    static const auto table = engine::MethodTable::of<PracticePlay>({{"Done", &PracticePlay::Done}});
    return table;
}

void PracticePlay::remapReferences(const engine::CloneMap& map) {
    // Points the scene references at their counterparts in the clone map. Handles made during
    // play, such as ink and markers, are not mapped.
    doneButton = map.map(doneButton);
    letterGrid = map.map(letterGrid);
    for (auto& h : gridLabels) h = map.map(h);
}

}  // namespace tracing::practice
