// Sections: keeping ink, writing the file (and its bound), reading it, the store.
#include "tracing/practice/progress.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "engine/core/json_line.h"
#include "engine/core/json_reader.h"
#include "engine/core/text_file.h"
#include "engine/settings/atomic_file.h"
#include "engine/settings/settings_store.h"
#include "tracing/practice/child_name.h"

namespace tracing::practice {
namespace {

// parseProgress compares this text exactly. Changing it would make existing files count as damaged
// and be set aside.
constexpr const char* kFormatName = "chalkdots-progress";
constexpr std::int64_t kMaxTryNumber = std::int64_t{1} << 52;  // exact in a double

// Clamps while the value is still a double, because casting a double outside int's range is
// undefined. NaN and both infinities become lo, even +infinity.
int clampToInt(double v, int lo, int hi) {
    if (!std::isfinite(v)) return lo;
    return static_cast<int>(std::clamp(std::round(v), static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace

// ---- keeping ink

std::vector<std::vector<KeptPoint>> keepInk(const Ink& ink) {
    // Resamples each stroke to points evenly spaced along its length, then stores whole hundredths
    // of a unit and whole milliseconds, so the kept size depends on how far the pen went and not
    // on how many touch samples came in.
    std::vector<std::vector<KeptPoint>> kept;
    bool haveStart = false;
    double start = 0;
    for (const InkStroke& raw : ink) {
        // Counts strokes kept, not strokes seen: one without a finite point is skipped below and
        // takes no place. Strokes past the limit are left out.
        if (kept.size() == static_cast<std::size_t>(kMaxStrokes)) break;
        InkStroke s;
        for (const InkPoint& p : raw)
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.t)) s.push_back(p);
        if (s.empty()) continue;
        // All times count from the first finite point of the first kept stroke, so pauses between
        // strokes survive. With start 2.0, a point at 2.5 is kept as 500.
        if (!haveStart) {
            haveStart = true;
            start = s.front().t;
        }
        // along[i] is the length drawn from the first point to point i; it never falls, which the
        // segment walk below relies on.
        std::vector<double> along(s.size(), 0.0);
        for (std::size_t i = 1; i < s.size(); ++i)
            along[i] = along[i - 1] + std::hypot(double(s[i].x) - s[i - 1].x, double(s[i].y) - s[i - 1].y);
        const double total = along.back();
        auto point = [&](double x, double y, double t) {
            return KeptPoint{clampToInt(x * 100, -kMaxCoordinate, kMaxCoordinate),
                             clampToInt(y * 100, -kMaxCoordinate, kMaxCoordinate),
                             clampToInt((t - start) * 1000, 0, kMaxMillis)};
        };
        std::vector<KeptPoint> out;
        // A stroke of one point has length 0 and so ends up here, which the other branch needs: it
        // reads s[seg + 1]. Two samples at one spot would also lose their duration there, since
        // both outputs would fall on the first sample.
        if (total <= 1e-6) {  // a tap or a dab that did not move: where, and for how long
            out.push_back(point(s.front().x, s.front().y, s.front().t));
            if (s.size() > 1) out.push_back(point(s.back().x, s.back().y, s.back().t));
        } else {
            // Rounds the number of gaps up and adds one for the end point: a length of 4.5
            // spacings gives 5 gaps and 6 points, each gap 0.9 of a spacing. At least both ends
            // are kept; when kMaxPoints caps the count, the gaps grow wider instead of the stroke
            // being cut short.
            const std::size_t n = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(total / kKeptSpacing)) + 1, 2,
                                                          static_cast<std::size_t>(kMaxPoints));
            std::size_t seg = 0;
            for (std::size_t k = 0; k < n; ++k) {
                // Runs from 0 at k = 0 to total at k = n - 1, so both ends of the stroke are hit;
                // n is at least 2, which keeps the divisor above zero.
                const double at = total * static_cast<double>(k) / static_cast<double>(n - 1);
                while (seg + 2 < s.size() && along[seg + 1] < at) ++seg;
                // Interpolates inside the segment that holds this distance. With along = 0, 3, 10
                // and at = 5, seg is 1 and f = (5 - 3) / 7, about 0.29. Repeated samples give a
                // span of 0, and f = 0 then avoids dividing by it.
                const double span = along[seg + 1] - along[seg];
                const double f = span > 0 ? std::clamp((at - along[seg]) / span, 0.0, 1.0) : 0.0;
                const InkPoint& a = s[seg];
                const InkPoint& b = s[seg + 1];
                out.push_back(point(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.t + f * (double(b.t) - a.t)));
            }
        }
        for (std::size_t k = 1; k < out.size(); ++k) out[k].t = std::max(out[k].t, out[k - 1].t);  // a clock never goes back
        kept.push_back(std::move(out));
    }
    // Times never go back across strokes either.
    for (std::size_t s = 1; s < kept.size(); ++s)
        for (KeptPoint& p : kept[s]) p.t = std::max(p.t, kept[s - 1].back().t);
    return kept;
}

Ink inkOf(const std::vector<std::vector<KeptPoint>>& kept) {
    // Undoes the scaling of keepInk, so 123 becomes 1.23 and 500 becomes 0.5 s. The result is the
    // resampled ink with times counted from the try's start, not the touch samples as they came
    // in.
    Ink ink;
    for (const auto& stroke : kept) {
        InkStroke s;
        for (const KeptPoint& p : stroke)
            s.push_back({static_cast<float>(p.x) / 100.0f, static_cast<float>(p.y) / 100.0f, static_cast<float>(p.t) / 1000.0f});
        ink.push_back(std::move(s));
    }
    return ink;
}

// ---- writing

namespace {

using engine::JsonLine;

// Packs a stroke into one string of "x,y,t" triples parted by single spaces: a point at (1.2,
// -0.4) after half a second is "120,-40,500". Reading::points must accept exactly what is written
// here, so change the two together.
std::string strokesJson(const KeptTry& t) {
    std::vector<std::string> strokes;
    for (const auto& stroke : t.strokes) {
        std::string points;
        for (const KeptPoint& p : stroke) {
            if (!points.empty()) points += ' ';
            points += std::to_string(p.x) + ',' + std::to_string(p.y) + ',' + std::to_string(p.t);
        }
        strokes.push_back(JsonLine::quote(points));
    }
    return JsonLine::array(strokes);
}

std::string tryJson(const KeptTry& t) {
    JsonLine line;
    // Rounds the score to two decimals, as recordTry does, so a book that arrived through
    // replace() is written the same way.
    line.field("n", static_cast<std::int64_t>(t.number)).field("ok", t.ok).field("score", std::round(t.score * 100) / 100);
    line.raw("faults", faultsJson(t.faults)).raw("strokes", strokesJson(t));
    return line.str();
}

// Characters are written by category and name, not by index, and Reading::character looks the
// names up again. Reordering a category therefore keeps old files valid, while renaming a
// character orphans its entry.
std::string characterJson(const CharacterKey& key, const CharacterProgress& c) {
    JsonLine line;
    line.field("category", categoryName(key.category)).field("char", characterName(key.category, key.index));
    line.field("passed", c.passed);
    std::vector<std::string> tries, last;
    for (int n : c.tries) tries.push_back(std::to_string(n));
    for (const KeptTry& t : c.last) last.push_back(tryJson(t));
    line.raw("tries", JsonLine::array(tries)).raw("last", JsonLine::array(last));
    return line.str();
}

std::string bookJson(const ProgressBook& book) {
    std::vector<std::string> children;
    for (const ChildProgress& child : book.children) {
        std::vector<std::string> characters;
        for (const auto& [key, c] : child.characters) characters.push_back(characterJson(key, c));
        JsonLine line;
        line.field("name", child.name).raw("characters", JsonLine::array(characters));
        children.push_back(line.str());
    }
    JsonLine root;
    // "current" is a position in the children list, so the children must be written in book order.
    // "next" is stored on its own because the tries that carried the highest numbers may have been
    // dropped.
    root.field("format", kFormatName).field("version", kFormatVersion).field("current", book.current);
    root.field("next", static_cast<std::int64_t>(book.next)).raw("children", JsonLine::array(children));
    return root.str() + "\n";
}

// Every kept try of the book, oldest first.
std::vector<KeptTry*> triesByAge(ProgressBook& book) {
    // The pointers lead into the book's own vectors and hold only until a try is added or erased.
    // Clearing a try's strokes leaves them valid; progressJson collects them afresh after each
    // erase.
    std::vector<KeptTry*> all;
    for (ChildProgress& child : book.children)
        for (auto& [key, c] : child.characters)
            for (KeptTry& t : c.last) all.push_back(&t);
    std::sort(all.begin(), all.end(), [](const KeptTry* a, const KeptTry* b) { return a->number < b->number; });
    return all;
}

}  // namespace

// Trims the book it is given, not just the text, so after a save the store holds what the file
// holds. Ink goes first and whole tries second; passed steps and counts of tries are not touched.
std::string progressJson(ProgressBook& book) {
    std::string text = bookJson(book);
    if (text.size() <= kMaxFileBytes) return text;
    // The oldest ink goes first: count what each drop saves, then write once more.
    std::size_t size = text.size();
    // Works on a running size so that the book need not be written again for each try. Dropping
    // the strokes [\"120,-40,500\"] saves the 13 characters between the brackets. The try keeps
    // its number, result, score and faults.
    for (KeptTry* t : triesByAge(book)) {
        if (size <= kMaxFileBytes) break;
        if (t->strokes.empty()) continue;
        size -= strokesJson(*t).size() - 2;  // "[...]" becomes "[]"
        t->strokes.clear();
    }
    text = bookJson(book);
    while (text.size() > kMaxFileBytes) {  // still too much: the oldest tries themselves
        std::int64_t oldest = std::numeric_limits<std::int64_t>::max();
        for (const KeptTry* t : triesByAge(book)) oldest = std::min(oldest, t->number);
        if (oldest == std::numeric_limits<std::int64_t>::max()) break;  // nothing left to drop
        // Try numbers run through the whole book, so the batch is a range of numbers across all
        // children: with oldest = 100 it takes 100 to 163, which may be fewer than 64 tries.
        // Batches matter because each round writes the whole book again.
        for (ChildProgress& child : book.children)
            for (auto& [key, c] : child.characters)
                std::erase_if(c.last, [&](const KeptTry& t) { return t.number <= oldest + 63; });  // 64 at a time
        text = bookJson(book);
    }
    return text;
}

// ---- reading

namespace {

// Reads the parts of a parsed file into the book, leaving out what does not fit and noting it in
// the report, so that one bad entry does not cost the child the rest.
class Reading {
public:
    explicit Reading(ProgressReport& report) : report_(report) {}

