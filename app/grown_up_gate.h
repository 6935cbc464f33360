// A grown-up gate in front of what only a grown-up should open (the menu's link to the
// store page). It asks a sum written out in words, "What is seven plus six?", whose answer
// always has two digits, and takes the answer on a pad of ten digit keys. A reading adult
// types it at once; a child who cannot read the question and taps keys gets through about
// one time in a hundred, and any wrong answer closes the gate.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_action.h"

namespace app {

class GrownUpGate : public engine::Behaviour {
public:
    // --- set in the editor
    engine::ObjectHandle panel;     // the gate on the screen: shown while it is open
    engine::ObjectHandle question;  // a text: the sum in words
    engine::ObjectHandle answer;    // a text: the digits typed so far
    engine::UIAction onPassed;      // what the gate guards

    void Open();                    // a new sum, nothing typed yet; passing calls onPassed
    void OpenTo(std::string scene); // the same, but passing opens that scene instead
    void Close();                   // without passing
    void TypeDigit(int digit);      // 0..9; the second digit decides
    bool isOpen() const;
    int sum() const { return first_ + second_; }

    static std::string numberWord(int n);  // 0..9 -> "zero".."nine"

    void remapReferences(const engine::CloneMap& map) override;

private:
    void showTyped();

    int first_ = 0, second_ = 0;
    std::string typed_;
    std::string scene_;  // what a pass opens; empty: onPassed
};

}  // namespace app
