/*
 * Runs a small question-and-answer gate: opening draws a new sum and shows the panel, each digit
 * typed is added to typed_, and the second one compares the text with the sum. The panel's active
 * state is the only record of being open, so without a live panel no digit is accepted. A pass
 * goes to scene_ if one was given and to onPassed otherwise.
 */
#include "app/grown_up_gate.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/graphics.h"

namespace app {

namespace {

void setText(const engine::ObjectHandle& label, const std::string& text) {
    engine::GameObject* o = label.get();
    if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

}  // namespace

std::string GrownUpGate::numberWord(int n) {
    static const char* const words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return n >= 0 && n <= 9 ? words[n] : std::to_string(n);
}

// Two numbers from 4 to 9 that add up to 10 or more: the answer is always two digits.
void GrownUpGate::OpenTo(std::string scene) {
    // Open clears scene_, so the scene has to be stored after it.
    Open();
    scene_ = std::move(scene);
}

void GrownUpGate::Open() {
    scene_.clear();
    first_ = engine::random().range(4, 10);
    // The lower bound keeps the sum at 10 or more: after a 4 the second number starts at 6, after
    // a 7 at 4.
    second_ = engine::random().range(std::max(4, 10 - first_), 10);
    typed_.clear();
    setText(question, "For grown-ups:\nwhat is " + numberWord(first_) + " plus " + numberWord(second_) + "?");
    showTyped();
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
}

void GrownUpGate::Close() {
    typed_.clear();
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

bool GrownUpGate::isOpen() const {
    const engine::GameObject* p = panel.get();
    return p && p->activeSelf();
}

void GrownUpGate::TypeDigit(int digit) {
    if (!isOpen() || digit < 0 || digit > 9) return;
    typed_ += static_cast<char>('0' + digit);
    showTyped();
    if (typed_.size() < 2) return;
    // Compared before Close, which empties typed_.
    const bool right = typed_ == std::to_string(sum());
    const std::string scene = scene_;
    Close();
    if (!right) return;
    if (scene.empty()) onPassed.invoke();
    else engine().loadScene(scene);
}

void GrownUpGate::showTyped() {
    std::string shown = typed_;
    while (shown.size() < 2) shown += '_';
    // A single 4 shows as "4 _"; the padding keeps both substr calls in range.
    setText(answer, shown.substr(0, 1) + " " + shown.substr(1, 1));
}

void GrownUpGate::remapReferences(const engine::CloneMap& map) {
    panel = map.map(panel);
    question = map.map(question);
    answer = map.map(answer);
    onPassed.remap(map);
}

}  // namespace app
