// The per-frame tracing step: the finger goes down on the current dot, drags a rubber
// band to the next dot, and so on to the last dot of the stroke; lifting the finger or
// sliding onto the background abandons only the segment in progress.
#include <cmath>
#include <string>

#include "catalogue/data_feed.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "tracing/game_controller.h"
#include "tracing/hand_movement.h"
#include "tracing/practice/practice_play.h"

namespace tracing {

namespace {

// Planar distance in single precision, compared in double: a float distance that
// rounds to 0.7f (just below 0.7) still counts as inside.
bool within(engine::Vec3 a, engine::Vec3 b, double limit) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy)) < limit;
}

}  // namespace

engine::Vec3 GameController::GetTouchPosition() const {
    const engine::Input& input = engine().input();
    if (isTouchDevice) {
        if (input.touchCount() == 0) return {};
        engine::Vec2 p = input.touch(0).position;
        return {p.x, p.y, 0};
    }
    engine::Vec2 p = input.mousePosition();
    return {p.x, p.y, 0};
}

bool GameController::TouchBegan() const {
    const engine::Input& input = engine().input();
    if (isTouchDevice) return input.touchCount() > 0 && input.touch(0).phase == engine::TouchPhase::Began;
    return input.mouseButtonDown();
}

bool GameController::TouchEnded() const {
    const engine::Input& input = engine().input();
    if (isTouchDevice) return input.touchCount() > 0 && input.touch(0).phase == engine::TouchPhase::Ended;
    return input.mouseButtonUp();
}

// The system took the first touch away (cancelled, or gone without an end).
bool GameController::firstTouchCancelled() const {
    if (!isTouchDevice) return false;
    const engine::Input& input = engine().input();
    return input.touchCount() == 0 || input.touch(0).phase == engine::TouchPhase::Cancelled;
}

engine::Vec3 GameController::touchWorldPoint() const {
    engine::Camera* cam = camera.get();
    if (!cam) cam = engine::Camera::main();
    return cam ? cam->screenToWorld(GetTouchPosition()) : engine::Vec3{};
}

bool GameController::TouchedTheSourcePoint(engine::Vec3 touchedPos) const {
    return within(touchedPos, currentDotPositions[static_cast<std::size_t>(currentDotIndex)], 0.7);
}

bool GameController::TouchedTheDestinationPpoint(engine::Vec3 touchedPos) const {
    return within(touchedPos, currentDotPositions[static_cast<std::size_t>(currentDotIndex + 1)], 0.4);
}

void GameController::Update() {
    if (phonicPlaying) return;
    if (practice::PracticePlay* p = practice(); p && p->ownsTouches()) return;  // watching, fading or writing
    const bool began = TouchBegan(), ended = TouchEnded();

    // Only an ended touch is the end of a touch; a touch the system cancels abandons the
    // segment it was tracing, and the hand comes back as after a lift.
    if (isMousePressed && firstTouchCancelled()) {
        OnMouseUpOrLineOutside();
        if (currentStrokeIndex != strokeCount)
            if (HandMovement* h = hand()) h->InitiateShowingPath();
    }

    // The touch's world point, converted once: it does not move within a frame.
    const bool needPoint = isMousePressed || (startTracing && began);
    const engine::Vec3 w = needPoint ? touchWorldPoint() : engine::Vec3{};

    // The rubber band follows the finger.
    if (isMousePressed) {
        pos2 = {w.x, w.y, 10};
        if (auto* line = currentLineDrawer.get()) {
            line->positions.resize(2);
            line->positions[0] = currentDotPositions[static_cast<std::size_t>(currentDotIndex)];
            line->positions[1] = pos2;
        }
    }

    const int n = static_cast<int>(currentDotPositions.size());
    if (currentDotIndex < n - 1) {
        if (startTracing && began) {
            spawn(flareTemplate, {w.x, w.y, 9});  // every new touch gets a flare, wherever it lands
            if (HandMovement* h = hand()) h->StopShowingPath();
            if (TouchedTheSourcePoint(w)) startSegment();
        }
        if (isMousePressed && startTracing) {
            if (TouchedTheDestinationPpoint(w)) {
                reachNextDot();
            } else if (ended) {
                if (HandMovement* h = hand()) h->InitiateShowingPath();
                OnMouseUpOrLineOutside();
            }
        }
    }

    if (ended) {
        isMousePressed = false;
        if (currentStrokeIndex != strokeCount)
            if (HandMovement* h = hand()) h->InitiateShowingPath();
    }

    // Leaving the letter: the background is the farthest collider, so it is reported
    // only where the finger is off the letter's box.
    if (isMousePressed) {
        engine::RaycastHit2D hit = engine::Physics2D::Raycast(w.xy());
        if (hit && hit.gameObject()->name() == "bg") OnMouseUpOrLineOutside();
    }
}