    // A single drop is enough to make the result Partial. The first three are spelled out, the
    // fourth adds "and more", and later ones just count, which keeps a badly broken file from
    // growing an endless message.
    void drop(const std::string& what) {
        report_.result = ProgressRead::Partial;
        if (++dropped_ <= 3) report_.problem += (report_.problem.empty() ? "" : "; ") + what;
        else if (dropped_ == 4) report_.problem += "; and more";
    }

    // Finds the index by comparing names over the whole category. The key is written only on a
    // match, so the caller must not use it after false.
    bool character(const engine::JsonValue& v, CharacterKey& key) {
        const engine::JsonValue* category = v.find("category");
        const engine::JsonValue* name = v.find("char");
        if (!category || !category->isString() || !name || !name->isString()) return false;
        for (Category c : kCategories) {
            if (categoryName(c) != category->text) continue;
            for (int i = 0; i < characterCount(c); ++i)
                if (characterName(c, i) == name->text) {
                    key = {c, i};
                    return true;
                }
        }
        return false;
    }

    // Strict about the form: a double space makes an empty triple and fails, and so does an empty
    // string, since a kept stroke has at least one point. On false, out may hold the points read
    // so far.
    static bool points(std::string_view text, std::vector<KeptPoint>& out) {
        while (!text.empty()) {
            const std::size_t space = text.find(' ');
            const std::string_view one = text.substr(0, space);
            text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
            int values[3];
            const char* at = one.data();
            const char* end = one.data() + one.size();
            // In "120,-40,500" each number must stop at a comma, except the third, which must stop
            // at the end of the triple. A fourth number or stray text leaves at short of end and
            // is refused below.
            for (int k = 0; k < 3; ++k) {
                const auto [ptr, ec] = std::from_chars(at, end, values[k]);
                if (ec != std::errc() || ptr == at) return false;
                at = ptr;
                if (k < 2) {
                    if (at == end || *at != ',') return false;
                    ++at;
                }
            }
            if (at != end) return false;
            if (std::abs(values[0]) > kMaxCoordinate || std::abs(values[1]) > kMaxCoordinate || values[2] < 0 ||
                values[2] > kMaxMillis)
                return false;
            if (out.size() == static_cast<std::size_t>(kMaxPoints)) return false;
            out.push_back({values[0], values[1], values[2]});
        }
        return !out.empty();
    }

