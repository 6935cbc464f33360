// The deck on made-up content: deal sizes and pair keys, one type per deal, the two
// refill rules, no letter twice before a refill, the sound lookups, the shuffle, the
// seeds of headless runs, and content that breaks the deck's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/world.h"
#include "match/alphabet_asset_manager.h"

namespace {

// "t3_12": a made-up picture or sound name (built by appending: GCC 12 warns wrongly on
// chained string additions).
std::string label(char kind, int type, int index) {
    std::string out(1, kind);
    out.append(std::to_string(type)).append("_").append(std::to_string(index));
    return out;
}

using Mode = app::Config::GameMode;

// Each test gets its own engine and a pool of made-up pictures and clips; make() fills a prototype
// with them and adds the deck to the world. Engine failures throw while the fixture lives, which
// the content test at the end needs in order to catch them.
class DeckTest : public ::testing::Test {
protected:
    DeckTest() { engine::throwOnFailure(); }
    ~DeckTest() override { engine::setFailureHandler(nullptr); }

    // N card indices; picture "t<type>_<i>", sound "s<type>_<i>".
    match::AlphabetAssetManager& make(int n, std::uint32_t seed = 1) {
        engine.random().reseed(seed);
        match::AlphabetAssetManager proto;
        fill(proto.AlphabetSprites, proto.AlphabetsSounds, n);
        auto& deck = engine.world().createObject("AssetManager").AddComponent<match::AlphabetAssetManager>(proto);
        return deck;
    }
    // Appends 4 * n pictures and as many clips to the fixture's pools (n = 26 gives 104 of each)
    // and puts pointers to them in the lists for types 1 to 4. It can run several times in one
    // test, since earlier pointers stay good.
    void fill(match::AlphabetCards& s, match::AlphabetsClips& c, int n) {
        for (int type = 1; type <= 4; ++type) {
            for (int i = 0; i < n; ++i) {
                engine::Sprite p;
                // The deck deals pictures whose name is a pair key such as "0", so a dealt
                // picture's type and index can be read from its key alone.
                p.name = p.key = label('t', type, i);
                pictures.push_back(p);
                engine::AudioClip clip;
                clip.name = label('s', type, i);
                clips.push_back(clip);
                pictureList(s, type).push_back(&pictures.back());
                clipList(c, type).push_back(&clips.back());
            }
        }
    }
    static std::vector<engine::Sprite*>& pictureList(match::AlphabetCards& s, int t) {
        return t == 1 ? s.CardType1 : t == 2 ? s.CardType2 : t == 3 ? s.CardType3 : s.CardType4;
    }
    static std::vector<const engine::AudioClip*>& clipList(match::AlphabetsClips& c, int t) {
        return t == 1 ? c.CardType1 : t == 2 ? c.CardType2 : t == 3 ? c.CardType3 : c.CardType4;
    }
    // The card index of a picture from its key.
    static int indexOf(const engine::Sprite* p) { return std::stoi(p->key.substr(p->key.find('_') + 1)); }
    // Works for one-digit types: "t3_12" has '3' at position 1, which gives 3.
    static int typeOf(const engine::Sprite* p) { return p->key[1] - '0'; }

    engine::Engine engine;
    // Deques because push_back leaves their existing elements where they are; in a vector, growth
    // would move them and break the pointers already in the card lists.
    std::deque<engine::Sprite> pictures;
    std::deque<engine::AudioClip> clips;
};

TEST_F(DeckTest, DealsHoldTwoOfEachPictureNamedByPairKeyAllOfOneType) {
    match::AlphabetAssetManager& deck = make(26);
    struct Case { Mode mode; std::size_t pairs; };
    // Thirty rounds run the lists through refills as well: 30 easy deals take 90 capitals from a
    // list of 26.
    for (int round = 0; round < 30; ++round) {
        for (Case c : {Case{Mode::GM_Easy, 3}, Case{Mode::GM_Medium, 3}, Case{Mode::GM_Hard, 4}}) {
            const std::vector<engine::Sprite*> cards = deck.GetShuffledSprites(c.mode);
            ASSERT_EQ(cards.size(), 2 * c.pairs);
            std::map<std::string, int> perKey;
            std::set<int> types;
            for (const engine::Sprite* p : cards) {
                ++perKey[p->name];
                types.insert(typeOf(p));
            }
            ASSERT_EQ(perKey.size(), c.pairs) << "distinct pictures, one per pair key";
            for (std::size_t k = 0; k < c.pairs; ++k) EXPECT_EQ(perKey[std::to_string(k)], 2) << k;
            ASSERT_EQ(types.size(), 1u) << "one type per deal";
            const int type = *types.begin();
            // GetCardType counts from 0 while the lists and labels count from 1, so a deal of t3
            // pictures reports 2.
            EXPECT_EQ(deck.GetCardType(), type - 1);
            if (c.mode == Mode::GM_Easy) EXPECT_EQ(type, 1);
            else EXPECT_GE(type, 2);
            // Pair key p belongs to the p-th drawn index, whose sounds the lookups give.
            for (const engine::Sprite* p : cards) {
                const int key = std::stoi(p->name);
                EXPECT_EQ(deck.dealtIndices().at(static_cast<std::size_t>(key)), indexOf(p));
                EXPECT_EQ(deck.GetCardType1Clip(key)->name, label('s', 1, indexOf(p)));
                EXPECT_EQ(deck.GetCardType3Clip(key)->name, label('s', 3, indexOf(p)));
            }
        }
    }
}

TEST_F(DeckTest, MediumAndHardChooseAmongTheThreeOtherTypes) {
    match::AlphabetAssetManager& deck = make(26);
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
        deck.GetShuffledSprites(i % 2 ? Mode::GM_Medium : Mode::GM_Hard);
        ++seen[deck.GetCardType()];
    }
    ASSERT_EQ(seen.size(), 3u);
    // With 300 deals about 100 per type are expected, so the bound of 60 leaves wide room for
    // chance; a type never dealt would count 0.
    for (int t = 1; t <= 3; ++t) EXPECT_GT(seen[t], 60) << "about a third each: " << t;
}

