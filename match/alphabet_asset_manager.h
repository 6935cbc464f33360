// The card content of the memory match and the deals drawn from it. Four card types
// stand for four cards of each letter (capital, small letter, first picture, second
// picture with its word), each with its own sound. A deal takes the cards of one type
// from a shuffled draw list, so that a letter does not come back until most of its set
// has been shown, and names every drawn picture by its pair key ("0".."3").
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/config.h"
#include "engine/core/assets.h"
#include "engine/core/behaviour.h"

namespace match {

// The pictures: entry i of every list belongs to card index i (one letter). The deck
// renames the pictures it deals, so they are the deck's own records, not the shared
// picture store's.
struct AlphabetCards {
    std::vector<engine::Sprite*> CardType1, CardType2, CardType3, CardType4;
};

// The sounds, parallel to the pictures.
struct AlphabetsClips {
    std::vector<const engine::AudioClip*> CardType1, CardType2, CardType3, CardType4;
};

class AlphabetAssetManager : public engine::Behaviour {
public:
    AlphabetCards AlphabetSprites;   // set in the editor
    AlphabetsClips AlphabetsSounds;  // set in the editor

    void Awake() override;  // checks the content, then builds the draw lists

    std::vector<engine::Sprite*> GetShuffledSprites(app::Config::GameMode mode);  // 2 x pairs, pair-key named
    int GetCardType() const { return cardType; }                             // 0..3, of the last deal
    const engine::AudioClip* GetCardType1Clip(int index) const;              // index: a pair key of the last deal
    const engine::AudioClip* GetCardType2Clip(int index) const;
    const engine::AudioClip* GetCardType3Clip(int index) const;
    const engine::AudioClip* GetCardType4Clip(int index) const;

    // Elements in random order from a generator of its own, seeded with the millisecond
    // tick count; leaves `inputList` empty.
    template <class T> std::vector<T> ShuffleList(std::vector<T>& inputList);

    // What breaks the deck's rules (fewer than 4 card indices, a list shorter than
    // the first), naming the list; empty when the content is sound.
    static std::string ContentProblem(const AlphabetCards& sprites, const AlphabetsClips& sounds);

    // For tests and checks: the draw lists and the last deal's card indices.
    const std::vector<std::int32_t>& drawList(int type) const;  // type 1..4
    std::vector<std::int32_t>& drawListForTest(int type) { return listOf(type); }
    const std::vector<std::int32_t>& dealtIndices() const { return audioClipIndexs; }

private:
    void InitVars();
    std::vector<engine::Sprite*> GetEasyShuffleSprites(int cardCount);
    std::vector<engine::Sprite*> GetMediumAndHardShuffleSprites(int cardCount);
    std::vector<engine::Sprite*> GetCardType2Sprites(int cardCount);
    std::vector<engine::Sprite*> GetCardType3Sprites(int cardCount);
    std::vector<engine::Sprite*> GetCardType4Sprites(int cardCount);
    std::vector<engine::Sprite*> drawFrom(std::vector<std::int32_t>& list, const std::vector<engine::Sprite*>& pictures,
                                          int cardCount);
    void UpdateList(std::vector<std::int32_t>& dataList);
    std::vector<std::int32_t>& listOf(int type);
    const engine::AudioClip* clipOf(const std::vector<const engine::AudioClip*>& clips, int index) const;
    std::uint32_t tickCount();

    std::vector<std::int32_t> cardType1, cardType2, cardType3, cardType4;
    std::int32_t easyCardCount = 3, mediumCardCount = 3, hardCardCount = 4;
    std::vector<std::int32_t> audioClipIndexs;
    std::int32_t cardType = 0;
};

template <class T>
std::vector<T> AlphabetAssetManager::ShuffleList(std::vector<T>& inputList) {
    std::vector<T> output;
    output.reserve(inputList.size());
    std::mt19937 generator(tickCount());
    while (!inputList.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, inputList.size() - 1);
        const std::size_t r = pick(generator);
        output.push_back(inputList[r]);
        inputList.erase(inputList.begin() + static_cast<std::ptrdiff_t>(r));
    }
    return output;
}

}  // namespace match