void GameController::startSegment() {
    const auto k = static_cast<std::size_t>(currentDotIndex);
    StopAllRoutines();
    playOneShot(dotClip);
    blink = false;
    pos1 = {currentDotPositions[k].x, currentDotPositions[k].y, 0};
    isMousePressed = true;
    if (engine::GameObject* line = cloneLine())
        line->setName("Line_L" + std::to_string(currentStrokeIndex) + "_D" + std::to_string(currentDotIndex));
    setDotPicture(currentDotIndex, doneDot);
    setDotPicture(currentDotIndex + 1, nextDot);
    if (k + 1 < dotsList.size()) StartRoutine(DotBlinkRoutine(dotsList[k + 1]));
    linesList.push_back(currentLine);
}

void GameController::reachNextDot() {
    const engine::Vec3 from = currentDotPositions[static_cast<std::size_t>(currentDotIndex)];
    StopAllRoutines();
    playOneShot(dotClip);
    spawn(flareTemplate, {from.x, from.y, 9});  // at the dot the segment started from
    blink = false;
    const int j = ++currentDotIndex;
    const engine::Vec3 reached = currentDotPositions[static_cast<std::size_t>(j)];
    if (j == static_cast<int>(currentDotPositions.size()) - 1) {
        completeStroke(j);
        return;
    }
    pos2 = {reached.x, reached.y, 0};
    RedrawLine();
    pos1 = pos2;
    setDotPicture(j, doneDot);
    setDotPicture(j + 1, nextDot);
    if (static_cast<std::size_t>(j + 1) < dotsList.size()) StartRoutine(DotBlinkRoutine(dotsList[static_cast<std::size_t>(j + 1)]));
    CreateNewLine();  // the finger goes on without lifting
}

void GameController::completeStroke(int last) {
    const engine::Vec3 reached = currentDotPositions[static_cast<std::size_t>(last)];
    isMousePressed = false;
    startTracing = false;
    spawn(flareTemplate, {reached.x, reached.y, 9});
    pos2 = {reached.x, reached.y, 0};
    RedrawLine();
    ++currentStrokeIndex;

    // The segments become one stroke line through all the points.
    if (!linesList.empty()) {
        std::vector<engine::Vec3> points(currentDotPositions.begin(), currentDotPositions.end());
        ClearLines();
        cloneLine();
        if (auto* drawer = currentLineDrawer.get()) drawer->setPositions(std::move(points));
        strokesList.push_back(currentLine);
    }

    if (currentStrokeIndex == strokeCount) {
        const bool numbers = DataFeed::letterCategory.find("NUMBERS") != std::string::npos;
        const auto& voices = numbers ? DataFeed::numbersCllipsFemale : DataFeed::alphabetCllipsFemale;
        if (currentLetterIndex >= 0 && static_cast<std::size_t>(currentLetterIndex) < voices.size())
            playOneShot(voices[static_cast<std::size_t>(currentLetterIndex)]);
        CLearDots();
        StartRoutine(DisplayColorAlphabetRoutine());
    } else {
        PopulateStrokePoints();
    }
}

void GameController::RedrawLine() {
    pos1.z = 10;
    pos2.z = 10;
    if (auto* line = currentLineDrawer.get()) {
        line->positions.resize(2);
        line->positions[0] = pos1;
        line->positions[1] = pos2;
    }
}

void GameController::CreateNewLine() {
    if (engine::GameObject* line = cloneLine())
        line->setName("Line_L" + std::to_string(currentStrokeIndex) + "_D" + std::to_string(currentDotIndex));
    linesList.push_back(currentLine);
}

void GameController::OnMouseUpOrLineOutside() {
    isMousePressed = false;
    StopAllRoutines();
    if (!linesList.empty()) {
        if (engine::GameObject* band = linesList.back().get()) world().destroy(*band);
        linesList.pop_back();
    }
    blink = false;
    if (currentDotIndex != 0) {
        setDotPicture(currentDotIndex, nextDot);
        setDotPicture(currentDotIndex + 1, otherDot);
        if (static_cast<std::size_t>(currentDotIndex) < dotsList.size())
            StartRoutine(DotBlinkRoutine(dotsList[static_cast<std::size_t>(currentDotIndex)]));
    } else {
        setDotPicture(0, homeDot);
        setDotPicture(1, otherDot);
    }
}

engine::Routine GameController::FadeOutLineRoutine(engine::ObjectHandle fadeOutObject) {
    engine::Color c;
    if (engine::GameObject* o = fadeOutObject.get())
        if (auto* line = o->GetComponent<engine::LineRenderer>()) c = line->startColor;
    for (int i = 0; i <= 10; ++i) {
        if (engine::GameObject* o = fadeOutObject.get()) {
            if (auto* line = o->GetComponent<engine::LineRenderer>()) {
                line->startColor = line->endColor = {c.r, c.g, c.b, static_cast<float>(10 - i) / 10};
            }
        }
        co_await engine::WaitSeconds{0.1f};
    }
}

}  // namespace tracing
