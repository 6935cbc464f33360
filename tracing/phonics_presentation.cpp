// The phonic pictures around the tracing area: four pictures of the current letter pop
// in, in random corners, each with its card, letter label and name label; they shrink
// away when the letter is done. Only the letter scenes have them.
#include <vector>

#include "catalogue/data_feed.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "tracing/game_controller.h"
#include "tracing/hand_movement.h"
#include "catalogue/phonic_names.h"

namespace tracing {

namespace {

// Not constexpr: TweenOptions holds a std::string, and libc++ 13 (emscripten) has no constexpr string.
engine::TweenOptions spring(float seconds) { return {.time = seconds, .ease = engine::Ease::Spring}; }

// Passes a null object through as null, so callers can hand it an unresolved handle and test a
// single result.
roles::PhonicPicture* pictureOf(engine::GameObject* phonic) { return phonic ? phonic->GetComponent<roles::PhonicPicture>() : nullptr; }

// A handle that no longer resolves is skipped, so callers need no check of their own. The scale is
// uniform and is reached with the springing ease.
void scaleTo(engine::ObjectHandle target, float scale, float seconds) {
    if (engine::GameObject* o = target.get()) engine::tween::scaleTo(*o, scale, spring(seconds));
}

// To nothing, in the same time: a spring would swing around zero for most of it, leaving
// specks of card, picture and label on the screen; easing in (after a little swell) ends
// the shrink at once.
void shrinkAway(engine::ObjectHandle target, float seconds) {
    if (engine::GameObject* o = target.get())
        engine::tween::scaleTo(*o, 0, {.time = seconds, .ease = engine::Ease::EaseInBack});
}

// Only x and y of the place are used: a UI element takes them as its anchored position, any other
// object as its local position with its own z kept, so its depth does not change.
void placeLabel(engine::ObjectHandle label, engine::Vec3 at) {
    engine::GameObject* o = label.get();
    if (!o) return;
    if (auto* element = o->GetComponent<engine::UIElement>()) element->setAnchoredPosition({at.x, at.y});
    else o->setLocalPosition({at.x, at.y, o->localPosition().z});
}

// Without a colour the text keeps the one it has.
void setLabel(engine::ObjectHandle label, const std::string& text, const engine::Color* color = nullptr) {
    engine::GameObject* o = label.get();
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    if (!t) return;
    t->text = text;
    if (color) t->color = *color;
}

void setActive(engine::ObjectHandle target, bool active) {
    if (engine::GameObject* o = target.get()) o->SetActive(active);
}

// Only ever switches the collider on, and sets its size again each time; calling it twice does no
// harm.
void switchCollider(engine::GameObject* phonic) {
    if (auto* box = phonic ? phonic->GetComponent<engine::BoxCollider2D>() : nullptr) {
        box->setEnabled(true);
        box->size = {3, 3};
    }
}

}  // namespace

void GameController::PopulatePhonics() { StartRoutine(EnablePhonics()); }

// Brings the pictures in one after another, with a frame's end between each card and its picture,
// then restarts the path display. Outside a letter scene, or with no table row, it goes straight
// to that restart without waiting.
engine::Routine GameController::EnablePhonics() {
    if (inLetterScene() && !currentLetterTable.rows.empty()) {
        // Working copies, because each corner is removed once used. One index means the same
        // corner in all four lists, so the other three must be at least as long as posList, and
        // posList needs a place for each picture shown.
        std::vector<engine::Vec3> pictures(posList.begin(), posList.end());
        std::vector<engine::Vec3> cards(CardposList.begin(), CardposList.end());
        std::vector<engine::Vec3> letters(TxtLettrtposList.begin(), TxtLettrtposList.end());
        std::vector<engine::Vec3> names(PhonicTetxposList.begin(), PhonicTetxposList.end());
        const PhonicArray phonics = currentLetterTable.rows.front().PHONICS;
        // With no picture array the count is 0: the objects still pop in, with the sprites they
        // already have.
        const std::size_t count = phonics ? phonics->size() : 0;
        const std::size_t objects = std::min<std::size_t>(PhonicObjects.size(), 4);
        for (const engine::ObjectHandle& phonic : PhonicObjects)
            if (roles::PhonicPicture* p = pictureOf(phonic.get())) p->EndPlayback();

        for (std::size_t i = 0; i < objects; ++i) {
            // The result is used as an index, so the upper bound must be exclusive: with four
            // corners left r is 0 to 3, after one removal 0 to 2.
            const auto r = static_cast<std::size_t>(engine::random().range(0, static_cast<int>(pictures.size())));
            // Handles are copied here because they are used again after the wait below, when a
            // reference into the list or the picture might no longer hold.
            const engine::ObjectHandle phonicHandle = PhonicObjects[i];
            roles::PhonicPicture* picture = pictureOf(phonicHandle.get());
            // Skipping here leaves the corner in the lists for a later object.
            if (!picture) continue;
            const engine::ObjectHandle card = picture->Card, letter = picture->Txt_Letter,
                                       name = picture->Txt_PhonicName;
            if (engine::GameObject* c = card.get()) c->setPosition(cards[r]);
            placeLabel(letter, letters[r]);
            phonicHandle->setPosition(pictures[r]);
            placeLabel(name, names[r]);
            setActive(card, true);
            scaleTo(card, 0.75f, 0.2f);

            co_await engine::EndOfFrame{};

            // Resolved again, as the object may have gone during the wait. The picture pointer
            // from before the wait must not be used from here on either.
            engine::GameObject* phonic = phonicHandle.get();
            if (!phonic) continue;
            setActive(letter, true);
            scaleTo(letter, 1, 0.5f);
            phonic->SetActive(true);
            scaleTo(phonicHandle, 0.5f, 0.2f);
            setActive(name, true);
            scaleTo(name, 0.7f, 0.2f);

            // The first three pictures always show; the fourth object shows one of the rest.
            auto* sprite = phonic->GetComponent<engine::SpriteRenderer>();
            if (sprite && i < count) sprite->sprite = (*phonics)[i];
            // With six pictures this draws index 3, 4 or 5; with exactly four, the fourth object
            // keeps index 3 from the line above. The draw is repeated on every pass, and the one
            // in the fourth object's own pass comes before its name is read, so its labels match
            // the sprite shown.
            if (count > 4 && PhonicObjects.size() > 3)
                if (engine::GameObject* fourth = PhonicObjects[3].get())
                    if (auto* s = fourth->GetComponent<engine::SpriteRenderer>())
                        s->sprite = (*phonics)[static_cast<std::size_t>(engine::random().range(3, static_cast<int>(count)))];

            // Read only after the sprite is settled, since both labels are made from its name; no
            // sprite gives an empty name.
            const std::string pictureName = sprite && sprite->sprite ? sprite->sprite->name : std::string();
            const engine::Color red{1, 0, 0, 1};
            setLabel(letter, phonicLetterLabel(pictureName), &red);
            setLabel(name, phonicNameLabel(pictureName));

            // The same index goes from all four lists, or later cards and labels would land in a
            // different corner from their picture.
            pictures.erase(pictures.begin() + static_cast<std::ptrdiff_t>(r));
            cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(r));
            letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(r));
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(r));
            if (roles::PhonicPicture* p = pictureOf(phonic)) p->InvokeAnimatorScript();
        }
        // One sound for the whole group, taken from the first object and played after the last
        // picture has been brought in.
        if (roles::PhonicPicture* first = PhonicObjects.empty() ? nullptr : pictureOf(PhonicObjects[0].get()))
            if (auto* source = first->PhonicSound.get(); source && first->PopulateSound) source->PlayOneShot(first->PopulateSound);
    }
    // Done in every scene, and in a letter scene only after the picture loop. The old showing is
    // stopped before a new one starts.
    if (HandMovement* h = hand()) {
        h->StopShowingPath();
        h->InitiateShowingPath();
    }
    // Covers every object, including those past the fourth, and has no letter scene check, unlike
    // SetPhonicCollider.
    for (const engine::ObjectHandle& phonic : PhonicObjects) switchCollider(phonic.get());
}

