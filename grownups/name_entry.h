// The page where a grown-up gives a child a name or changes it: the name as typed so far,
// keys A to Z, space, delete, cancel and done on the screen (a phone's or tablet's browser
// shows no keyboard of its own), and a physical keyboard's typing too (its text; Backspace,
// Enter and Escape). What is kept is checked as every name is (tracing/practice/child_name.h);
// an empty name shows as "Child N". Only which child was named goes to the event log.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace tracing::practice {
class ProgressStore;
}

namespace grownups {

class NameEntry : public engine::Behaviour {
public:
    // --- set in the editor
    engine::ObjectHandle corner;          // the object with the Corner and its KeepControls
    engine::ObjectHandle heading, field, hint;  // texts: whose name, the name so far, a hint
    engine::ObjectHandle keepPage, tabs;  // hidden while the page is open

    // Opens the page (on its own object, which the page is) for child `child` (0-based).
    void Open(int child);
    void Letter(int letter);  // 0 = A ... 25 = Z: a capital at the start of a word, else small
    void Space();
    void Delete();            // the last letter
    void Done();              // keeps the name, back to the keep page
    void Cancel();            // keeps nothing, back to the keep page

    std::string draft() const;  // the name as typed so far

    void OnEnable() override;   // the platform's text input is on while the page is open
    void OnDisable() override;
    void Update() override;     // a physical keyboard's text and keys
    void remapReferences(const engine::CloneMap& map) override;

private:
    tracing::practice::ProgressStore* progress() const;  // the corner's
    void add(char32_t c);
    void close();
    void show(const std::string& hintWords);

    int child_ = 0;
    std::u32string draft_;
};

}  // namespace grownups
