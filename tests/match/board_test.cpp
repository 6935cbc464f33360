// The board on the real scene: the deal, the turn table (pair, no pair, presses that
// must be ignored), the timing of a wrong pair's close, the announcement clips and the
// turn lock, completion and its reward, mode changes in the middle of a turn, and the
// sound player's praise.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "engine/tween/tween.h"
#include "match_fixture.h"

namespace {

using BoardTest = MatchGame;

// Subtracting the position from the transformed unit x point leaves only scale and rotation. With
// unscaled parents, a card of scale 0.5 gives 0.5 when flat, about 0 when edge-on and -0.5 after
// half a turn about y.
float worldWidthOf(const engine::GameObject& o) {  // how wide the picture shows, signed: < 0 mirrored
    return (o.transformPoint({1, 0, 0}) - o.position()).x;
}

TEST_F(BoardTest, AnEasyDealLaysOutThreePairsOfCapitalsAtLevelOne) {
    open();
    EXPECT_EQ(label(), "LEVEL : 1");
    EXPECT_EQ(activeCards(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "the seventh and eighth card stay off";
    auto all = pairs();
    ASSERT_EQ(all.size(), 3u);
    std::set<std::string> faces;
    for (const auto& [key, two] : all) {
        ASSERT_EQ(two.size(), 2u) << key;
        const engine::Sprite& a = faceOf(two[0]);
        // The addresses are compared, so two equal copies of a picture would fail: both cards must
        // point at the same sprite.
        EXPECT_EQ(&a, &faceOf(two[1])) << "a pair shows one picture";
        EXPECT_EQ(a.name, key) << "the picture carries its pair key";
        EXPECT_EQ(a.key.rfind("match/faces/type1/", 0), 0u) << a.key;
        faces.insert(a.key);
    }
    EXPECT_EQ(faces.size(), 3u);
    // The first, second and last key are all the keys there are, because the size was asserted to
    // be 3 above.
    EXPECT_EQ(std::set<std::string>({"0", "1", "2"}), (std::set<std::string>{all.begin()->first, std::next(all.begin())->first, all.rbegin()->first}));
    EXPECT_EQ(engine::assets().sprite("match/faces/type1/A")->name, "A") << "the shared picture store keeps its names";
    for (int i : activeCards()) {
        EXPECT_FALSE(faceUp(i));
        EXPECT_TRUE(pressable(i));
        EXPECT_FALSE(handler(i).busy());
        EXPECT_FALSE(engine::tween::isTweening(card(i))) << "the flight is over after 1 s";
        // Cards count from 0 and places from 1, so card 0 belongs on Place_1.
        EXPECT_NEAR(card(i).position().x, obj("Place_" + std::to_string(i + 1)).localPosition().x, 1e-4);
    }
}

// The first deal after the scene opens flies like every later one: each card heads for
// its place in the grid fitted to the window, it does not sit in the centre and jump.
TEST_F(BoardTest, TheFirstDealFliesEveryCardTowardsItsPlace) {
    for (app::Config::GameMode mode : {app::Config::GameMode::GM_Easy, app::Config::GameMode::GM_Hard}) {
        SCOPED_TRACE(static_cast<int>(mode));
        app::Config::_gameMode = mode;
        // The scene is started directly here, because open() returns only after the flight has
        // ended.
        engine.startAt(engine.scenes().indexOf("AlphabetsModule"));
        platform.runFrames(20);  // a third of the flight
        const std::vector<int> cards = activeCards();
        ASSERT_EQ(cards.size(), mode == app::Config::GameMode::GM_Hard ? 8u : 6u);
        for (int i : cards) {
            const engine::Vec3 place = obj("Place_" + std::to_string(i + 1)).localPosition();
            const engine::Vec3 at = card(i).position();
            // This projects the card's position onto the line from the centre to its place: 0 is
            // the centre, 1 the place. For a place at (4, 2) and a card at (2, 1) it gives (8 + 2)
            // / 20 = 0.5. A place exactly at the centre would divide by zero.
            const float along = (at.x * place.x + at.y * place.y) / (place.x * place.x + place.y * place.y);
            EXPECT_TRUE(engine::tween::isTweening(card(i))) << i;
            // A card waiting in the centre would give 0 and one that had jumped would give 1, so
            // the two bounds together prove it is in flight.
            EXPECT_GT(along, 0.3f) << "card " << i << " on its way to its place";
            EXPECT_LT(along, 1.0f) << "card " << i << " still flying";
        }
        settle();
        for (int i : cards) EXPECT_NEAR(card(i).position().x, obj("Place_" + std::to_string(i + 1)).localPosition().x, 1e-4);
    }
}

TEST_F(BoardTest, APairStaysOpenAndCannotBePressedAndItsCapitalIsSaid) {
    open();
    const std::vector<int> two = pairOf("1");
    // The number of plays so far marks the starting point; clipsSince and playTime then look only
    // at what sounds after it.
    const std::size_t before = played();
    findPair("1");
    settle(0.5f);
    for (int i : two) {
        EXPECT_TRUE(faceUp(i));
        EXPECT_FALSE(pressable(i));
        EXPECT_FALSE(handler(i).busy());
        // The width is signed, so a mirrored face would give the negative of the card's scale and
        // fail, although it covers the same area.
        EXPECT_NEAR(worldWidthOf(face(i)), card(i).localScale().x, 1e-3) << "the face shows unmirrored";
    }
    // The pair key doubles as the index into the deck's clips: key "1" is announced by clip 1.
    const std::string letter = deck().GetCardType1Clip(1)->name;
    // The whole list is compared, so an extra sound or a wrong order fails as well as a missing
    // one.
    EXPECT_EQ(clipsSince(before), (std::vector<std::string>{"card_flip", "card_flip", letter}));
    EXPECT_FALSE(app::Config::isAnimating) << "a capital's announcement holds no lock";
    EXPECT_EQ(board().pairsFound(), 1);
}

TEST_F(BoardTest, AWrongPairSoundsAndBothCardsTurnBackFromZeroPointEightSecondsAfterTheSecondPress) {
    open();
    const std::vector<int> two = aWrongPair();
    pressCard(two[0]);
    platform.runFor(0.3f);
    const std::size_t before = played();
    pressCard(two[1]);
    // The moment of the press is read from its flip sound and not from the clock after pressCard,
    // since that helper may let frames pass. All the times below count from it.
    const double press = playTime("card_flip", before);
    // playTime gives -1 for a clip that has not played, which would make every deadline below
    // meaningless.
    ASSERT_GT(press, 0);
    EXPECT_GE(playTime("wrong_pair", before), press);
    // The turn is over for the board as soon as the second card is pressed, although both cards
    // still lie open and busy.
    EXPECT_EQ(board().openCard(), nullptr);

    // The checks at 0.78 and 0.86 s lie on either side of the 0.8 s wait. The later one leaves a
    // few frames for the turn to narrow the card measurably.
    platform.runUntil([&] { return engine.clock().time >= press + 0.78; }, 2);
    for (int i : two) {
        EXPECT_TRUE(faceUp(i)) << "still open just before 0.8 s";
        EXPECT_TRUE(handler(i).busy());
    }
    platform.runUntil([&] { return engine.clock().time >= press + 0.86; }, 2);
    for (int i : two) EXPECT_LT(std::fabs(worldWidthOf(card(i))), 0.999f * card(i).localScale().x) << "turning back together";
    // Closing begins at 0.8 s and ends at about 1.2 s, so a card is still busy at 1.15 s and must
    // be free again by 1.3 s.
    platform.runUntil([&] { return engine.clock().time >= press + 1.15; }, 2);
    EXPECT_TRUE(handler(two[0]).busy()) << "not before 1.2 s";
    platform.runUntil([&] { return engine.clock().time >= press + 1.3; }, 2);
    for (int i : two) {
        EXPECT_FALSE(faceUp(i));
        EXPECT_FALSE(handler(i).busy());
        EXPECT_TRUE(pressable(i));
        EXPECT_NEAR(worldWidthOf(card(i)), card(i).localScale().x, 1e-3) << "closed, the back unmirrored";
    }
}

// What a child sees: in every frame of an opening and a closing the picture on top is
// never mirrored, and it narrows to an edge before the other side widens.
TEST_F(BoardTest, ACardTurnsLikeACardNeverShowingAMirroredSide) {
    open();
    const std::vector<int> two = aWrongPair();
    pressCard(two[0]);
    for (int round = 0; round < 2; ++round) {  // the second time through the same angles
        const engine::GameObject& c = card(two[1]);
        const float full = c.localScale().x;
        float narrowest = full;
        bool sawFace = false;
        // The pointer is driven by hand instead of through pressCard, so that the loop sees the
        // turn from its very first frame. The release follows after one frame, which completes the
        // press.
        platform.pointerDown(toScreen(c.position()));
        // At 60 frames a second, 100 frames are about 1.67 s, enough for the opening, the 0.8 s
        // wait and the closing that ends near 1.2 s.
        for (int frame = 0; frame < 100; ++frame) {
            platform.runFrames(1);
            if (frame == 0) platform.pointerUp();
            const bool up = faceUp(two[1]);
            sawFace = sawFace || up;
            // The side being shown is the one measured: the face while the card is up, otherwise
            // the card itself with its back.
            const engine::GameObject& top = up ? face(two[1]) : c;
            const float width = worldWidthOf(top);
            EXPECT_GE(width, -1e-3f) << "round " << round << " frame " << frame << (up ? " face" : " back");
            narrowest = std::min(narrowest, std::fabs(width));
        }
        EXPECT_TRUE(sawFace);
        // Frames sample the turn at separate angles and may step over the exact edge, so a narrow
        // width is accepted in place of zero.
        EXPECT_LT(narrowest, 0.15f * full) << "it narrows to an edge";
        EXPECT_FALSE(faceUp(two[1]));
        EXPECT_NEAR(worldWidthOf(c), full, 1e-3);
        // Both cards have closed by now. With the first one open again, the next press on the
        // second card makes the same wrong pair and so the same opening and closing.
        pressCard(two[0]);  // the first card again, for the second round
    }
}

TEST_F(BoardTest, PressesOnABusyCardOrDuringTheLockAreIgnoredWithoutASound) {
    open();
    const int first = aWrongPair()[0];
    pressCard(first);
    const std::size_t before = played();
    // The second press on the same card must neither close it nor count as the other half of a
    // pair; the card stays the open one.
    pressCard(first);
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{}) << "a busy card";
    EXPECT_EQ(board().openCard(), &card(first));

    // The lock is set by hand, which tests it apart from any announcement that would normally hold
    // it.
    app::Config::isAnimating = true;
    const int other = aWrongPair()[1];
    pressCard(other);
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{}) << "the turn lock";
    EXPECT_FALSE(handler(other).busy());
    EXPECT_FALSE(faceUp(other));
    // The flag is static, so it is cleared again to keep the lock from outliving this test.
    app::Config::isAnimating = false;
}

TEST_F(BoardTest, APicturePairIsAnnouncedInThreeClipsAndLocksEveryPressUntilTheThirdStarts) {
    app::Config::_gameMode = app::Config::GameMode::GM_Medium;
    open();
    // The kind of cards can differ from deal to deal, so new boards are dealt until pictures come
    // up. The limit of 40 keeps the loop finite, and the assertion after it reports a run without
    // any.
    for (int tries = 0; tries < 40 && deck().GetCardType() != 2; ++tries) {
        ui().OnNextLevelbtnClick();
        platform.runFrames(2);
    }
    ASSERT_EQ(deck().GetCardType(), 2);
    settle();
    const std::vector<int> two = pairOf("2");
    const std::size_t before = played();
    findPair("2");
    EXPECT_TRUE(app::Config::isAnimating);
    const std::string letter = deck().GetCardType1Clip(2)->name, picture = deck().GetCardType3Clip(2)->name;
    // At this point only the letter's clip has started, so the name is still unambiguous even
    // though the picture's clip shares it.
    const double first = playTime(letter, before);
    ASSERT_GT(first, 0);

    // The card to press must belong to another pair than the one just found, which could not be
    // pressed anyway. If the first pair is the found one, the second pair supplies the card.
    const int other = pairs().begin()->second.front() == two[0] ? std::next(pairs().begin())->second.front()
                                                                : pairs().begin()->second.front();
    const std::size_t duringLock = played();
    pressCard(other);
    EXPECT_EQ(clipsSince(duringLock), std::vector<std::string>{}) << "locked";

    ASSERT_TRUE(platform.runUntil([] { return !app::Config::isAnimating; }, 5));
    // The clips are named by their letter in every folder: told apart by their order.
    EXPECT_EQ(clipsSince(before), (std::vector<std::string>{"card_flip", "card_flip", letter, "is_for", picture}));
    const auto& plays = audio.plays();
    // Counting from the mark, plays 0 and 1 are the two flips and 2 is the letter, which leaves 3
    // for "is_for" and 4 for the picture.
    const double isFor = plays.at(before + 3).time, third = plays.at(before + 4).time;
    // Each clip starts when the one before it has ended, but a start can only happen on a frame,
    // hence the two frames of tolerance.
    EXPECT_NEAR(isFor - first, deck().GetCardType1Clip(2)->length, 2.0 / 60);
    EXPECT_NEAR(third - isFor, engine::assets().clip("match/is_for")->length, 2.0 / 60);
    EXPECT_NEAR(engine.clock().time, third, 1.5 / 60) << "the lock ends as the third clip starts";
    // The names are equal, so only the addresses show that the letter and the picture really have
    // different recordings.
    EXPECT_NE(deck().GetCardType1Clip(2), deck().GetCardType3Clip(2));

    const std::size_t after = played();
    pressCard(other);
    EXPECT_EQ(clipsSince(after).front(), "card_flip") << "presses count again";
}

TEST_F(BoardTest, FinishingABoardStoresTheNextLevelOfItsModeOnlySparklesAndDealsAgain) {
    open();
    const std::size_t before = played();
    finishBoard();
    EXPECT_TRUE(app::Config::isGameCompleted);
    const double last = engine.clock().time;
    EXPECT_EQ(obj("Reward").activeSelf(), false);
    ASSERT_TRUE(platform.runUntil([&] { return engine.world().find("sparkles(Clone)") != nullptr; }, 1));
    // The sparkles come 0.2 s after the last pair, with three frames allowed for rounding to frame
    // times.
    EXPECT_NEAR(engine.clock().time - last, 0.2, 3.0 / 60);
    EXPECT_EQ(setting("ALPHABET_EASY"), 2);
    // A setting that was never stored reads as -1, so these two lines show that the other modes
    // were not touched.
    EXPECT_EQ(setting("ALPHABET_MEDIUM"), -1);
    EXPECT_EQ(setting("ALPHABET_HARD"), -1);
    EXPECT_EQ(label(), "LEVEL : 1") << "the finished level shows until the next deal";

    // The praise waited for the last pair's name to end (finishBoard finds "2" last).
    const engine::AudioClip* lastName = deck().GetCardType1Clip(2);
    const double named = playTime(lastName->name, before);
    ASSERT_GT(named, 0);
    const auto& praise = sounds().appreciationClips;
    double praised = -1;
    ASSERT_TRUE(platform.runUntil([&] {
        for (const auto* c : praise)
            if ((praised = playTime(c->name, before)) >= 0) return true;
        return false;
    }, 3));
    EXPECT_GE(praised, named + lastName->length - 1e-6);

    ASSERT_TRUE(platform.runUntil([&] { return label() == "LEVEL : 2"; }, 3));
    // The new deal comes 2.2 s after the last pair, which is 2 s after the sparkles appeared.
    EXPECT_NEAR(engine.clock().time - last, 2.2, 3.0 / 60);
    EXPECT_FALSE(app::Config::isGameCompleted);
    EXPECT_EQ(activeCards().size(), 6u);
    ASSERT_TRUE(platform.runUntil([&] { return engine.world().find("sparkles(Clone)") == nullptr; }, 5))
        << "the sparkles go when their particles end";
}

TEST_F(BoardTest, ThePraiseWaitsForTheSoundSourceCheckingEveryFrame) {
    open();
    match::SoundManager* player = &sounds();
    // This clip occupies the source first. The mark is taken after it, so the next play counted
    // can only be the praise.
    player->soundSource->PlayOneShot(engine::assets().clip("match/is_for"));
    const double quietAt = engine.clock().time + engine::assets().clip("match/is_for")->length;
    const std::size_t before = played();
    board().StartRoutine(player->PlayAppreciationClip());
    ASSERT_TRUE(platform.runUntil([&] { return played() > before; }, 2));
    EXPECT_GE(engine.clock().time, quietAt - 1e-6);
    // With a check on every frame the praise can start at most about one frame after the source
    // falls quiet; a slower poll would break this bound.
    EXPECT_LT(engine.clock().time, quietAt + 1.5 / 60);
    const std::string praised = audio.plays().back().clip;
    EXPECT_TRUE(std::any_of(player->appreciationClips.begin(), player->appreciationClips.end(),
                            [&](const engine::AudioClip* c) { return c->name == praised; })) << praised;
}

TEST_F(BoardTest, EveryFifthLevelShowsTheRewardAndTheBoardComesBackTenSecondsLaterWithoutItsChildren) {
    // The level is written before open(), because the board reads it as the scene starts.
    writeSetting("ALPHABET_EASY", 5);
    open();
    EXPECT_EQ(label(), "LEVEL : 5");
    finishBoard();
    const double last = engine.clock().time;
    engine::GameObject& reward = obj("Reward");
    EXPECT_TRUE(reward.activeSelf());
    // The reward gets two children here so that the later check for an empty reward has something
    // to prove.
    engine.world().createObject("Balloon", &reward);
    engine.world().createObject("Rocket", &reward);
    platform.runFor(1);
    EXPECT_EQ(engine.world().find("sparkles(Clone)"), nullptr) << "the reward instead of the sparkles";
    // The next level is stored on the reward path too, well before the board returns.
    EXPECT_EQ(setting("ALPHABET_EASY"), 6);

    const std::size_t before = played();
    // The handlers are called directly, so the check does not depend on whether the buttons can be
    // reached behind the reward.
    ui().OnEasyModeClick();
    ui().OnHardModeClick();
    EXPECT_EQ(app::Config::_gameMode, app::Config::GameMode::GM_Easy) << "mode buttons do nothing during the reward";
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{});

