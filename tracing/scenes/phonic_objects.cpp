/*
 * Builds the canvas and sprite objects of a tracing scene in their resting state and wires them to
 * the menu controller, leaving it to other code to show them. Navigation comes as a group of
 * button handles plus a closed letter grid whose cells pass their index to the controller. The
 * phonic pictures each get their own card, labels, collider and sound, but share one backdrop, one
 * caption and the linked hand, camera and menu. Links between objects are kept as handles. Several
 * object names matter beyond this code, because the window arrangement finds the grid's parts and
 * the navigation buttons by name.
 */
#include "tracing/scenes/phonic_objects.h"

#include "app/letter_script.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/ui/pointer_events.h"
#include "phonics/animations.h"
#include "phonics/linear_animatior.h"
#include "phonics/phonic_image.h"
#include "scenekit/building_blocks.h"
#include "scenekit/content.h"
#include "tracing/effects.h"

namespace tracing {

using namespace scenekit;

namespace {

const engine::Color kInk{0.15f, 0.15f, 0.3f, 1};  // the dark blue of every label on a card

// The grid of all letters (or numbers) of the category: tap one to trace it.
engine::GameObject& letterGrid(engine::World& world, engine::GameObject& canvas, engine::Handle<app::MenuController> menu,
                               engine::Handle<engine::AudioSource> click, const std::string& sceneName) {
    // A 2000 x 2000 element around the middle of the canvas, so that the shade on it reaches past
    // the panel and covers the buttons behind it.
    auto& grid = makeElement(world, "AllLetters", canvas, {0.5f, 0.5f}, {0, 0}, {2000, 2000});
    auto& shade = grid.AddComponent<engine::Image>();  // takes every tap while the grid is open
    shade.color = {0, 0, 0, 0.35f};
    // Stretched to the panel the grid needs (a narrower, taller one upright).
    makeImage(world, "Panel", grid, picture("buttons/panel"), {0.5f, 0.5f}, {0, 0}, {600, 400}).preserveAspect = false;
    // Only the exact name "Numbers" gives ten cells; any other scene name gives 26, with small
    // letters for "Lower" and capitals otherwise.
    const bool numbers = sceneName == "Numbers";
    const int count = numbers ? 10 : 26;
    const int columns = numbers ? 5 : 7;
    const float cell = 66;
    // Rounded up so that a part-filled row counts: 26 letters in 7 columns give 32 / 7 = 4 rows,
    // 10 numbers in 5 columns give 2.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        int row = i / columns, column = i % columns;
        // The last row may be short and is centred on its own count: with 26 letters, row 3 holds
        // 26 - 21 = 5 cells, from x = -132 to 132.
        int inRow = std::min(columns, count - row * columns);
        float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * cell;
        // Row 0 is the highest. With 4 rows the centres run from 1.5 * 66 - 10 = 89 down to -109.
        float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * cell - 10;
        // Numbers are labelled from 1 to 10, while the index given to the controller below starts
        // at 0: the cell "1" selects 0.
        std::string text = numbers ? std::to_string(i + 1)
                                   : std::string(1, static_cast<char>((sceneName == "Lower" ? 'a' : 'A') + i));
        // The arrangement counts and places the children whose names start with "Letter_", in
        // child order, so both the prefix and the order of creation must stay.
        auto& image = makeImage(world, "Letter_" + text, grid, picture("buttons/grid_cell"), {0.5f, 0.5f}, {x, y},
                                {58, 58});
        auto& cellObject = image.gameObject();
        auto& paint = cellObject.AddComponent<app::LetterScript>();
        auto& events = cellObject.AddComponent<engine::EventTrigger>();
        auto script = paint.handleAs<app::LetterScript>();
        // These three events only drive the cell's LetterScript; the choice of a letter goes
        // through the button's onClick below.
        events.on(engine::PointerEvent::Down).add(script, &app::LetterScript::SelectMe);
        events.on(engine::PointerEvent::Exit).add(script, &app::LetterScript::OutsideMe);
        events.on(engine::PointerEvent::Up).add(script, &app::LetterScript::UnSelectMe);
        auto& button = cellObject.AddComponent<engine::Button>();
        // The handle is resolved at each click, so a cell whose audio source is gone stays silent
        // and still selects its letter.
        button.onClick.add([click] {
            if (engine::AudioSource* s = click.get()) s->PlayOneShot(&sound("effects/button_click"));
        });
        button.onClick.add(menu, &app::MenuController::SelectTheLetter, i);
        auto& label = makeLabel(world, "Text", cellObject, text, 34, {0.5f, 0.5f}, {0, 2}, {58, 58});
        label.color = {0.2f, 0.2f, 0.35f, 1};
    }
    // The centre lies 18 units inside the panel's right and top edges (300 and 200), so the
    // 52-unit button overhangs the corner by 8.
    makeButton(world, "Btn_CloseGrid", grid, picture("buttons/close"), {0.5f, 0.5f}, {282, 182}, {52, 52}, click)
        .onClick.add(menu, &app::MenuController::HideAllLetters);
    grid.SetActive(false);
    return grid;
}

}  // namespace

