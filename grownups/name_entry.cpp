#include "grownups/name_entry.h"

#include "engine/core/engine.h"
#include "engine/core/event_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/utf8.h"
#include "engine/ui/graphics.h"
#include "grownups/corner.h"
#include "grownups/keep_controls.h"
#include "grownups/shown_text.h"
#include "tracing/practice/child_name.h"

namespace grownups {

namespace practice = tracing::practice;

namespace {

const std::string kTypeHint = "Tap the letters, or type on a keyboard. Up to " +
                              std::to_string(practice::kMaxNameLetters) + " letters.";

void setActive(const engine::ObjectHandle& h, bool active) {
    if (engine::GameObject* o = h.get()) o->SetActive(active);
}

bool startsWord(const std::u32string& draft) { return draft.empty() || draft.back() == U' ' || draft.back() == U'-'; }

}  // namespace

practice::ProgressStore* NameEntry::progress() const {
    const engine::GameObject* o = corner.get();
    const Corner* c = o ? o->GetComponent<Corner>() : nullptr;
    return c ? c->progress() : nullptr;
}

void NameEntry::Open(int child) {
    const practice::ProgressStore* progress = this->progress();
    if (!progress || child < 0 || child >= static_cast<int>(progress->book().children.size())) return;
    child_ = child;
    const std::string& name = progress->book().children[static_cast<std::size_t>(child)].name;
    if (!engine::decodeUtf8(name, draft_)) draft_.clear();
    setText(heading, "A name for " + practice::shownName(name, child));
    setActive(keepPage, false);
    setActive(tabs, false);
    gameObject().SetActive(true);
    show(kTypeHint);
}

void NameEntry::add(char32_t c) {
    if (c == U' ' && startsWord(draft_)) return;  // no leading or double space
    if (!practice::canBeInName(c)) return show("The game cannot show that letter.");
    if (draft_.size() >= practice::kMaxNameLetters)
        return show("A name has at most " + std::to_string(practice::kMaxNameLetters) + " letters.");
    draft_.push_back(c);
    show(kTypeHint);
}

void NameEntry::Letter(int letter) {
    if (letter < 0 || letter >= 26) return;
    add(static_cast<char32_t>((startsWord(draft_) ? U'A' : U'a') + static_cast<char32_t>(letter)));
}

void NameEntry::Space() { add(U' '); }

void NameEntry::Delete() {
    if (!draft_.empty()) draft_.pop_back();
    show(kTypeHint);
}

std::string NameEntry::draft() const {
    std::string out;
    for (char32_t c : draft_) engine::appendUtf8(out, c);
    return out;
}

void NameEntry::Done() {
    practice::ProgressStore* progress = this->progress();
    const practice::NameCheck check = practice::checkName(draft());
    if (progress && check.ok() && child_ < static_cast<int>(progress->book().children.size())) {
        practice::ProgressBook book = progress->book();
        std::string& kept = book.children[static_cast<std::size_t>(child_)].name;
        if (kept != check.name) {
            kept = check.name;
            progress->replace(std::move(book));
            // A name is the child's own: the log says that one was set, never what it is.
            if (engine::EventSink* sink = engine().service<engine::EventSink>()) {
                engine::JsonLine line = sink->begin("name");
                line.field("child", child_ + 1);
                sink->write(line);
            }
        }
    }
    close();
}

void NameEntry::Cancel() { close(); }

void NameEntry::close() {
    gameObject().SetActive(false);
    setActive(keepPage, true);
    setActive(tabs, true);
    if (engine::GameObject* o = corner.get())
        if (auto* keep = o->GetComponent<KeepControls>()) keep->Refresh();
}

void NameEntry::show(const std::string& hintWords) {
    setText(field, draft() + "_");
    setText(hint, hintWords);
}

void NameEntry::OnEnable() { engine().input().setTextWanted(true); }
void NameEntry::OnDisable() { engine().input().setTextWanted(false); }

// In the order typed: "ab", Backspace, "c" is "ac"; Enter and Escape end the page.
void NameEntry::Update() {
    for (const engine::Typed& t : engine().input().typing()) {
        if (!gameObject().activeSelf()) return;  // done or cancelled: what follows is not ours
        if (t.isKey()) {
            if (t.key == engine::TextKey::Backspace) Delete();
            else if (t.key == engine::TextKey::Enter) Done();
            else Cancel();
            continue;
        }
        std::u32string typed;
        if (!engine::decodeUtf8(t.text, typed)) {
            show("The game cannot show that letter.");
            continue;
        }
        for (char32_t c : typed) add(c);
    }
}

void NameEntry::remapReferences(const engine::CloneMap& map) {
    for (auto* h : {&corner, &heading, &field, &hint, &keepPage, &tabs}) *h = map.map(*h);
}

}  // namespace grownups
