// What a child has learnt, kept on the device: per character the highest practice step
// passed, the tries per step, and the last step-4 tries with their ink. One file,
// progress.json beside settings.txt (in the browser /settings/progress.json, kept like
// the settings), written whole and atomically at every change (engine/settings/atomic_file.h).
//
// File format (JSON, UTF-8; keys in this order when written, any order read):
//   {"format":"chalkdots-progress","version":1,"current":0,"next":N,
//    "children":[{"name":"","characters":[CHARACTER,...]}, ...]}
//   current     the child playing now, 0-based index into children (up to kMaxChildren)
//   next        the number the next kept try gets (tries are numbered across the file, so
//               the oldest ink can be found and dropped first; no clock time is kept)
//   name        the child's name as a grown-up typed it, checked as child_name.h says
//               (at most kMaxNameBytes); "" for a child nobody named
//   CHARACTER   {"category":"UPPER","char":"A","passed":P,"tries":[T1,T2,T3,T4],"last":[TRY,...]}
//               category and char as --export-strokes names them; P the highest step passed,
//               0..4; Tn the tries of step n (0..kMaxTries); characters never played are
//               left out
//   TRY         {"n":K,"ok":false,"score":0.81,"faults":[{"kind":"direction","stroke":2}],
//                "strokes":["X,Y,T X,Y,T ...", ...]}
//               the last kKeptTries step-4 tries, oldest first; each stroke a string of
//               points "x,y,t" separated by spaces: x and y in hundredths of a world unit
//               (within +-kMaxCoordinate), t in milliseconds from the try's first touch
//               (0..kMaxMillis); at most kMaxStrokes strokes of kMaxPoints points, a
//               point every kKeptSpacing units or more. A try whose ink was dropped to
//               keep the file small has "strokes":[].
//
// Bounded: the written file never exceeds kMaxFileBytes (384 KiB, well under the store's 1 MiB)
// whatever the children do; when it would take more, the ink of the oldest tries goes
// first (their verdicts stay), then, only if that is not enough, the oldest tries.
//
// Reading outside input: a file that is not JSON or not this format is set aside as
// "progress.json.bad" with one warning, and play goes on from nothing. A file that is fine
// as a whole keeps what it can read: characters this game does not know, values out of
// range and malformed entries are dropped with one warning for the file. A file from a
// newer version is read the same way, and copied to "progress.json.newer" before this
// version first writes over it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/characters.h"
#include "tracing/practice/checker.h"

namespace tracing::practice {

constexpr int kSteps = 4;             // watch, trace, fade, write from memory
constexpr int kMaxChildren = 4;
constexpr std::size_t kMaxNameBytes = 64;
constexpr int kKeptTries = 5;         // step-4 tries kept per character
constexpr int kMaxStrokes = 8;        // per kept try
constexpr int kMaxPoints = 64;        // per kept stroke
constexpr float kKeptSpacing = 0.15f; // world units between kept points, at least
constexpr int kMaxCoordinate = 5000;  // hundredths: +-50 world units
constexpr int kMaxMillis = 3600000;   // an hour
constexpr int kMaxTries = 1000000;    // a count stops there
constexpr std::size_t kMaxFileBytes = 384 * 1024;
constexpr int kFormatVersion = 1;

struct KeptPoint {
    int x = 0, y = 0;  // hundredths of a world unit
    int t = 0;         // milliseconds from the try's first touch
    bool operator==(const KeptPoint&) const = default;
};

struct KeptTry {
    std::int64_t number = 0;  // "n"
    bool ok = false;
    double score = 0;
    std::vector<Fault> faults;
    std::vector<std::vector<KeptPoint>> strokes;
    bool operator==(const KeptTry&) const = default;
};

struct CharacterProgress {
    int passed = 0;                  // the highest step passed, 0..4
    std::array<int, kSteps> tries{};  // tries of steps 1..4
    std::vector<KeptTry> last;       // oldest first, at most kKeptTries
    bool operator==(const CharacterProgress&) const = default;
};

struct CharacterKey {
    Category category = Category::UPPER;
    int index = 0;  // letter index in the category
    auto operator<=>(const CharacterKey&) const = default;
};

struct ChildProgress {
    std::string name;
    std::map<CharacterKey, CharacterProgress> characters;
    bool operator==(const ChildProgress&) const = default;
};

struct ProgressBook {
    std::vector<ChildProgress> children{1};  // 1..kMaxChildren
    int current = 0;
    std::int64_t next = 1;
    bool operator==(const ProgressBook&) const = default;
};

// The ink of a try as it is kept: at most kMaxStrokes strokes (the first ones drawn), each
// resampled along its length to at most kMaxPoints points, times from the first touch.
std::vector<std::vector<KeptPoint>> keepInk(const Ink& ink);
Ink inkOf(const std::vector<std::vector<KeptPoint>>& kept);  // back to world units, seconds

// The file's text, within kMaxFileBytes (drops the oldest ink, then tries, from `book`
// if needed).
std::string progressJson(ProgressBook& book);

enum class ProgressRead { Ok, Partial, Damaged };
struct ProgressReport {
    ProgressRead result = ProgressRead::Ok;
    std::string problem;  // what was wrong or dropped (the first few things), for one warning
    int version = 0;      // the file's format version (0 when Damaged)
};
// Reads `text` into `book` (a fresh book when Damaged).
ProgressReport parseProgress(std::string_view text, ProgressBook& book);

class ProgressStore {
public:
    using WarningSink = std::function<void(std::string_view)>;

    // Loads `path` at once; an empty sink prints warnings to stderr.
    explicit ProgressStore(std::string path, WarningSink warn = {});
    static std::string pathBeside(const std::string& settingsPath);  // ".../progress.json"

    // The child playing now.
    int passedStep(Category category, int index) const;   // 0..4
    const CharacterProgress* character(Category category, int index) const;  // null if never played

    // Each writes the file at once. `step` is 1..4; a passed step above the highest so far
    // raises it (a watch passes step 1 by being watched to the end).
    void recordStep(Category category, int index, int step, bool passed);
    // A step-4 try: counts it, and keeps its verdict and ink among the last kKeptTries.
    void recordTry(Category category, int index, const Verdict& verdict, const Ink& ink);

    const ProgressBook& book() const { return book_; }
    void replace(ProgressBook book);  // e.g. an import or "forget everything"; writes at once
    bool save();                      // false (and a warning) if the file could not be written

    // Told after each write that succeeded (the browser copies the file to lasting storage).
    void setSavedListener(std::function<void()> listener) { saved_ = std::move(listener); }
    const std::string& path() const { return path_; }

private:
    void load();
    void warn(std::string_view message) const;
    CharacterProgress& entry(Category category, int index);

    std::string path_;
    WarningSink warn_;
    std::function<void()> saved_;
    ProgressBook book_;
    std::string newerText_;  // a newer version's file, copied aside before our first write
    bool writable_ = true;
};

}  // namespace tracing::practice
