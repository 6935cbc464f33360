// The grown-ups' corner: a plain page for a reading adult. Along the top the way back to
// the menu, the title and the two pages' tabs; the settings page has one control a
// setting in two columns (each shows its setting's words and steps it on a tap) and the
// warning that goes with the voice off; the progress page one group of characters at a
// time, a cell each; a cell's tap opens the replay of its last written tries; the keep
// page the children (who plays, their names) and the device's files; the name page
// (name_page.cpp) its keys.
#include "grownups/corner.h"
#include "grownups/corner_settings.h"
#include "grownups/keep_controls.h"
#include "grownups/name_entry.h"
#include "grownups/scenes/parts.h"
#include "grownups/scenes/scenes.h"
#include "grownups/try_replay.h"
#include "scenekit/arrangement.h"
#include "scenekit/building_blocks.h"
#include "scenekit/content.h"

namespace grownups {

using namespace scenekit;

namespace {

const engine::Color kBackdrop{0.93f, 0.93f, 0.96f, 1};
const engine::Color kInk{0.15f, 0.15f, 0.3f, 1};
const engine::Color kWarning{0.7f, 0.12f, 0.1f, 1};

// Grown-ups' controls are at least 44 canvas units high.
constexpr float kControlWidth = 212, kControlHeight = 52;
// With 4 units between them, seven cells take 7 * 62 - 4 = 430 of the page's 450 width.
constexpr float kCell = 58;
constexpr int kCellColumns = 7;

// Fills left then right, row by row: setting 3 lands at (110, 40). The fourth row is at -80; a
// fifth would be at -140, on top of the voice warning at -146.
engine::Vec2 controlPosition(std::size_t i) {
    const float x = i % 2 == 0 ? -110.0f : 110.0f;
    const float y = 100.0f - 60.0f * static_cast<float>(i / 2);
    return {x, y};
}

// The middle column sits at x 0 and rows go down from 70. Cell 0 is at (-186, 70), and cell 9, row
// 1 and column 2, at (-62, 8).
engine::Vec2 cellPosition(int i) {
    const float x = (static_cast<float>(i % kCellColumns) - (kCellColumns - 1) / 2.0f) * (kCell + 4);
    const float y = 70.0f - static_cast<float>(i / kCellColumns) * (kCell + 4);
    return {x, y};
}

}  // namespace

// The shared button with words on a panel. The words' box is 8 narrower and 6 lower than the
// button. A caller whose words change later passes label and gets the text's handle; the others
// leave it null.
engine::Button& wordButton(engine::World& world, const std::string& name, engine::GameObject& parent,
                           const std::string& words, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           engine::Handle<engine::AudioSource> click, float fontSize, engine::ObjectHandle* label) {
    auto& button = makeButton(world, name, parent, picture("buttons/panel"), anchor, position, size, click);
    // One panel picture serves buttons of many shapes, so it has to stretch to the size given.
    if (auto* panel = button.GetComponent<engine::Image>()) panel->preserveAspect = false;
    auto& text = makeLabel(world, "Text", button.gameObject(), words, fontSize, {0.5f, 0.5f}, {0, 0},
                           {size.x - 8, size.y - 6});
    text.color = kInk;
    if (label) *label = text.gameObject().handle();
    return button;
}

// Builds the whole corner in one go: the Corner first, since the buttons need its handle, then the
// pages. The page and text handles stored on the components are their way to what is built here,
// so a new page or text needs its handle stored too.
void buildCornerScene(engine::World& world) {
    auto& camera = makeCamera(world, kBackdrop, 5.0f);
    Arrangement& arrangement = addArrangement(camera);
    // Used without a check, so makeCamera has to supply an AudioSource; every button below shares
    // it for its click.
    auto click = camera.GetComponent<engine::AudioSource>()->handleAs<engine::AudioSource>();

    auto& corner = world.createObject("GrownUpsCorner").AddComponent<Corner>();
    const auto handle = corner.handleAs<Corner>();

    auto& canvas = makeCanvas(world, "Canvas");
    makeButton(world, "Btn_Leave", canvas, picture("buttons/home"), {0, 1}, {34, -34}, {48, 48}, click)
        .onClick.add(handle, &Corner::Leave);
    makeLabel(world, "Title", canvas, "For grown-ups", 26, {0.5f, 1}, {0, -30}, {300, 40}).color = kInk;
    auto& tabs = makeElement(world, "Tabs", canvas, {0.5f, 1}, {0, -78}, {330, 44});
    wordButton(world, "Btn_Settings", tabs, "Settings", {0.5f, 0.5f}, {-110, 0}, {104, 44}, click)
        .onClick.add(handle, &Corner::ShowSettings);
    wordButton(world, "Btn_Progress", tabs, "Progress", {0.5f, 0.5f}, {0, 0}, {104, 44}, click)
        .onClick.add(handle, &Corner::ShowProgress);
    wordButton(world, "Btn_Keep", tabs, "Keep", {0.5f, 0.5f}, {110, 0}, {104, 44}, click)
        .onClick.add(handle, &Corner::ShowKeep);
    corner.tabs = tabs.handle();

    // The settings page.
    auto& settingsPage = makeElement(world, "SettingsPage", canvas, {0.5f, 0.5f}, {0, -30}, {450, 330});
    // settingTexts is filled in the order of cornerSettings(), so entry i of one belongs to entry
    // i of the other. The tap carries the setting's key instead of the index.
    const std::vector<CornerSetting>& settings = cornerSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        engine::ObjectHandle words;
        // Made with empty words; the handle stored below is how the current value's words get in.
        wordButton(world, "Set_" + settings[i].key, settingsPage, "", {0.5f, 0.5f}, controlPosition(i),
                   {kControlWidth, kControlHeight}, click, 16, &words)
            .onClick.add(handle, &Corner::Change, settings[i].key);
        corner.settingTexts.push_back(words);
    }
    auto& warning = makeLabel(world, "VoiceWarning", settingsPage,
                              "The voice is off: a child who cannot read yet hears no letter names.", 16,
                              {0.5f, 0.5f}, {0, -146}, {440, 40});
    warning.color = kWarning;
    corner.voiceWarning = warning.gameObject().handle();
    corner.settingsPage = settingsPage.handle();

