// Index 0 and 1 of the scene list: the pause before start-up, and the start-up itself
// with the catalogue's editor content (every picture and voice of the letters).
#include "app/scenes/scenes.h"
#include "app/startup.h"
#include "scenekit/building_blocks.h"
#include "scenekit/content.h"

namespace app {

using namespace scenekit;

namespace {

const engine::Color kStartColour{0.36f, 0.25f, 0.62f, 1};  // the menu's purple, so start-up does not flash

std::string characterOf(char category, int index) {
    if (category == 'U') return std::string(1, static_cast<char>('A' + index));
    if (category == 'L') return std::string(1, static_cast<char>('a' + index));
    return std::to_string(index + 1);
}

void fillLetterPictures(InitializingScript& s) {
    for (int i = 0; i < 26; ++i) {
        std::string upper = characterOf('U', i), lower = characterOf('L', i);
        s.initialLetterSprites.push_back(&picture("letters/upper/" + upper + "_outline"));
        s.finalLetterSprites.push_back(&picture("letters/upper/" + upper + "_colour"));
        s.initialSmallLetterSprites.push_back(&picture("letters/lower/" + lower + "_outline"));
        s.finalSmallLetterSprites.push_back(&picture("letters/lower/" + lower + "_colour"));
        s.alphabetCllipsMale.push_back(&sound("voices/letters_male/" + upper));
        s.alphabetCllipsFemale.push_back(&sound("voices/letters_female/" + upper));
    }
    for (int i = 0; i < 10; ++i) {
        std::string number = characterOf('N', i);
        s.initialNumberSprites.push_back(&picture("letters/numbers/" + number + "_outline"));
        s.finalNumberSprites.push_back(&picture("letters/numbers/" + number + "_colour"));
        s.numbersCllipsMale.push_back(&sound("voices/numbers_male/" + number));
        s.numbersCllipsFemale.push_back(&sound("voices/numbers_female/" + number));
    }
}

// The pictures of every letter, in the order of assets/data/phonics.tsv, with their name
// clips and, where they have one, their sound clips.
void fillPhonics(InitializingScript& s) {
    for (const PhonicEntry& entry : phonicEntries()) {
        int index = entry.letter - 'A';
        s.phonicField(index)->push_back(&picture("phonics/" + entry.picture));
        s.PhonicNameAudios.push_back(&sound("phonics_names/" + entry.picture));
        if (const engine::AudioClip* c = engine::assets().clip("phonics_sounds/" + entry.picture + "_sound"))
            s.PhonicSoundAudios.push_back(c);
    }
}

void fillPraise(InitializingScript& s) {
    for (const engine::AudioClip& clip : engine::assets().clips()) {
        if (clip.key.rfind("praise/", 0) == 0) s.appreciations.push_back(&clip);
        if (clip.key.rfind("completion/", 0) == 0) s.gameCompletion.push_back(&clip);
    }
}

}  // namespace

void buildPreInitializingScene(engine::World& world) {
    makeCamera(world, kStartColour);
    world.createObject("PreInitializing").AddComponent<PreInitializingSceneScript>();
}

void buildInitializingScene(engine::World& world) {
    makeCamera(world, kStartColour);
    auto& script = world.createObject("Initializing").AddComponent<InitializingScript>();
    fillLetterPictures(script);
    fillPhonics(script);
    fillPraise(script);
}

}  // namespace app