    // A try is taken whole or not at all. On false t may be half filled, so progressOf hands in a
    // fresh one each time and throws it away on failure.
    bool keptTry(const engine::JsonValue& v, KeptTry& t) {
        if (!v.isObject()) return false;
        const engine::JsonValue* n = v.find("n");
        const engine::JsonValue* ok = v.find("ok");
        const engine::JsonValue* score = v.find("score");
        const engine::JsonValue* faults = v.find("faults");
        const engine::JsonValue* strokes = v.find("strokes");
        if (!n || !n->integer(1, kMaxTryNumber) || !ok || ok->type != engine::JsonValue::Type::Bool || !score ||
            !score->isNumber() || score->number < 0 || score->number > 1 || !faults || !faults->isArray() || !strokes ||
            !strokes->isArray() || strokes->items.size() > static_cast<std::size_t>(kMaxStrokes))
            return false;
        t.number = *n->integer(1, kMaxTryNumber);
        t.ok = ok->boolean;
        t.score = score->number;
        for (const engine::JsonValue& f : faults->items) {
            const engine::JsonValue* kind = f.isObject() ? f.find("kind") : nullptr;
            const engine::JsonValue* stroke = f.isObject() ? f.find("stroke") : nullptr;
            Fault fault;
            if (!kind || !kind->isString() || !faultFromName(kind->text, fault.kind)) return false;
            // A fault may come without a stroke number and then keeps the default of Fault. A
            // number that is present but out of range refuses the whole try.
            if (stroke) {
                const auto s = stroke->integer(1, kMaxStrokes);
                if (!s) return false;
                fault.stroke = static_cast<int>(*s);
            }
            // The same bound of 32 is applied in recordTry; raising it there alone would make
            // saved tries unreadable here.
            if (t.faults.size() >= 32) return false;
            t.faults.push_back(fault);
        }
        for (const engine::JsonValue& s : strokes->items) {
            std::vector<KeptPoint> pts;
            if (!s.isString() || !points(s.text, pts)) return false;
            t.strokes.push_back(std::move(pts));
        }
        return true;
    }