// The capitals' list refills only with 2 or fewer waiting; the others with no more
// waiting than the deal takes.
TEST_F(DeckTest, TheTwoRefillRules) {
    match::AlphabetAssetManager& deck = make(8);
    struct Case { const char* what; Mode mode; std::vector<std::int32_t> waiting; bool refills; };
    const Case cases[] = {
        {"easy, 3 waiting: all 3 dealt", Mode::GM_Easy, {5, 2, 7}, false},
        {"easy, 2 waiting: refill first", Mode::GM_Easy, {5, 2}, true},
        {"medium, 3 waiting: refill first", Mode::GM_Medium, {5, 2, 7}, true},
        {"medium, 4 waiting: 3 dealt, 1 left", Mode::GM_Medium, {5, 2, 7, 1}, false},
        {"hard, 4 waiting: refill first", Mode::GM_Hard, {5, 2, 7, 1}, true},
        {"hard, 5 waiting: 4 dealt, 1 left", Mode::GM_Hard, {5, 2, 7, 1, 0}, false},
    };
    for (const Case& c : cases) {
        // Medium and hard pick their type during the deal, so all four lists get the same waiting
        // indices and the case holds whichever type comes up.
        for (int t = 1; t <= 4; ++t) deck.drawListForTest(t) = c.waiting;
        deck.GetShuffledSprites(c.mode);
        const int type = deck.GetCardType() + 1;
        const std::size_t dealt = deck.dealtIndices().size();
        const std::vector<std::int32_t>& left = deck.drawList(type);
        if (c.refills) {
            // Easy with 2 waiting: 8 after the refill, 3 dealt, 5 left, and 5 + 3 is 8 again.
            EXPECT_EQ(left.size() + dealt, 8u) << c.what << ": refilled to all 8, then dealt";
        } else {
            EXPECT_EQ(deck.dealtIndices(), std::vector<std::int32_t>(c.waiting.begin(), c.waiting.begin() + static_cast<std::ptrdiff_t>(dealt)))
                << c.what << ": dealt from the front";
            EXPECT_EQ(left, std::vector<std::int32_t>(c.waiting.begin() + static_cast<std::ptrdiff_t>(dealt), c.waiting.end())) << c.what;
        }
    }
    // The one left waiting is shuffled back in with the rest, not dealt first.
    for (int t = 1; t <= 4; ++t) deck.drawListForTest(t) = {3};
    deck.GetShuffledSprites(Mode::GM_Medium);
    const std::vector<std::int32_t>& refilled = deck.drawList(deck.GetCardType() + 1);
    std::set<std::int32_t> all(refilled.begin(), refilled.end());
    all.insert(deck.dealtIndices().begin(), deck.dealtIndices().end());
    EXPECT_EQ(all.size(), 8u) << "each index once";
}