TracingButtons makeNavigation(engine::World& world, engine::GameObject& canvas, engine::Handle<app::MenuController> menu,
                              engine::Handle<engine::AudioSource> click, const std::string& sceneName) {
    TracingButtons out;
    struct Nav { const char* name; const char* picture; float x; };
    // Centres are 74 units apart and symmetric about the middle, which leaves 14 units between
    // buttons 60 wide.
    const Nav row[] = {{"Previous", "buttons/previous", -111}, {"Restart", "buttons/restart", -37},
                       {"Grid", "buttons/grid", 37}, {"Next", "buttons/next", 111}};
    for (const Nav& n : row) {
        auto& button = makeButton(world, n.name, canvas, picture(n.picture), {0.5f, 0}, {n.x, 42}, {60, 60}, click);
        // The name decides the action here and is also what the arrangement matches to size the
        // button, so a rename has to be made in both places.
        std::string name = n.name;
        if (name == "Previous") button.onClick.add(menu, &app::MenuController::NavigateToAnotherLetter, -1);
        if (name == "Next") button.onClick.add(menu, &app::MenuController::NavigateToAnotherLetter, 1);
        if (name == "Restart") button.onClick.add(menu, &app::MenuController::ResetLetter);
        if (name == "Grid") button.onClick.add(menu, &app::MenuController::ShowAllLetters);
        button.gameObject().SetActive(false);  // the controller shows them 2 s after the start
        out.group.push_back(button.gameObject().handle());
    }
    auto& home = makeButton(world, "Home", canvas, picture("buttons/home"), {0, 1}, {36, -36}, {56, 56}, click);
    home.onClick.add(menu, &app::MenuController::LoadScene, std::string("menu"));
    home.gameObject().SetActive(false);
    out.group.push_back(home.gameObject().handle());
    out.letterGrid = letterGrid(world, canvas, menu, click, sceneName).handle();
    return out;
}

// Drawing order around a tapped picture: cards -4, resting pictures -3, letter -1,
// lines 0, dots 1 and 2, the backdrop 2 (behind the tapped picture at 3).
std::vector<engine::ObjectHandle> makePhonicObjects(engine::World& world, engine::GameObject& canvas,
                                                    const PhonicLinks& links) {
    auto& backdrop = makeSprite(world, "AnimBg", picture("tracing/backdrop"), {0.1f, 1.05f, 13}, 2);
    backdrop.setLocalScale({0.95f, 0.95f, 1});
    // Alpha 0 keeps the backdrop invisible although its object is active and already at its scale.
    backdrop.GetComponent<engine::SpriteRenderer>()->color = {1, 1, 1, 0};
    auto& caption = makeLabel(world, "PhonicText", canvas, "", 52, {0.5f, 0.5f}, {4, -158}, {520, 70});
    // The same values as kInk, written out: a change to kInk does not reach the caption.
    caption.color = {0.15f, 0.15f, 0.3f, 1};
    caption.gameObject().setLocalScale({0, 0, 0});

    std::vector<engine::ObjectHandle> out;
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        auto& phonic = makeSprite(world, "Phonic_" + n, picture("phonics/apple"), {0, 0, 12}, -3);
        phonic.setLocalScale({0, 0, 0});
        auto& box = phonic.AddComponent<engine::BoxCollider2D>();
        box.size = {3, 3};
        // The collider starts disabled, so a picture still at scale 0 can't be hit.
        box.setEnabled(false);
        auto& source = phonic.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;

        auto& card = makeSprite(world, "Card_" + n, picture("tracing/card"), {0, 0, 0}, -4);
        card.setLocalScale({0, 0, 0});
        card.SetActive(false);
        // The badge in the card's top left corner and the name along its bottom, both on the
        // card itself; the red letters are outlined in the dark ink of the name, so that they
        // read on the cream card, on any picture and on the backgrounds.
        auto& letterLabel = makeLabel(world, "Txt_Letter_" + n, canvas, "", 40, {0.5f, 0.5f}, {0, 0}, {52, 48});
        letterLabel.outlineColor = kInk;
        letterLabel.outlineWidth = 1.5f;
        letterLabel.gameObject().setLocalScale({0, 0, 0});
        letterLabel.gameObject().SetActive(false);
        auto& nameLabel = makeLabel(world, "Txt_PhonicName_" + n, canvas, "", 36, {0.5f, 0.5f}, {0, 0}, {210, 44});
        nameLabel.color = kInk;
        nameLabel.outlineColor = kInk;
        nameLabel.outlineTintedOnly = true;
        nameLabel.outlineWidth = 1.5f;
        nameLabel.gameObject().setLocalScale({0, 0, 0});
        nameLabel.gameObject().SetActive(false);

        // The card and both labels are reached through this component when the window changes
        // shape: a picture without a card handle is skipped and would stay at its old slot.
        auto& image = phonic.AddComponent<phonics::PhonicImage>();
        image.Card = card.handle();
        image.Txt_Letter = letterLabel.gameObject().handle();
        image.Txt_PhonicName = nameLabel.gameObject().handle();
        image.PhonicSound = source.handleAs<engine::AudioSource>();
        image.PopulateSound = &sound("effects/pop_in");
        image.ClickSound = &sound("effects/button_click");
        image.guideHand = links.hand;
        image.AnimBg = backdrop.handle();
        image.mainCamera = links.camera;
        image.menuScript = links.menu;
        image.PhonicText = caption.gameObject().handle();
        phonic.AddComponent<phonics::Animations>();
        auto& motion = phonic.AddComponent<phonics::LinearAnimatior>();
        // Each picture gets a different idle motion: 1 changes its width, 2 its height, 3 turns,
        // and 4 changes width and height together.
        motion.sizeX = i == 1 || i == 4;
        motion.sizeY = i == 2 || i == 4;
        motion.rotZ = i == 3;
        motion.setEnabled(false);  // until its first idle motion
        out.push_back(phonic.handle());
    }
    return out;
}

}  // namespace tracing
