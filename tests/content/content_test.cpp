// Checks the shipped content against assets/index.tsv and the names the scenes rely on.
// Sections: index reading and file decoding helpers; the index against the files;
// naming rules; what the scenes need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build has to define this macro as the path of the assets folder.
const fs::path kAssets{CHALKDOTS_ASSET_DIR};
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One row of the index. The path is relative to the assets folder and keeps its extension, the
// name is the file's stem, and sounds have a width of 0.
struct Asset {
  std::string kind, path, name;
  long width = 0, height = 0;
  double seconds = 0;
};

// Reads six tab-separated columns in a fixed order: kind, path, name, width, height, seconds. A
// missing index gives an empty list, which the row count check in IndexRowsAreConsistent catches.
std::vector<Asset> ReadIndex() {
  std::vector<Asset> rows;
  std::ifstream in(kAssets / "index.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cols(line);
    Asset a;
    std::string w, h, s;
    std::getline(cols, a.kind, '\t');
    std::getline(cols, a.path, '\t');
    std::getline(cols, a.name, '\t');
    std::getline(cols, w, '\t');
    std::getline(cols, h, '\t');
    std::getline(cols, s, '\t');
    // stol and stod throw on an empty or non-numeric column, so a row that is too short stops the
    // suite's set-up instead of loading as zeros. Columns that do not apply still need a 0.
    a.width = std::stol(w);
    a.height = std::stol(h);
    a.seconds = std::stod(s);
    rows.push_back(a);
  }
  return rows;
}