// Starts all the shrinks together and waits for one frame's end only, so the routine is over long
// before the one-second tweens are. The objects stay active at scale zero.
engine::Routine GameController::SetScaleZero() {
    for (const engine::ObjectHandle& phonicHandle : PhonicObjects) {
        roles::PhonicPicture* picture = pictureOf(phonicHandle.get());
        if (!picture) continue;
        picture->DisableAnimator();
        shrinkAway(picture->Card, 1);
        shrinkAway(picture->Txt_Letter, 1);
        shrinkAway(picture->Txt_PhonicName, 1);
        shrinkAway(phonicHandle, 1);
        // Set at once, not tweened, so the picture is upright while it shrinks.
        phonicHandle->setRotation(engine::Quat::identity());
    }
    co_await engine::EndOfFrame{};
}

void GameController::SetScaleZeroRoutine() { StartRoutine(SetScaleZero()); }

// An ordinary method, finished when it returns. It takes away the card and labels but brings the
// picture to 0.5, the scale EnablePhonics gives it, so the picture stays alone on the screen.
void GameController::SetLocalScaleRoutine() {
    for (const engine::ObjectHandle& phonicHandle : PhonicObjects) {
        roles::PhonicPicture* picture = pictureOf(phonicHandle.get());
        if (!picture) continue;
        shrinkAway(picture->Card, 0.2f);
        shrinkAway(picture->Txt_Letter, 0.5f);
        scaleTo(phonicHandle, 0.5f, 0.2f);
        shrinkAway(picture->Txt_PhonicName, 0.2f);
    }
}

void GameController::SetPhonicCollider() {
    if (!inLetterScene()) return;
    for (const engine::ObjectHandle& phonic : PhonicObjects) switchCollider(phonic.get());
}

// Changes only the active flags; the scales and the picture itself are left alone.
void GameController::HideTextElements() {
    for (const engine::ObjectHandle& phonic : PhonicObjects) {
        if (roles::PhonicPicture* picture = pictureOf(phonic.get())) {
            setActive(picture->Txt_Letter, false);
            setActive(picture->Txt_PhonicName, false);
            setActive(picture->Card, false);
        }
    }
}

// Does not restore scales: what SetScaleZero or SetLocalScaleRoutine has shrunk stays invisible,
// though active, until EnablePhonics scales it up again.
void GameController::ShowTextElements() {
    for (const engine::ObjectHandle& phonic : PhonicObjects) {
        if (roles::PhonicPicture* picture = pictureOf(phonic.get())) {
            setActive(picture->Txt_Letter, true);
            setActive(picture->Txt_PhonicName, true);
            setActive(picture->Card, true);
        }
    }
}

}  // namespace tracing