    // The three fields are judged separately: a missing one keeps its default silently, while a
    // bad one is reported and the others are still read.
    void progressOf(const engine::JsonValue& v, const std::string& name, CharacterProgress& c) {
        if (const engine::JsonValue* passed = v.find("passed")) {
            if (const auto p = passed->integer(0, kSteps)) c.passed = static_cast<int>(*p);
            else drop(name + ": its step passed is out of range");
        }
        if (const engine::JsonValue* tries = v.find("tries")) {
            // The four counts are checked together before the first is copied, so a bad one cannot
            // leave a mix of old and new counts.
            const bool good = tries->isArray() && tries->items.size() == static_cast<std::size_t>(kSteps) &&
                              std::all_of(tries->items.begin(), tries->items.end(),
                                          [](const engine::JsonValue& n) { return n.integer(0, kMaxTries).has_value(); });
            if (good)
                for (std::size_t k = 0; k < c.tries.size(); ++k) c.tries[k] = static_cast<int>(*tries->items[k].integer(0, kMaxTries));
            else drop(name + ": its tries are not four counts");
        }
        if (const engine::JsonValue* last = v.find("last")) {
            if (!last->isArray()) return drop(name + ": its last tries are not a list");
            for (const engine::JsonValue& t : last->items) {
                KeptTry kept;
                if (keptTry(t, kept)) c.last.push_back(std::move(kept));
                else drop(name + ": a try that cannot be read");
            }
            // Keeps the end of the list, since recordTry appends and the newest tries are last.
            // Two too many lose the first two.
            if (c.last.size() > static_cast<std::size_t>(kKeptTries)) {
                c.last.erase(c.last.begin(), c.last.end() - kKeptTries);
                drop(name + ": more than " + std::to_string(kKeptTries) + " tries");
            }
        }
    }

