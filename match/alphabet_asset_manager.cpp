/*
 * Deals the picture decks of a memory match and finds the sound for each pair. Awake checks the
 * content and fills four draw lists with shuffled card indices from 0 to n - 1, where n is the
 * size of AlphabetSprites.CardType1. A deal takes indices from the front of one list, topping it
 * up when it runs low, and keeps them in audioClipIndexs in the order drawn. A picture's place in
 * that order is its pair key, which the clip getters turn back into a card index, so a key is good
 * only until the next deal.
 */
#include "match/alphabet_asset_manager.h"

#include <algorithm>

#include "engine/core/failure.h"
#include "engine/core/random.h"
#include "engine/time/ticks.h"

namespace match {

namespace {

constexpr std::size_t kFewestCards = 4;  // a hard deal takes 4 different letters

// A template because picture and clip lists hold different element types. An empty string means
// the list is long enough.
template <class List>
std::string shortList(const char* name, const List& list, std::size_t n) {
    if (list.size() >= n) return {};
    return std::string(name) + " holds " + std::to_string(list.size()) + " entries, fewer than the " +
           std::to_string(n) + " card indices of AlphabetSprites.CardType1";
}

}  // namespace

// Returns the first broken rule, or an empty string. AlphabetSprites.CardType1 sets the count for
// all the lists; longer ones pass, and their extra entries are not dealt because indices stop at n
// - 1.
std::string AlphabetAssetManager::ContentProblem(const AlphabetCards& s, const AlphabetsClips& c) {
    const std::size_t n = s.CardType1.size();
    if (n < kFewestCards)
        return "AlphabetSprites.CardType1 holds " + std::to_string(n) + " card indices; a deck needs at least 4";
    for (const std::string& problem :
         {shortList("AlphabetSprites.CardType2", s.CardType2, n), shortList("AlphabetSprites.CardType3", s.CardType3, n),
          shortList("AlphabetSprites.CardType4", s.CardType4, n), shortList("AlphabetsSounds.CardType1", c.CardType1, n),
          shortList("AlphabetsSounds.CardType2", c.CardType2, n), shortList("AlphabetsSounds.CardType3", c.CardType3, n),
          shortList("AlphabetsSounds.CardType4", c.CardType4, n)})
        if (!problem.empty()) return problem;
    return {};
}

void AlphabetAssetManager::Awake() {
    // Content that breaks the rules would make a deal read past a list: stop here.
    const std::string problem = ContentProblem(AlphabetSprites, AlphabetsSounds);
    if (!problem.empty()) engine::fail("memory match deck: " + problem);
    InitVars();
}

void AlphabetAssetManager::InitVars() {
    const auto n = static_cast<std::int32_t>(AlphabetSprites.CardType1.size());
    for (int type = 1; type <= 4; ++type) {
        std::vector<std::int32_t>& list = listOf(type);
        // Clearing first lets a repeated call start afresh instead of doubling the indices.
        list.clear();
        for (std::int32_t i = 0; i < n; ++i) list.push_back(i);
    }
    for (int type = 1; type <= 4; ++type) listOf(type) = ShuffleList(listOf(type));
}

// ---- deals

std::vector<engine::Sprite*> AlphabetAssetManager::GetShuffledSprites(app::Config::GameMode mode) {
    std::vector<engine::Sprite*> deck;
    switch (mode) {
        case app::Config::GameMode::GM_Easy: deck = GetEasyShuffleSprites(easyCardCount); break;
        case app::Config::GameMode::GM_Medium: deck = GetMediumAndHardShuffleSprites(mediumCardCount); break;
        default: deck = GetMediumAndHardShuffleSprites(hardCardCount); break;
    }
    // The count is taken before the copies are appended, or the loop would chase its own
    // additions. Pictures A and B become A, B, A, B with the names 0, 1, 0, 1.
    const std::size_t c = deck.size();
    for (std::size_t p = 0; p < c; ++p) {
        deck[p]->name = std::to_string(p);  // the pair key travels on the picture
        deck.push_back(deck[p]);
    }
    // Shuffling comes after naming, so the keys still match the draw order in audioClipIndexs.
    return ShuffleList(deck);
}

std::vector<engine::Sprite*> AlphabetAssetManager::GetEasyShuffleSprites(int cardCount) {
    cardType = 0;
    // Emptied before each deal because drawFrom appends: leftovers would shift the new pairs away
    // from their keys.
    audioClipIndexs = {};
    if (cardType1.size() <= 2) UpdateList(cardType1);  // with 3 waiting, all 3 are dealt first
    return drawFrom(cardType1, AlphabetSprites.CardType1, cardCount);
}

std::vector<engine::Sprite*> AlphabetAssetManager::GetMediumAndHardShuffleSprites(int cardCount) {
    // One random pick settles the card type for the whole deck; these modes do not use type 1.
    switch (engine::random().range(1, 4)) {
        case 1: return GetCardType2Sprites(cardCount);
        case 2: return GetCardType3Sprites(cardCount);
        default: return GetCardType4Sprites(cardCount);
    }
}

std::vector<engine::Sprite*> AlphabetAssetManager::GetCardType2Sprites(int cardCount) {
    // Counts from 0, one below the number in the list's name: cardType2 is dealt as 1.
    cardType = 1;
    audioClipIndexs = {};
    // Tops up even when exactly enough are waiting: for 4 cards, a list of 4 is refilled and a
    // list of 5 is not.
    if (cardType2.size() <= static_cast<std::size_t>(cardCount)) UpdateList(cardType2);
    return drawFrom(cardType2, AlphabetSprites.CardType2, cardCount);
}

std::vector<engine::Sprite*> AlphabetAssetManager::GetCardType3Sprites(int cardCount) {
    cardType = 2;
    audioClipIndexs = {};
    if (cardType3.size() <= static_cast<std::size_t>(cardCount)) UpdateList(cardType3);
    return drawFrom(cardType3, AlphabetSprites.CardType3, cardCount);
}

std::vector<engine::Sprite*> AlphabetAssetManager::GetCardType4Sprites(int cardCount) {
    cardType = 3;
    audioClipIndexs = {};
    if (cardType4.size() <= static_cast<std::size_t>(cardCount)) UpdateList(cardType4);
    return drawFrom(cardType4, AlphabetSprites.CardType4, cardCount);
}

// Moves indices out of the list, so a card does not return until a refill. Pictures and indices
// grow in step: drawing 2 from 7, 2, 5 gives pictures 7 and 2, audioClipIndexs 7, 2 and leaves 5.
// An exhausted list ends the deal early with fewer cards.
std::vector<engine::Sprite*> AlphabetAssetManager::drawFrom(std::vector<std::int32_t>& list,
                                                            const std::vector<engine::Sprite*>& pictures,
                                                            int cardCount) {
    std::vector<engine::Sprite*> drawn;
    for (int k = 0; k < cardCount && !list.empty(); ++k) {
        const std::int32_t i = list.front();
        list.erase(list.begin());
        drawn.push_back(pictures.at(static_cast<std::size_t>(i)));
        audioClipIndexs.push_back(i);
    }
    return drawn;
}

// Adds only the missing indices, so none is ever in the list twice and one deal cannot repeat a
// card. With n = 5, a list holding 3 becomes 3, 0, 1, 2, 4 and is then shuffled, which mixes the
// waiting card in with the new ones.
void AlphabetAssetManager::UpdateList(std::vector<std::int32_t>& dataList) {
    const auto n = static_cast<std::int32_t>(AlphabetSprites.CardType1.size());
    for (std::int32_t i = 0; i < n; ++i)
        if (std::find(dataList.begin(), dataList.end(), i) == dataList.end()) dataList.push_back(i);
    dataList = ShuffleList(dataList);
}

// ---- sounds of the pairs on the board

const engine::AudioClip* AlphabetAssetManager::clipOf(const std::vector<const engine::AudioClip*>& clips,
                                                      int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= audioClipIndexs.size())
        engine::fail("memory match deck: pair key " + std::to_string(index) + " is not on the board");
    // Two lookups: with audioClipIndexs 7, 2, pair key 1 gives card index 2 and so clips[2].
    return clips.at(static_cast<std::size_t>(audioClipIndexs[static_cast<std::size_t>(index)]));
}