    ASSERT_TRUE(platform.runUntil([&] { return !reward.activeSelf(); }, 10));
    EXPECT_NEAR(engine.clock().time - last, 10, 2.0 / 60);
    platform.runFrames(1);
    EXPECT_TRUE(reward.children().empty());
    EXPECT_EQ(label(), "LEVEL : 6");
    EXPECT_EQ(activeCards().size(), 6u);
}

TEST_F(BoardTest, TheNextLevelControlDealsAtOnceEvenDuringTheRewardAndTheDelayedDealStillComes) {
    writeSetting("ALPHABET_EASY", 10);
    open();
    finishBoard();
    EXPECT_TRUE(obj("Reward").activeSelf());
    // The delayed deal is timed from the last pair; the tap that follows neither cancels nor
    // restarts it.
    const double last = engine.clock().time;
    tap("Btn_NextLevel");
    EXPECT_FALSE(obj("Reward").activeSelf());
    EXPECT_EQ(label(), "LEVEL : 11");
    settle();
    // A card left open on the new board shows when the pending deal comes.
    const int open = aWrongPair()[0];
    pressCard(open);
    ASSERT_EQ(board().openCard(), &card(open));
    // No card is pressed while waiting, so the open card can only be forgotten through the pending
    // deal.
    ASSERT_TRUE(platform.runUntil([&] { return board().openCard() == nullptr; }, 10))
        << "the pending deal of the reward deals once more";
    EXPECT_NEAR(engine.clock().time - last, 10, 2.0 / 60);
    // The finished level is counted once: 10 became 11, and the second deal does not raise it to
    // 12.
    EXPECT_EQ(label(), "LEVEL : 11") << "at the same level";
    EXPECT_FALSE(app::Config::isGameCompleted);
    settle();
    EXPECT_FALSE(faceUp(open));
    EXPECT_EQ(activeCards().size(), 6u);
}