    // A name that is refused leaves the default name in place, and the child's characters are read
    // all the same.
    void child(const engine::JsonValue& v, ChildProgress& out) {
        if (const engine::JsonValue* name = v.find("name")) {
            if (!name->isString()) drop("a child's name that is not text");
            else if (NameCheck check = checkName(name->text); check.ok()) out.name = std::move(check.name);
            else drop("a child's name that " + check.problem);
        }
        const engine::JsonValue* characters = v.find("characters");
        if (!characters) return;
        if (!characters->isArray()) return drop("a child's characters are not a list");
        for (const engine::JsonValue& c : characters->items) {
            CharacterKey key;
            if (!c.isObject() || !character(c, key)) {
                drop("a character this game does not know");
                continue;
            }
            const std::string name = std::string(categoryName(key.category)) + " " + characterName(key.category, key.index);
            // The first entry of a character wins. The check has to come before characters[key]
            // below, because that access creates the entry.
            if (out.characters.count(key)) {
                drop(name + " twice");
                continue;
            }
            progressOf(c, name, out.characters[key]);
        }
    }

private:
    ProgressReport& report_;
    int dropped_ = 0;
};

}  // namespace

// Damaged means the frame of the file is wrong and the book comes back as a default one; Partial
// means the frame held and some entries were left out. A newer version counts as Partial even when
// nothing else is dropped.
ProgressReport parseProgress(std::string_view text, ProgressBook& book) {
    ProgressReport report;
    book = ProgressBook{};
    std::string error;
    const std::optional<engine::JsonValue> root = engine::parseJson(text, &error, 16);
    // Clears the book again and returns a new report with version 0, so nothing read before the
    // damage was found gets out.
    auto damaged = [&](const std::string& why) {
        book = ProgressBook{};
        return ProgressReport{ProgressRead::Damaged, why, 0};
    };
    if (!root) return damaged("not JSON (" + error + ")");
    const engine::JsonValue* format = root->isObject() ? root->find("format") : nullptr;
    if (!format || !format->isString() || format->text != kFormatName) return damaged("not a progress file of this game");
    const engine::JsonValue* version = root->find("version");
    const auto v = version ? version->integer(1, std::numeric_limits<int>::max()) : std::nullopt;
    if (!v) return damaged("no format version");
    report.version = static_cast<int>(*v);

    Reading reading(report);
    if (report.version > kFormatVersion)
        reading.drop("from a newer version (" + std::to_string(report.version) + "): only what this version knows is read");
    const engine::JsonValue* children = root->find("children");
    if (!children || !children->isArray()) return damaged("no children");
    // Removes whatever a default book starts with, so that the children of the file begin at
    // position 0, where "current" counts from.
    book.children.clear();
    for (const engine::JsonValue& c : children->items) {
        if (book.children.size() == static_cast<std::size_t>(kMaxChildren)) {
            reading.drop("more than " + std::to_string(kMaxChildren) + " children");
            break;
        }
        if (!c.isObject()) {
            reading.drop("a child that is not an object");
            continue;
        }
        reading.child(c, book.children.emplace_back());
    }
    // The store indexes children[current] without a check, so a book must have at least one child.
    if (book.children.empty()) {
        reading.drop("no child");
        book.children.emplace_back();
    }
    if (const engine::JsonValue* current = root->find("current")) {
        if (const auto c = current->integer(0, static_cast<long long>(book.children.size()) - 1)) book.current = static_cast<int>(*c);
        else reading.drop("the child playing is not one of them");
    }
    // Try numbers give the age order used for trimming, so the next one must lie above all those
    // kept. A stored 5 with a highest of 9 gives 10; a stored 20 with the same 9 stays 20.
    std::int64_t highest = 0;
    for (const ChildProgress& child : book.children)
        for (const auto& [key, c] : child.characters)
            for (const KeptTry& t : c.last) highest = std::max(highest, t.number);
    const engine::JsonValue* next = root->find("next");
    const auto n = next ? next->integer(1, kMaxTryNumber) : std::nullopt;
    book.next = std::max<std::int64_t>(n ? *n : 1, highest + 1);
    return report;
}

// ---- the store

ProgressStore::ProgressStore(std::string path, WarningSink warn) : path_(std::move(path)), warn_(std::move(warn)) { load(); }

// "saves/settings.txt" gives "saves/progress.json", and a bare "settings.txt" gives
// "progress.json". Only a forward slash counts as a separator.
std::string ProgressStore::pathBeside(const std::string& settingsPath) {
    const std::size_t slash = settingsPath.find_last_of('/');
    return slash == std::string::npos ? "progress.json" : settingsPath.substr(0, slash + 1) + "progress.json";
}

void ProgressStore::warn(std::string_view message) const {
    if (warn_) warn_(message);
    else std::cerr << message << '\n';
}

void ProgressStore::load() {
    std::string text;
    int error = 0;
    const std::string quoted = "\"" + path_ + "\"";
    const std::size_t limit = engine::SettingsStore::kMaxFileBytes;
    const engine::ReadResult read = engine::readSmallFile(path_, limit, text, error);
    switch (read) {
        // No file is the ordinary first run: no warning, and the book stays as it is for the first
        // save to write.
        case engine::ReadResult::Missing: return;
        case engine::ReadResult::Failed:
        case engine::ReadResult::NotRegular:
            // Never written over: what could not be read may still be the child's.
            writable_ = false;
            warn("progress: could not read " + quoted + " (" + engine::describe(read, limit, error) +
                 "); playing from nothing, and progress is not kept this time");
            return;
        // Too big a file goes down the damaged path: it is not parsed, and is set aside like one
        // that is not JSON.
        case engine::ReadResult::TooBig: text.clear(); break;
        case engine::ReadResult::Ok: break;
    }
    ProgressReport report;
    if (read == engine::ReadResult::TooBig) report = {ProgressRead::Damaged, engine::describe(read, limit, 0), 0};
    else report = parseProgress(text, book_);
    if (report.result == ProgressRead::Damaged) {
        book_ = ProgressBook{};
        // The damaged file has to be out of the way before the next save writes to path_. If it
        // cannot be moved, saving is switched off so that it is not replaced.
        const std::string aside = engine::setAside(path_);
        if (aside.empty()) {
            writable_ = false;
            warn("progress: " + quoted + " is damaged (" + report.problem +
                 ") and could not be set aside; playing from nothing, and progress is not kept this time");
        } else {
            warn("progress: " + quoted + " is damaged (" + report.problem + "); set aside as \"" + aside +
                 "\", playing from nothing");
        }
        return;
    }
    // Keeps the newer file's text in memory until the first save, as the book holds just the parts
    // this version knows and would lose the rest.
    if (report.version > kFormatVersion) newerText_ = std::move(text);
    if (report.result == ProgressRead::Partial)
        warn("progress: " + quoted + ": kept what could be read (" + engine::quotable(report.problem, 300) + ")");
}

bool ProgressStore::save() {
    if (!writable_) return false;  // said so at load
    std::string problem;
    if (!newerText_.empty()) {
        // The newer version's file stays whole beside ours.
        if (!engine::writeFileAtomically(path_ + ".newer", newerText_, problem)) {
            warn("progress: could not keep a copy of the newer file (" + problem + "); progress is not saved");
            return false;
        }
        newerText_.clear();
    }
    // progressJson may trim book_ here, so ink or tries that a caller saw before the save can be
    // gone after it, even when the write fails.
    if (!engine::writeFileAtomically(path_, progressJson(book_), problem)) {
        warn("progress: could not save \"" + path_ + "\" (" + problem + "); the previous file is unchanged");
        return false;
    }
    // Called just after a write that succeeded, so a listener is not told of progress that did not
    // reach the file.
    if (saved_) saved_();
    return true;
}

// Looks up without creating an entry; null means the current child has nothing recorded for this
// character. The pointer leads into the book, so do not keep it across replace().
const CharacterProgress* ProgressStore::character(Category category, int index) const {
    const ChildProgress& child = book_.children[static_cast<std::size_t>(book_.current)];
    const auto it = child.characters.find({category, index});
    return it == child.characters.end() ? nullptr : &it->second;
}

int ProgressStore::passedStep(Category category, int index) const {
    const CharacterProgress* c = character(category, index);
    return c ? c->passed : 0;
}

// Creates the entry when it is missing. Callers check the index first, otherwise an unknown
// character would enter the book and be written out.
CharacterProgress& ProgressStore::entry(Category category, int index) {
    return book_.children[static_cast<std::size_t>(book_.current)].characters[{category, index}];
}

// Saves after each recorded step. The passed step can rise but not fall: with 3 passed, passing
// step 2 again leaves 3, and a failure just adds to the count.
void ProgressStore::recordStep(Category category, int index, int step, bool passed) {
    if (index < 0 || index >= characterCount(category) || step < 1 || step > kSteps) return;
    CharacterProgress& c = entry(category, index);
    int& tries = c.tries[static_cast<std::size_t>(step - 1)];
    tries = std::min(tries + 1, kMaxTries);
    if (passed) c.passed = std::max(c.passed, step);
    save();
}

// Records a written letter in full. It counts the try for the last step and sets the passed step
// itself, so calling recordStep for the same try would count it twice.
void ProgressStore::recordTry(Category category, int index, const Verdict& verdict, const Ink& ink) {
    if (index < 0 || index >= characterCount(category)) return;
    CharacterProgress& c = entry(category, index);
    int& tries = c.tries[kSteps - 1];
    tries = std::min(tries + 1, kMaxTries);
    if (verdict.ok) c.passed = kSteps;
    // Takes the book's next number, which runs on across children and characters and so orders
    // tries by age.
    KeptTry kept;
    kept.number = book_.next;
    book_.next = std::min(book_.next + 1, kMaxTryNumber);
    kept.ok = verdict.ok;
    // Rounds and clamps to 0..1 because Reading::keptTry refuses a score outside that range.
    kept.score = std::clamp(std::round(verdict.score * 100) / 100, 0.0, 1.0);
    kept.faults = verdict.faults;
    if (kept.faults.size() > 32) kept.faults.resize(32);
    kept.strokes = keepInk(ink);
    c.last.push_back(std::move(kept));
    // The list grows by one per call, so dropping the first entry, the oldest, is enough to keep
    // it within the bound.
    if (c.last.size() > static_cast<std::size_t>(kKeptTries)) c.last.erase(c.last.begin());
    save();
}

// Brings a book from outside into the shape the store relies on before taking it over: known
// character indexes, between one and kMaxChildren children, and a current child that exists.
void ProgressStore::replace(ProgressBook book) {
    for (ChildProgress& child : book.children)
        std::erase_if(child.characters, [](const auto& entry) {
            return entry.first.index < 0 || entry.first.index >= characterCount(entry.first.category);
        });
    if (book.children.empty()) book.children.emplace_back();
    if (book.children.size() > static_cast<std::size_t>(kMaxChildren)) book.children.resize(kMaxChildren);
    // Must follow the two lines that change the number of children. With three children left, a
    // current of 5 becomes 2 and a negative one becomes 0.
    book.current = std::clamp(book.current, 0, static_cast<int>(book.children.size()) - 1);
    book_ = std::move(book);
    save();
}

}  // namespace tracing::practice