// Returns an empty string when the size cannot be read, so callers test for emptiness. Binary mode
// keeps line-end bytes as they are, which the header offsets and the clip comparisons depend on.
std::string ReadFile(const fs::path& p) {
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  if (ec) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::ifstream in(p, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  return bytes;
}

// Reads four bytes, highest first, as PNG and TrueType store them: 00 00 03 20 gives 800. The cast
// to unsigned char stops bytes above 0x7f from being sign-extended. The caller must make sure that
// four bytes exist.
std::uint32_t Be32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Reads n bytes, at most 8, lowest first, as Ogg and WAV store them: 44 AC 00 00 gives 44100.
std::uint64_t Le(const std::string& b, std::size_t at, std::size_t n) {
  std::uint64_t v = 0;
  // The test compares before it decrements, so the unsigned index runs from n - 1 down to 0
  // without wrapping.
  for (std::size_t i = n; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

struct Png {
  bool ok = false;
  long width = 0, height = 0;
};

// Signature, IHDR first and IEND last: a truncated or foreign file fails.
Png ParsePng(const std::string& b) {
  Png p;
  // The smallest size is 8 bytes of signature, 25 of IHDR chunk and 12 of IEND chunk, 45 in all. A
  // chunk starts with a 4-byte length, so the first type is at 12, the width at 16 and the height
  // at 20.
  if (b.size() < 45 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return p;
  // IEND carries no data, so its type is followed only by a 4-byte checksum and sits 8 bytes from
  // the end. Extra bytes after it also fail the file.
  if (b.compare(b.size() - 8, 4, "IEND") != 0) return p;
  p.width = static_cast<long>(Be32(b, 16));
  p.height = static_cast<long>(Be32(b, 20));
  p.ok = true;
  return p;
}

// Length in seconds from the headers, or a negative value for a broken file.
// Vorbis: last page's granule position over the identification header's rate.
double OggSeconds(const std::string& b) {
  // The identification packet is a type byte, "vorbis", a 4-byte version and a channel byte, which
  // puts the sample rate 12 bytes in and its end at 16.
  const auto id = b.find("\x01vorbis");
  if (b.compare(0, 4, "OggS") != 0 || id == std::string::npos || id + 16 > b.size()) return -1;
  const auto rate = Le(b, id + 12, 4);
  // Searching backwards finds the last page. Its flags are at byte 5 and its granule position, a
  // count of samples, at bytes 6 to 13, hence the 14 bytes needed.
  const auto last = b.rfind("OggS");
  if (rate == 0 || last + 14 > b.size()) return -1;
  // Bit 0x04 marks the final page of a stream. A file cut short ends on a page without it, which
  // is how truncation shows. With the flag set, 441000 samples at a rate of 44100 give 10 seconds.
  const bool endOfStream = (static_cast<unsigned char>(b[last + 5]) & 0x04) != 0;
  if (!endOfStream) return -1;
  return static_cast<double>(Le(b, last + 6, 8)) / static_cast<double>(rate);
}

// Walks the chunks after the 12-byte RIFF header until it meets the sound data, then divides its
// size by the byte rate: 22050 bytes at 44100 bytes per second last 0.5 s. The format chunk has to
// come first, or the rate is still 0 and the file counts as broken.
double WavSeconds(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
  std::uint64_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const auto size = Le(b, at + 4, 4);
    // The byte rate lies 8 bytes into the chunk's content, which itself starts after the 8-byte
    // chunk header.
    if (b.compare(at, 4, "fmt ") == 0) byteRate = Le(b, at + 16, 4);
    if (b.compare(at, 4, "data") == 0) {
      // A data chunk that claims more bytes than the file holds means the file was cut.
      if (byteRate == 0 || at + 8 + size > b.size()) return -1;
      return static_cast<double>(size) / static_cast<double>(byteRate);
    }
    // Chunks are padded to an even length, so a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    // Without the pad byte every later chunk would be read one byte off.
    at += 8 + size + (size & 1);
  }
  return -1;
}

// The index is read once for the suite and shared by its tests through static members, so a test
// must not change them.
class Content : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rows_ = ReadIndex();
    for (const auto& a : rows_) byPath_[a.path] = a;
  }
  // Asks the index, not the disk, and takes a path without its extension.
  // EveryListedFileLoadsWithTheListedSize is what ties the index to real files.
  static bool Has(const std::string& pathWithoutExtension) {
    for (const char* ext : {".png", ".ogg", ".wav", ".ttf"})
      if (byPath_.count(pathWithoutExtension + ext)) return true;
    return false;
  }
  // Names of the assets directly inside one folder, e.g. "pictures/phonics".
  static std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& a : rows_)
      if (fs::path(a.path).parent_path() == folder) names.push_back(a.name);
    return names;
  }
  static inline std::vector<Asset> rows_;
  static inline std::map<std::string, Asset> byPath_;
};

// ---- the index against the files ----

TEST_F(Content, IndexRowsAreConsistent) {
  // Guards the loops of this suite, which would pass without checking anything if the index were
  // empty.
  ASSERT_GT(rows_.size(), 600u);
  const std::set<std::string> kinds = {"picture", "sound", "music", "font", "data"};
  for (const auto& a : rows_) {
    SCOPED_TRACE(a.path);
    EXPECT_TRUE(kinds.count(a.kind));
    EXPECT_EQ(a.name, fs::path(a.path).stem().string());
    const auto top = a.path.substr(0, a.path.find('/'));
    const std::map<std::string, std::string> folderOf = {
        {"picture", "pictures"}, {"sound", "sounds"}, {"music", "music"}, {"font", "fonts"}, {"data", "data"}};
    // at throws on an unknown kind, but the check on the kind above has reported it by then.
    EXPECT_EQ(top, folderOf.at(a.kind));
  }
}