    // The progress page: a tab a group, the group's cells.
    auto& progressPage = makeElement(world, "ProgressPage", canvas, {0.5f, 0.5f}, {0, -30}, {450, 330});
    static const char* const kGroupWords[] = {"ABC", "abc", "123"};
    // kGroupWords has to follow the order of kCategories, and the same c is what ShowGroup
    // receives and the position in corner.groups.
    for (int c = 0; c < 3; ++c) {
        const Category category = kCategories[c];
        const std::string name(categoryName(category));
        wordButton(world, "Btn_Group_" + name, progressPage, kGroupWords[c], {0.5f, 0.5f},
                   {static_cast<float>(c - 1) * 96, 128}, {88, 44}, click, 20)
            .onClick.add(handle, &Corner::ShowGroup, c);
        // The three groups lie on the same spot, so they are readable only one at a time.
        auto& group = makeElement(world, "Group_" + name, progressPage, {0.5f, 0.5f}, {0, 0}, {450, 260});
        for (int i = 0; i < characterCount(category); ++i) {
            const std::string character = characterName(category, i);
            auto& cell = makeButton(world, "Progress_" + name + "_" + character, group, picture("buttons/grid_cell"),
                                    {0.5f, 0.5f}, cellPosition(i), {kCell, kCell}, click);
            // One number carries both group and character: group 2, index 5 is 205. It stays
            // unambiguous while a group has at most 100 characters.
            cell.onClick.add(handle, &Corner::ShowTries, c * 100 + i);
            makeLabel(world, "Char", cell.gameObject(), character, 20, {0.5f, 0.5f}, {0, 14}, {kCell, 26}).color = kInk;
            auto& words = makeLabel(world, "Text", cell.gameObject(), "", 9, {0.5f, 0.5f}, {0, -11}, {kCell - 4, 28});
            words.color = kInk;
            // One flat list over all groups: a character's place is its index plus the sizes of
            // the groups before. After 26 capitals, index 2 of the next group is entry 28.
            corner.cellTexts.push_back(words.gameObject().handle());
        }
        corner.groups.push_back(group.handle());
    }
    corner.progressPage = progressPage.handle();

