// The two start-up scenes: index 0 waits 0.2 s and opens index 1, whose script copies
// the editor-assigned pictures and sounds into the catalogue, fills the letter table
// and opens the menu.
#pragma once

#include <vector>

#include "catalogue/data_feed.h"
#include "engine/core/behaviour.h"

namespace app {

class PreInitializingSceneScript : public engine::Behaviour {
public:
    void Start() override;
    void LoadInitializingScene();
    const engine::MethodTable& methods() const override;
};

class InitializingScript : public engine::Behaviour {
public:
    using Sprites = std::vector<const engine::Sprite*>;
    using Clips = std::vector<const engine::AudioClip*>;

    Sprites initialLetterSprites, finalLetterSprites;
    Sprites initialSmallLetterSprites, finalSmallLetterSprites;
    Sprites initialNumberSprites, finalNumberSprites;
    Sprites a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z;
    std::vector<PhonicArray> Phonics;  // built in Awake: a..z, entry i = letter index i
    Clips alphabetCllipsMale, alphabetCllipsFemale;
    Clips numbersCllipsMale, numbersCllipsFemale;
    Clips gameCompletion;
    Clips PhonicNameAudios, PhonicSoundAudios;
    Clips appreciations;

    Sprites* phonicField(int letterIndex);  // a..z by index, for the scene builder
    void Awake() override;
    void Start() override;

private:
    void fillLetterTable();
};

}  // namespace app