TEST_F(Content, EveryListedFileLoadsWithTheListedSize) {
  for (const auto& a : rows_) {
    SCOPED_TRACE(a.path);
    const auto bytes = ReadFile(kAssets / a.path);
    ASSERT_FALSE(bytes.empty());
    const auto ext = fs::path(a.path).extension();
    if (ext == ".png") {
      const auto png = ParsePng(bytes);
      ASSERT_TRUE(png.ok);
      EXPECT_EQ(png.width, a.width);
      EXPECT_EQ(png.height, a.height);
    } else if (ext == ".ogg" || ext == ".wav") {
      const double seconds = ext == ".ogg" ? OggSeconds(bytes) : WavSeconds(bytes);
      ASSERT_GT(seconds, 0.0);
      EXPECT_NEAR(seconds, a.seconds, 0.001);
      EXPECT_EQ(a.width, 0);
    } else if (ext == ".tsv") {
      EXPECT_EQ(a.kind, "data");
    } else {
      EXPECT_EQ(ext, ".ttf");
      // A TrueType font starts with version 1.0 as a 32-bit number; other font formats fail here.
      EXPECT_EQ(Be32(bytes, 0), 0x00010000u);
    }
  }
}

// The other direction of the check above: a file on disk that no row names is reported.
TEST_F(Content, EveryFileUnderAssetsIsListedOrALicenceText) {
  for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
    if (!e.is_regular_file()) continue;
    const auto rel = fs::relative(e.path(), kAssets).generic_string();
    SCOPED_TRACE(rel);
    if (rel == "index.tsv") continue;
    const auto ext = e.path().extension();
    if (ext == ".txt") {
      // Searching backwards from position 0 can only match at the very start, so this is a test
      // for the prefix.
      EXPECT_TRUE(rel.rfind("licences/", 0) == 0 || rel == "fonts/OFL.txt");
      continue;
    }
    EXPECT_TRUE(byPath_.count(rel)) << "not in index.tsv";
  }
}

TEST_F(Content, NamesAreUniqueWithinAGroup) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& a : rows_) {
    // The key leaves the extension out, so a.png and a.wav in one folder clash. Has ignores
    // extensions too and could not tell them apart.
    const auto key = std::make_pair(fs::path(a.path).parent_path().string(), a.name);
    EXPECT_TRUE(seen.insert(key).second) << a.path;
  }
}

TEST_F(Content, StaysWithinTheSizeBudget) {
  std::uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
    if (!e.is_regular_file()) continue;
    EXPECT_LE(e.file_size(), 5'000'000u) << e.path();
    total += e.file_size();
  }
  EXPECT_LT(total, 25'000'000u);
}

// ---- naming rules ----

TEST_F(Content, EveryLetterHasFourNamedPicturesWithNameClips) {
  std::map<char, int> perLetter;
  for (const auto& name : NamesIn("pictures/phonics")) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        << "lower case letters only";
    EXPECT_TRUE(Has("sounds/phonics_names/" + name)) << "no name clip";
    ++perLetter[static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])))];
  }
  // Indexing the map creates a count of 0 for a letter without pictures, so that letter fails by
  // name instead of being passed over.
  for (char L : kLetters) EXPECT_GE(perLetter[L], 4) << L;
}

TEST_F(Content, TheNamesTheLabelsSpecialCaseExist) {
  for (const char* name : {"eggplant", "icecream", "kiwifruit", "xmastree", "xrayfish"}) {
    EXPECT_TRUE(Has(std::string("pictures/phonics/") + name)) << name;
    EXPECT_TRUE(Has(std::string("sounds/phonics_names/") + name)) << name;
  }
}

TEST_F(Content, PictureSoundsAreNamedAfterTheirPicture) {
  const auto sounds = NamesIn("sounds/phonics_sounds");
  EXPECT_GE(sounds.size(), 30u);
  for (const auto& s : sounds) {
    SCOPED_TRACE(s);
    const std::string suffix = "_sound";
    // The name must be longer than the suffix, or the unsigned subtraction below would wrap.
    // "lion_sound" then leaves "lion", which must be a picture.
    ASSERT_GT(s.size(), suffix.size());
    ASSERT_EQ(s.compare(s.size() - suffix.size(), suffix.size(), suffix), 0);
    EXPECT_TRUE(Has("pictures/phonics/" + s.substr(0, s.size() - suffix.size())));
  }
}