// These getters take a pair key, not a card index, and do not check cardType: the caller has to
// pick the one that matches the dealt type.
const engine::AudioClip* AlphabetAssetManager::GetCardType1Clip(int index) const { return clipOf(AlphabetsSounds.CardType1, index); }
const engine::AudioClip* AlphabetAssetManager::GetCardType2Clip(int index) const { return clipOf(AlphabetsSounds.CardType2, index); }
const engine::AudioClip* AlphabetAssetManager::GetCardType3Clip(int index) const { return clipOf(AlphabetsSounds.CardType3, index); }
const engine::AudioClip* AlphabetAssetManager::GetCardType4Clip(int index) const { return clipOf(AlphabetsSounds.CardType4, index); }

// ---- helpers

std::vector<std::int32_t>& AlphabetAssetManager::listOf(int type) {
    // Types run from 1 to 4 here, unlike the 0 to 3 kept in cardType.
    switch (type) {
        case 1: return cardType1;
        case 2: return cardType2;
        case 3: return cardType3;
        case 4: return cardType4;
        default: engine::fail("memory match deck: no card type " + std::to_string(type));
    }
}

const std::vector<std::int32_t>& AlphabetAssetManager::drawList(int type) const {
    // The cast shares the one switch with the non-const version; the result is const again, so
    // callers cannot change the list through it.
    return const_cast<AlphabetAssetManager*>(this)->listOf(type);
}

std::uint32_t AlphabetAssetManager::tickCount() { return engine::millisecondTicks(engine()); }

}  // namespace match