    // Keep, move, forget; the children.
    auto& keep = corner.gameObject().AddComponent<KeepControls>();
    const auto keepHandle = keep.handleAs<KeepControls>();
    auto& keepPage = makeElement(world, "KeepPage", canvas, {0.5f, 0.5f}, {0, -30}, {450, 330});
    makeLabel(world, "ChildrenLabel", keepPage, "Who is playing", 16, {0.5f, 0.5f}, {0, 150}, {300, 26}).color = kInk;
    for (int i = 0; i < tracing::practice::kMaxChildren; ++i) {
        // Centred for four children, at -165, -55, 55 and 165. A fifth would land at 275, beyond
        // the page's half width of 225.
        const float x = static_cast<float>(i) * 110 - 165;
        engine::ObjectHandle words;
        // Tall enough for a long name on two lines and "(playing)" under it.
        wordButton(world, "Child_" + std::to_string(i + 1), keepPage, "", {0.5f, 0.5f}, {x, 110}, {104, 56}, click, 12,
                   &words)
            .onClick.add(keepHandle, &KeepControls::ChooseChild, i);
        // childTexts, nameButtons and nameTexts each get one entry a child, so the child's 0-based
        // number indexes all three.
        keep.childTexts.push_back(words);
        engine::ObjectHandle nameWords;
        auto& rename = wordButton(world, "Btn_Name_" + std::to_string(i + 1), keepPage, "", {0.5f, 0.5f}, {x, 56},
                                  {104, 44}, click, 13, &nameWords);
        keep.nameButtons.push_back(rename.gameObject().handle());
        keep.nameTexts.push_back(nameWords);
    }
    wordButton(world, "Btn_Export", keepPage, "Export to a file", {0.5f, 0.5f}, {-110, 0}, {212, 48}, click)
        .onClick.add(keepHandle, &KeepControls::Export);
    wordButton(world, "Btn_Import", keepPage, "Import from a file", {0.5f, 0.5f}, {110, 0}, {212, 48}, click)
        .onClick.add(keepHandle, &KeepControls::Import);
    wordButton(world, "Btn_Forget", keepPage, "Forget everything", {0.5f, 0.5f}, {-110, -56}, {212, 48}, click)
        .onClick.add(keepHandle, &KeepControls::Forget);
    // The confirmation is a second button with its own handler and in another place, so a double
    // tap on "Forget everything" does not land on it. Its handle goes to KeepControls below.
    auto& confirm = wordButton(world, "Btn_ForgetConfirm", keepPage, "Yes, forget everything", {0.5f, 0.5f},
                               {110, -56}, {212, 48}, click);
    confirm.onClick.add(keepHandle, &KeepControls::ForgetConfirm);
    auto& status = makeLabel(world, "KeepStatus", keepPage, "", 14, {0.5f, 0.5f}, {0, -125}, {440, 80});
    status.color = kInk;
    keep.status = status.gameObject().handle();
    keep.forgetConfirm = confirm.gameObject().handle();
    corner.keepPage = keepPage.handle();

    // A child's name: its own page, over the keep page.
    const NamePageParts names = buildNamePage(world, canvas, corner.gameObject(), click, keepPage.handle(), tabs.handle());
    // The rename buttons were made before the NameEntry existed, so their taps are connected in
    // this second pass. The index relies on the loop above having stored a button for each child.
    for (int i = 0; i < tracing::practice::kMaxChildren; ++i)
        if (engine::GameObject* button = keep.nameButtons[static_cast<std::size_t>(i)].get())
            if (auto* b = button->GetComponent<engine::Button>()) {
                // The page has to carry a NameEntry, as the component is used without a check.
                if (engine::GameObject* page = names.page.get())
                    b->onClick.add(page->GetComponent<NameEntry>()->handleAs<NameEntry>(), &NameEntry::Open, i);
            }
    // The name page brings its own arranging step, handed to the arrangement on the camera.
    arrangement.arrange = names.arrange;

    // The replay: the lines are drawn in the world; here the words and the way back.
    auto& replayPage = makeElement(world, "ReplayPage", canvas, {0.5f, 0.5f}, {0, 0}, {450, 450});
    auto& heading = makeLabel(world, "ReplayHeading", replayPage, "", 18, {0.5f, 0.5f}, {0, 170}, {300, 30});
    heading.color = kInk;
    auto& findings = makeLabel(world, "ReplayFindings", replayPage, "", 15, {0.5f, 0}, {0, 52}, {440, 80});
    findings.color = kInk;
    wordButton(world, "Btn_CloseTries", replayPage, "Back", {1, 1}, {-60, -34}, {100, 44}, click)
        .onClick.add(handle, &Corner::CloseTries);
    corner.replayPage = replayPage.handle();

    // Created in the world and not under the canvas, because the replay's lines are drawn there.
    // It gets the handles of the two canvas texts to fill.
    auto& replayObject = world.createObject("Replay");
    auto& replay = replayObject.AddComponent<TryReplay>();
    replay.heading = heading.gameObject().handle();
    replay.findings = findings.gameObject().handle();
    // This is the object's handle, not the component's, so the TryReplay has to be looked up on
    // it.
    corner.replay = replayObject.handle();
}

}  // namespace grownups