// Two animals with one clip (a lion that sounds just like the tiger) teach nothing: every
// picture sound is its own recording.
TEST_F(Content, NoTwoPicturesShareASound) {
  std::map<std::string, std::string> byBytes;
  for (const auto& a : rows_) {
    if (fs::path(a.path).parent_path() != "sounds/phonics_sounds") continue;
    // The file's whole content is the key, so fresh is false for a byte-for-byte copy and the
    // entry found names the earlier picture. Unreadable files would share the empty key and fail
    // as well.
    const auto [it, fresh] = byBytes.emplace(ReadFile(kAssets / a.path), a.name);
    EXPECT_TRUE(fresh) << a.name << " is the same clip as " << it->second;
  }
  EXPECT_GE(byBytes.size(), 30u);
}

TEST_F(Content, EveryLetterAndNumberIsSpokenInBothVoices) {
  for (char L : kLetters)
    for (const char* g : {"letters_male", "letters_female"})
      EXPECT_TRUE(Has(std::string("sounds/voices/") + g + "/" + L)) << g << " " << L;
  for (int n = 1; n <= 10; ++n)
    for (const char* g : {"numbers_male", "numbers_female"})
      EXPECT_TRUE(Has(std::string("sounds/voices/") + g + "/" + std::to_string(n))) << g << " " << n;
}

// Each letter's sound in both voices: a short clip (a held sound is under a second) and
// not one clip for two letters (c and k are one sound, but each is cut from its own word).
TEST_F(Content, EveryLetterSoundIsThereInBothVoices) {
  for (const char* g : {"sounds_male", "sounds_female"}) {
    // A new set for each voice: clips are compared between letters of one voice, not between the
    // two voices.
    std::set<std::string> clips;
    for (char L : kLetters) {
      const std::string rel = std::string("sounds/voices/") + g + "/sound_" + static_cast<char>(std::tolower(L));
      const auto row = byPath_.find(rel + ".ogg");
      // Must stop the test here, because the iterator is dereferenced next.
      ASSERT_NE(row, byPath_.end()) << rel;
      const Asset& a = row->second;
      EXPECT_EQ(a.name, std::string("sound_") + static_cast<char>(std::tolower(L)));
      EXPECT_GT(a.seconds, 0.1) << rel;
      EXPECT_LT(a.seconds, 1.2) << rel;
      EXPECT_TRUE(clips.insert(ReadFile(kAssets / a.path)).second) << rel << " is the same clip as another letter's";
    }
  }
}

TEST_F(Content, All62CharactersHaveOutlineAndColourPictures) {
  std::vector<std::string> chars;
  for (char L : kLetters) {
    chars.push_back(std::string("upper/") + L);
    chars.push_back(std::string("lower/") + static_cast<char>(std::tolower(static_cast<unsigned char>(L))));
  }
  for (int n = 1; n <= 10; ++n) chars.push_back("numbers/" + std::to_string(n));
  // 26 capitals, 26 small letters and 10 numbers.
  ASSERT_EQ(chars.size(), 62u);
  for (const auto& c : chars)
    for (const char* kind : {"_outline.png", "_colour.png"}) {
      const auto p = "pictures/letters/" + c + kind;
      // Has to be an assertion that stops: indexing the shared map with a missing path would add
      // an empty row that later tests would see.
      ASSERT_TRUE(byPath_.count(p)) << p;
      // The tracing frame: 8 x 8 world units at 100 px each.
      EXPECT_EQ(byPath_[p].width, 800) << p;
      EXPECT_EQ(byPath_[p].height, 800) << p;
    }
}

// ---- what the scenes need ----

TEST_F(Content, MemoryMatchHasFourCardTypesPerLetter) {
  for (char L : kLetters)
    for (int t = 1; t <= 4; ++t) {
      const auto type = "type" + std::to_string(t) + "/" + L;
      EXPECT_TRUE(Has("pictures/match/faces/" + type)) << type;
      EXPECT_TRUE(Has("sounds/match/" + type)) << type;
    }
  EXPECT_TRUE(Has("sounds/match/is_for"));
}