TEST_F(BoardTest, AModeChangeInTheMiddleOfATurnForgetsTheOpenCardAndDealsTheNewModeAtItsLevel) {
    writeSetting("ALPHABET_HARD", 4);
    open();
    const int first = aWrongPair()[0];
    pressCard(first);
    platform.runFrames(3);  // mid-turn
    ASSERT_TRUE(engine::tween::isTweening(card(first)));
    const std::size_t before = played();
    tap("Btn_Hard");
    // The click is the only sound, so the abandoned turn adds none of its own.
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{"button_click"});
    EXPECT_EQ(app::Config::_gameMode, app::Config::GameMode::GM_Hard);
    EXPECT_EQ(board().openCard(), nullptr);
    EXPECT_EQ(board().mode(), app::Config::GameMode::GM_Hard);
    EXPECT_EQ(label(), "LEVEL : 4");
    ASSERT_EQ(activeCards().size(), 8u);
    EXPECT_EQ(pairs().size(), 4u);
    EXPECT_NE(deck().GetCardType(), 0) << "hard boards are small letters or pictures";
    // This is checked before the new cards have settled: the deal hides the faces at once and does
    // not turn them back.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(faceUp(i)) << i;
    settle();
    for (int i = 0; i < 8; ++i) {
        // A rotation left over from the interrupted turn would make the card narrower or mirrored,
        // so full positive width shows it was reset.
        EXPECT_NEAR(worldWidthOf(card(i)), card(i).localScale().x, 1e-3) << "face down, unturned: " << i;
        EXPECT_FALSE(handler(i).busy());
    }
    // Key "3" exists only with four pairs, as an easy board has "0" to "2". Finding it also proves
    // that the board is playable after the interrupted turn.
    findPair("3");
    EXPECT_EQ(board().pairsFound(), 1);
}

