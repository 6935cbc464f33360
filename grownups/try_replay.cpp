/*
 * Draws a character's faint model strokes once, then replays the kept tries over them as growing
 * ink lines. Play clears what was there, builds the model and shows the first try; from then on
 * Update advances a clock, redraws the ink up to it and moves to the next try after a pause. The
 * current try's index is the switch they share: at -1 nothing is replayed and Update returns at
 * once. Ink lines pair with the current try's strokes by position, so showTry rebuilds them for
 * every try.
 */
#include "grownups/try_replay.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/graphics.h"
#include "grownups/findings.h"
#include "grownups/shown_text.h"

namespace grownups {

namespace {

const engine::Color kModel{0.55f, 0.55f, 0.7f, 0.35f};
const engine::Color kInk{0.12f, 0.3f, 0.75f, 1};
constexpr float kZ = 10;  // the tracing scene's plane
// The letter a little smaller than in its tracing scene, between the heading and the words.
constexpr float kScale = 0.6f, kShiftY = 0.1f;

// Model and ink both pass through here, which keeps them aligned: a point at (1, 2) shows at (0.6,
// 1.3).
engine::Vec3 shown(float x, float y) { return {x * kScale, y * kScale + kShiftY, kZ}; }

engine::LineRenderer& makeLine(engine::World& world, engine::GameObject& parent, const std::string& name,
                               engine::Color colour, float width, int order) {
    engine::GameObject& o = world.createObject(name);
    o.setParent(&parent);
    auto& line = o.AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = width;
    line.startColor = line.endColor = colour;
    line.materialColor = engine::Color::white();
    line.sortingOrder = order;
    return line;
}

}  // namespace

// The tries come by value, so the Stop below can clear the old list without touching the new one.
void TryReplay::Play(Category category, int index, std::vector<tracing::practice::KeptTry> tries) {
    Stop();
    category_ = category;
    index_ = index;
    tries_ = std::move(tries);
    const LetterStrokes& model = letterStrokes(category, index);
    for (std::size_t s = 0; s < model.size(); ++s) {
        engine::LineRenderer& line = makeLine(world(), gameObject(), "Model_" + std::to_string(s + 1), kModel, kModelWidth, 1);
        std::vector<engine::Vec3> points;
        for (const engine::Vec3& p : model[s]) points.push_back(shown(p.x, p.y));
        line.setPositions(std::move(points));
        modelLines_.push_back(line.gameObject().handle());
    }
    // The model is already up, so an untried character still shows its shape. Stop left current_
    // at -1, which keeps Update idle, and the findings are blanked because they may still hold the
    // last character's words.
    if (tries_.empty()) {
        setText(heading, characterName(category, index) + ": no written tries yet");
        setText(findings, "");
        return;
    }
    showTry(0);
}

// Lines are looked up through their handles because an object may be gone already. The two texts
// keep their words; Play or showTry overwrites them.
void TryReplay::Stop() {
    for (auto* lines : {&modelLines_, &inkLines_}) {
        for (const engine::ObjectHandle& h : *lines)
            if (engine::GameObject* o = h.get()) world().destroy(*o);
        lines->clear();
    }
    tries_.clear();
    current_ = -1;
    elapsed_ = 0;
}

// `which` must be a valid index, as nothing here checks it: Play calls this only with tries in
// hand, and Update only when a next one exists.
void TryReplay::showTry(int which) {
    for (const engine::ObjectHandle& h : inkLines_)
        if (engine::GameObject* o = h.get()) world().destroy(*o);
    inkLines_.clear();
    current_ = which;
    elapsed_ = 0;
    const tracing::practice::KeptTry& t = tries_[static_cast<std::size_t>(which)];
    for (std::size_t s = 0; s < t.strokes.size(); ++s)
        inkLines_.push_back(makeLine(world(), gameObject(), "Ink_" + std::to_string(s + 1), kInk, kInkWidth, 2).gameObject().handle());
    setText(heading, characterName(category_, index_) + ": try " + std::to_string(which + 1) + " of " +
                         std::to_string(tries_.size()) + (t.ok ? ", passed" : ", not passed"));
    std::string words;
    for (const std::string& w : findingsInWords(letterStrokes(category_, index_), t.ok, t.faults))
        words += (words.empty() ? "" : "\n") + w;
    if (t.strokes.empty()) words += "\n(its ink was not kept)";
    setText(findings, words);
    drawInkUpTo(0);
}

// Point times are in milliseconds: a last point at 2350 gives 2.35 seconds. A try without ink
// gives 0, so it stays up for the pause alone.
float TryReplay::tryLength(int which) const {
    int last = 0;
    for (const auto& stroke : tries_[static_cast<std::size_t>(which)].strokes)
        for (const tracing::practice::KeptPoint& p : stroke) last = std::max(last, p.t);
    return static_cast<float>(last) / 1000.0f;
}

// Every kept point whose time has come, so each stroke grows as fast as the child drew it.
void TryReplay::drawInkUpTo(float seconds) {
    if (current_ < 0) return;
    const tracing::practice::KeptTry& t = tries_[static_cast<std::size_t>(current_)];
    // The lines are refilled from the kept points on each call, so no drawing position has to be
    // remembered. At 0.5 seconds the limit is 500, and points at exactly 500 are included.
    const int millis = static_cast<int>(seconds * 1000.0f);
    for (std::size_t s = 0; s < t.strokes.size() && s < inkLines_.size(); ++s) {
        engine::GameObject* o = inkLines_[s].get();
        auto* line = o ? o->GetComponent<engine::LineRenderer>() : nullptr;
        if (!line) continue;
        std::vector<engine::Vec3> points;
        // Kept coordinates are in hundredths of a unit: an x of 150 means 1.5 and shows at 0.9.
        for (const tracing::practice::KeptPoint& p : t.strokes[s])
            if (p.t <= millis) points.push_back(shown(static_cast<float>(p.x) / 100.0f, static_cast<float>(p.y) / 100.0f));
        line->setPositions(std::move(points));
    }
}

int TryReplay::inkPointsShown() const {
    int n = 0;
    for (const engine::ObjectHandle& h : inkLines_)
        if (engine::GameObject* o = h.get())
            if (auto* line = o->GetComponent<engine::LineRenderer>()) n += line->positionCount();
    return n;
}

// Drawing comes before the check for the next try. A try of 2.35 seconds gives way at 3.55, and
// showTry then restarts the clock from 0.
void TryReplay::Update() {
    if (current_ < 0) return;
    elapsed_ += world().engine()->clock().deltaTime;
    drawInkUpTo(elapsed_);
    // After the last point and a pause, the next try; the last one stays on screen.
    if (elapsed_ >= tryLength(current_) + kPause && current_ + 1 < static_cast<int>(tries_.size())) showTry(current_ + 1);
}

void TryReplay::remapReferences(const engine::CloneMap& map) {
    heading = map.map(heading);
    findings = map.map(findings);
}

}  // namespace grownups