TEST_F(Content, ScenesFindEveryFixedAsset) {
  const char* required[] = {
      "pictures/tracing/dot_home", "pictures/tracing/dot_next", "pictures/tracing/dot_next_blink",
      "pictures/tracing/dot_done", "pictures/tracing/dot_other", "pictures/tracing/hand",
      "pictures/tracing/sparkle", "pictures/tracing/flare", "pictures/tracing/card",
      "pictures/tracing/backdrop", "pictures/buttons/previous", "pictures/buttons/next",
      "pictures/buttons/grid", "pictures/buttons/restart", "pictures/buttons/home",
      "pictures/match/ui/card_back", "pictures/match/ui/mode_easy", "pictures/match/ui/mode_medium",
      "pictures/match/ui/mode_hard", "pictures/match/ui/music_on", "pictures/match/ui/music_off",
      "pictures/menu/btn_upper", "pictures/menu/btn_lower", "pictures/menu/btn_numbers",
      "pictures/menu/btn_match", "pictures/menu/quit_dialog", "pictures/menu/loading",
      "pictures/menu/app_icon", "sounds/effects/dot_click", "sounds/effects/pop_in",
      "sounds/effects/button_click", "sounds/effects/card_flip", "sounds/effects/wrong_pair",
      "sounds/effects/right_pair", "sounds/popping/rocket_launch", "music/background",
      "fonts/Andika-Regular"};
  // A plain expectation, so one run lists every missing asset.
  for (const char* p : required) EXPECT_TRUE(Has(p)) << p;
  for (int i = 1; i <= 4; ++i) {
    const auto n = std::to_string(i);
    EXPECT_TRUE(Has("pictures/popping/fruit/" + n)) << n;
    EXPECT_TRUE(Has("pictures/popping/splash/" + n)) << n;
    EXPECT_TRUE(Has("pictures/popping/rockets/rocket_" + n)) << n;
  }
}

TEST_F(Content, GroupsHoldEnoughVariety) {
  const std::pair<const char*, std::size_t> minimum[] = {
      {"pictures/tracing/backgrounds", 3}, {"pictures/popping/balloons", 9},
      {"pictures/popping/fruit", 4},       {"pictures/popping/splash", 4},
      {"pictures/popping/rockets", 4},     {"pictures/popping/flame", 2},
      {"sounds/praise", 4},                {"sounds/completion", 2},
      {"sounds/popping", 7},
  };
  // Counts files directly in the folder; those in subfolders do not help to reach the minimum.
  for (const auto& [folder, count] : minimum) EXPECT_GE(NamesIn(folder).size(), count) << folder;
}

TEST(ContentHelpers, BrokenFilesAreRecognised) {
  // The loaders above must not pass a truncated file: cut a real one short.
  const auto png = ReadFile(kAssets / "pictures/tracing/dot_home.png");
  ASSERT_TRUE(ParsePng(png).ok);
  // Half a picture keeps a good header but loses the IEND chunk at the end.
  EXPECT_FALSE(ParsePng(png.substr(0, png.size() / 2)).ok);
  const auto ogg = ReadFile(kAssets / "music/background.ogg");
  ASSERT_GT(OggSeconds(ogg), 20.0);
  // Half the music still has a readable rate, so only the missing end-of-stream flag gives it
  // away.
  EXPECT_LT(OggSeconds(ogg.substr(0, ogg.size() / 2)), 0.0);
  const auto wav = ReadFile(kAssets / "sounds/effects/dot_click.wav");
  ASSERT_GT(WavSeconds(wav), 0.0);
  // Ten bytes fewer leave the data chunk's stated size larger than what remains.
  EXPECT_LT(WavSeconds(wav.substr(0, wav.size() - 10)), 0.0);
}

}  // namespace
