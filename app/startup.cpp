/*
 * Moves the game from the first pause to the menu, passing content on through the static lists of
 * DataFeed. Awake packs the 26 per-letter picture lists into one array, and Start then publishes
 * that array with the clip lists. The letter table is built from picture lists lent to DataFeed
 * one pair at a time, and the menu is requested last.
 */
#include "app/startup.h"

#include <memory>

namespace app {

void PreInitializingSceneScript::Start() { Invoke("LoadInitializingScene", 0.2f); }

void PreInitializingSceneScript::LoadInitializingScene() { engine().loadScene(1); }

const engine::MethodTable& PreInitializingSceneScript::methods() const {
    // Invoke in Start names its target by string, so this key must match that string exactly.
    static const auto table = engine::MethodTable::of<PreInitializingSceneScript>(
        {{"LoadInitializingScene", &PreInitializingSceneScript::LoadInitializingScene}});
    return table;
}

InitializingScript::Sprites* InitializingScript::phonicField(int letterIndex) {
    // Order matters: callers index by letter minus 'A', so 'C' gives 2 and picks &c.
    Sprites* fields[26] = {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j, &k, &l, &m,
                           &n, &o, &p, &q, &r, &s, &t, &u, &v, &w, &x, &y, &z};
    return letterIndex >= 0 && letterIndex < 26 ? fields[letterIndex] : nullptr;
}

void InitializingScript::Awake() {
    Phonics.clear();
    // Each entry copies its field, so pictures must be in place before this runs. A letter without
    // pictures still gets an empty entry, keeping later indices aligned.
    for (int index = 0; index < 26; ++index)
        Phonics.push_back(std::make_shared<const SpriteArray>(*phonicField(index)));
}

void InitializingScript::Start() {
    DataFeed::alphabetCllipsMale = alphabetCllipsMale;  // copies: later edits do not reach them
    DataFeed::alphabetCllipsFemale = alphabetCllipsFemale;
    DataFeed::numbersCllipsMale = numbersCllipsMale;
    DataFeed::numbersCllipsFemale = numbersCllipsFemale;
    DataFeed::appreciations = appreciations;
    DataFeed::gameCompletion = gameCompletion;
    DataFeed::PhonicSprites = Phonics;  // the same arrays (shared), not copies of them
    DataFeed::NameAudios = PhonicNameAudios;
    DataFeed::SoundAudios = PhonicSoundAudios;

    // The table is filled once per process: a second start-up (a test harness launching
    // the game again) must not add every row a second time.
    if (DataFeed::data_table.rows.empty()) fillLetterTable();
    engine().loadScene("menu");
}

// The three DataFeed calls take no arguments, so each needs its own outline and colour lists
// loaded just before it.
void InitializingScript::fillLetterTable() {
    DataFeed::initialLetterSpritesList = initialLetterSprites;
    DataFeed::finalLetterSpritesList = finalLetterSprites;
    DataFeed::DataGen();
    DataFeed::initialLetterSpritesList.clear();
    DataFeed::finalLetterSpritesList.clear();

    DataFeed::initialLetterSpritesList = initialSmallLetterSprites;
    DataFeed::finalLetterSpritesList = finalSmallLetterSprites;
    DataFeed::AddLowerCaseeLetters();
    DataFeed::initialLetterSpritesList.clear();
    DataFeed::finalLetterSpritesList.clear();

    DataFeed::initialLetterSpritesList = initialNumberSprites;
    DataFeed::finalLetterSpritesList = finalNumberSprites;
    DataFeed::AddNumbers();
    DataFeed::initialLetterSpritesList.clear();
    DataFeed::finalLetterSpritesList.clear();
}

}  // namespace app