// A reset while a hard board's last announcement runs must not look the pair key up
// on the smaller board that follows.
TEST_F(BoardTest, AResetEndsARunningAnnouncement) {
    app::Config::_gameMode = app::Config::GameMode::GM_Hard;
    open();
    for (int tries = 0; tries < 40 && deck().GetCardType() != 2; ++tries) {
        tap("Btn_NextLevel");
        platform.runFrames(1);
    }
    ASSERT_EQ(deck().GetCardType(), 2);
    settle();
    const std::size_t before = played();
    findPair("3");
    ASSERT_TRUE(app::Config::isAnimating);
    tap("Btn_Easy");
    // The lock has to go together with the announcement that held it, otherwise every press on the
    // new board would be ignored.
    EXPECT_FALSE(app::Config::isAnimating);
    EXPECT_NO_THROW(platform.runFor(3));
    EXPECT_EQ(playTime("is_for", before), -1) << "the announcement ended with its board";
    EXPECT_EQ(activeCards().size(), 6u);
}

// The stored level comes from a settings file a person can edit: a level below 1 plays
// as level 1, and the highest level stays the highest instead of wrapping round.
TEST_F(BoardTest, AStoredLevelOutsideTheGamesRangePlaysSafely) {
    struct Case { int stored; const char* shown; int storedAfter; };
    // Both 0 and -5 divide evenly by five, so a reward rule fed with the raw number would fire.
    // Played as level 1 they store 2 and give none. The highest value stays as it is, since adding
    // 1 would overflow.
    const Case cases[] = {
        {0, "LEVEL : 1", 2},
        {-5, "LEVEL : 1", 2},
        {std::numeric_limits<std::int32_t>::max(), "LEVEL : 2147483647", std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        writeSetting("ALPHABET_EASY", c.stored);
        open();
        EXPECT_EQ(label(), c.shown);
        finishBoard();
        // Half a second covers the 0.2 s delay after which the level is stored.
        platform.runFor(0.5f);
        EXPECT_EQ(setting("ALPHABET_EASY"), c.storedAfter);
        EXPECT_EQ(obj("Reward").activeSelf(), false) << "no reward for a level that was never played";
    }
}

// The level is stored 0.2 s after the last pair; a new board and a mode change in that
// moment must not advance the other mode.
TEST_F(BoardTest, TheFinishedBoardsModeIsTheOneThatAdvances) {
    open();
    finishBoard();
    tap("Btn_NextLevel");
    // Both taps are meant to fall inside the 0.2 s before the level is stored, so the board is
    // already in hard mode when that moment comes. The mode must therefore be remembered from the
    // finished board.
    tap("Btn_Hard");
    platform.runFor(0.5f);
    EXPECT_EQ(setting("ALPHABET_EASY"), 2);
    EXPECT_EQ(setting("ALPHABET_HARD"), -1);
    EXPECT_EQ(label(), "LEVEL : 1") << "the hard board at its own level";
}

TEST_F(BoardTest, WhileAWrongPairWaitsToCloseAnotherCardStartsTheNextTurn) {
    open();
    auto all = pairs();
    auto it = all.begin();
    // The three cards come from three different pairs, so no two of them can match. The
    // declarations run in order, which makes b the second pair's card and c the third's.
    const int a = it->second[0], b = (++it)->second[0], c = (++it)->second[0];
    pressCard(a);
    pressCard(b);  // wrong: both wait 0.8 s
    const std::size_t before = played();
    pressCard(c);
    EXPECT_EQ(clipsSince(before), std::vector<std::string>{"card_flip"});
    EXPECT_EQ(board().openCard(), &card(c));
    // The first card is free again only after its wait and its closing turn, so the checks below
    // see the state after the old pair has closed.
    ASSERT_TRUE(platform.runUntil([&] { return !handler(a).busy(); }, 2));
    EXPECT_TRUE(faceUp(c)) << "the new turn's card stays open";
    EXPECT_EQ(board().openCard(), &card(c));
}

}  // namespace
