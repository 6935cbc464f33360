// The corner's keep, move and forget: export to one file handed to the user (the desktop's
// documents folder, the browser's downloads), import one the user gives back (read from
// the documents folder, or chosen in the browser's file picker; checked whole first: a
// wrong file changes nothing and the page says why), and "forget everything" behind a
// second tap. And the children of the device: up to four, each with their own progress; a
// tap on one chooses who plays next, a tap on an empty place adds a child; each child's
// name button opens the name page (name_entry.h).
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/platform_services.h"

namespace grownups {

class KeepControls : public engine::Behaviour {
public:
    static constexpr const char* kFileName = "chalkdots-progress.json";
    static constexpr const char* kMimeType = "application/json";

    // --- set in the editor
    engine::ObjectHandle status;         // a text: what the last action did, or why not
    engine::ObjectHandle forgetConfirm;  // the second tap "forget everything" needs
    std::vector<engine::ObjectHandle> childTexts;  // Child_1..Child_4's words
    std::vector<engine::ObjectHandle> nameButtons, nameTexts;  // Btn_Name_1..4: give or change a name

    void Start() override;
    void Export();
    void Import();
    void Forget();         // asks for the second tap
    void ForgetConfirm();  // every setting and all progress, gone
    void ChooseChild(int child);  // 0-based; an empty place adds a child first

    void Refresh();
    void remapReferences(const engine::CloneMap& map) override;

private:
    void say(const std::string& text);
    void imported(engine::UserFileChosen chosen);  // the platform's answer to Import

    int asks_ = 0;      // Import's asks so far; only the last one's answer counts
    int answered_ = 0;  // the last ask answered
};

}  // namespace grownups