TEST_F(DeckTest, NoLetterComesBackBeforeItsListIsRefilled) {
    match::AlphabetAssetManager& deck = make(26);
    // Capitals: 26 = 8 deals of 3 and 2 left; the 9th deal refills.
    std::set<int> shown;
    for (int d = 0; d < 8; ++d) {
        for (engine::Sprite* p : deck.GetShuffledSprites(Mode::GM_Easy)) shown.insert(indexOf(p));
        // The set drops repeats, so a letter dealt twice would leave it short of 3 more per deal.
        EXPECT_EQ(shown.size(), 3u * static_cast<std::size_t>(d + 1)) << "deal " << d;
    }
    EXPECT_EQ(deck.drawList(1).size(), 2u);
    deck.GetShuffledSprites(Mode::GM_Easy);
    EXPECT_EQ(deck.drawList(1).size(), 23u) << "refilled to 26, then 3 dealt";
    // Hard boards: within a type, an index shown since that type's last refill is not dealt again.
    std::map<int, std::set<int>> sinceRefill;
    int refills = 0;
    for (int d = 0; d < 40; ++d) {
        // Sizes are taken for types 2 to 4 before the deal because its type is known only
        // afterwards; the two zeros just let a type serve as index.
        std::size_t before[5] = {0, 0, deck.drawList(2).size(), deck.drawList(3).size(), deck.drawList(4).size()};
        deck.GetShuffledSprites(Mode::GM_Hard);
        const int type = deck.GetCardType() + 1;
        // Without a refill the list shrinks by exactly 4, as from 10 to 6. From 2 waiting, a
        // refill to 26 leaves 22, and 22 + 4 is not 2. The set is cleared before this deal's own
        // indices go in, so they count towards the new round.
        if (deck.drawList(type).size() + 4 != before[type]) {
            EXPECT_LE(before[type], 4u) << "refilled only with 4 or fewer waiting";
            sinceRefill[type].clear();
            ++refills;
        }
        for (std::int32_t i : deck.dealtIndices()) EXPECT_TRUE(sinceRefill[type].insert(i).second) << "type " << type;
    }
    // Certain to be reached: 40 deals over three types give one type at least 14, and 26 indices
    // last for only 6 hard deals.
    EXPECT_GT(refills, 0);
}

TEST_F(DeckTest, ShuffleKeepsEveryElementAndEmptiesItsInput) {
    match::AlphabetAssetManager& deck = make(4);
    std::vector<int> none;
    EXPECT_TRUE(deck.ShuffleList(none).empty());
    std::vector<int> input{1, 2, 3, 4, 5, 6, 7};
    std::vector<int> out = deck.ShuffleList(input);
    EXPECT_TRUE(input.empty());
    // Sorted before the comparison because only the set of elements is fixed, not their order.
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

// Headless, the tick count is virtual: the same seed gives the same deals, another seed others.
TEST_F(DeckTest, TheSameSeedGivesTheSameDealsAndAnotherSeedOthers) {
    auto deals = [&](std::uint32_t seed) {
        // An engine per call, so that the second run with a seed inherits no random state, clock
        // or draw lists from the first.
        engine::Engine other;
        other.random().reseed(seed);
        match::AlphabetAssetManager proto;
        fill(proto.AlphabetSprites, proto.AlphabetsSounds, 26);
        auto& deck = other.world().createObject("AssetManager").AddComponent<match::AlphabetAssetManager>(proto);
        std::vector<std::int32_t> out;
        for (int d = 0; d < 6; ++d) {
            other.frame(1.0f / 60);
            deck.GetShuffledSprites(d % 2 ? Mode::GM_Hard : Mode::GM_Easy);
            out.insert(out.end(), deck.dealtIndices().begin(), deck.dealtIndices().end());
        }
        return out;
    };
    EXPECT_EQ(deals(7), deals(7));
    EXPECT_NE(deals(7), deals(8));
}

TEST_F(DeckTest, ContentThatBreaksTheRulesStopsWithAMessageNamingTheList) {
    // shortType 0 shortens nothing: there n itself breaks the rule, 3 per type being too few.
    // Otherwise the last entry of that type's list is dropped, from the sounds if sound is set and
    // from the pictures if not, so 26 becomes 25 beside lists of 26.
    struct Case { const char* list; int n; int shortType; bool sound; };
    const Case cases[] = {
        {"AlphabetSprites.CardType1", 3, 0, false},
        {"AlphabetSprites.CardType3", 26, 3, false},
        {"AlphabetsSounds.CardType4", 26, 4, true},
        {"AlphabetsSounds.CardType1", 4, 1, true},
    };
    for (const Case& c : cases) {
        match::AlphabetAssetManager proto;
        fill(proto.AlphabetSprites, proto.AlphabetsSounds, c.n);
        if (c.shortType && c.sound) clipList(proto.AlphabetsSounds, c.shortType).pop_back();
        if (c.shortType && !c.sound) pictureList(proto.AlphabetSprites, c.shortType).pop_back();
        const std::string problem = match::AlphabetAssetManager::ContentProblem(proto.AlphabetSprites, proto.AlphabetsSounds);
        EXPECT_NE(problem.find(c.list), std::string::npos) << problem;
        engine::GameObject& o = engine.world().createObject("Deck");
        // The same content must be refused twice: as text from ContentProblem and as a
        // ProgrammingError when the component is added. Reaching ADD_FAILURE means nothing was
        // thrown.
        try {
            o.AddComponent<match::AlphabetAssetManager>(proto);
            ADD_FAILURE() << c.list << ": no failure";
        } catch (const engine::ProgrammingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.list), std::string::npos) << e.what();
        }
    }
    // Four per type, as many as a hard deal takes, is enough.
    match::AlphabetAssetManager sound;
    fill(sound.AlphabetSprites, sound.AlphabetsSounds, 4);
    EXPECT_EQ(match::AlphabetAssetManager::ContentProblem(sound.AlphabetSprites, sound.AlphabetsSounds), "");
}

}  // namespace
