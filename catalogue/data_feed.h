// The catalogue of the 62 traceable characters: stroke geometry, names, the pictures and
// sounds the start-up copies in, the category chosen in the menu, and the letter table.
// Static members only; filled once by the start-up, then read-only except letterCategory.
//
// The geometry and its index arrays are constant-initialised (stroke_geometry.cpp), so
// they are valid before any other static initialiser runs. The lists and the table start
// empty and are filled after main() has begun.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/letter_table.h"
#include "catalogue/strokes.h"
#include "engine/core/assets.h"

class DataFeed {
public:
    DataFeed() = default;  // never needed: everything is static

    using SpriteList = std::vector<const engine::Sprite*>;
    using ClipList = std::vector<const engine::AudioClip*>;

    static SpriteList initialLetterSpritesList;        // outline pictures of the category being added
    static SpriteList finalLetterSpritesList;          // coloured pictures of the category being added
    static std::vector<PhonicArray> PhonicSprites;     // entry i: the phonic pictures of letter index i
    static ClipList alphabetCllipsMale;                // the 26 letters, male voice
    static ClipList alphabetCllipsFemale;              // the 26 letters, female voice
    static ClipList numbersCllipsMale;                 // the 10 numbers, male voice
    static ClipList numbersCllipsFemale;               // the 10 numbers, female voice
    static ClipList appreciations;                     // praise, one picked at random
    static ClipList gameCompletion;                    // completion sounds, one picked at random
    static ClipList NameAudios;                        // phonic names, found by picture name
    static ClipList SoundAudios;                       // phonic sounds: picture name + "_sound"
    static std::string letterCategory;                 // "UPPER", "LOWER" or "NUMBERS"
    static LetterTable data_table;

    static const LetterStrokes A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V,
        W, X, Y, Z;
    static const LetterStrokes la, lb, lc, ld, le, lf, lg, lh, li, lj, lk, ll, lm, ln, lo, lp,
        lq, lr, ls, lt, lu, lv, lw, lx, ly, lz;
    static const LetterStrokes one, two, three, four, five, six, seven, eight, nine, ten;

    // The members above, by letter index (the same objects, not copies).
    static const std::array<const LetterStrokes*, 26> LETTERS_POSITION_VALUES;
    static const std::array<const LetterStrokes*, 26> LOWERCASE_POSITION_VALUES;
    static const std::array<const LetterStrokes*, 10> NUMBERS_POSITION_VALUES;

    static constexpr std::array<std::string_view, 26> LETTERS = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::array<std::string_view, 10> NUMBERS = {
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    static constexpr std::array<std::string_view, 8> Attributes = {
        "LETTER", "LETTER_INDEX", "STROKE_NUMBER", "POSITIONS",
        "INITIAL_IMAGE", "FINAL_IMAGE", "CATEGORY", "PHONICS"};

    // Called once each by the start-up, in this order, with the sprite lists holding the
    // pictures of the category being added.
    static void DataGen();               // the eight columns, then the rows of A..Z
    static void AddLowerCaseeLetters();  // the rows of a..z
    static void AddNumbers();            // the rows of 1..10

    // One row per stroke of one character. The rows keep the address of positionsArrays,
    // so it must live as long as the table (the members above do).
    static void Add_Main(const std::string& letter, std::int32_t index,
                         const LetterStrokes& positionsArrays, const std::string& category,
                         const std::vector<PhonicArray>& phonicImages);
    static void Add_Main_Numbers(const std::string& letter, std::int32_t index,
                                 const LetterStrokes& positionsArrays, const std::string& category);
    static void Add_Main(const std::string&, std::int32_t, const LetterStrokes&&,
                         const std::string&, const std::vector<PhonicArray>&) = delete;
    static void Add_Main_Numbers(const std::string&, std::int32_t, const LetterStrokes&&,
                                 const std::string&) = delete;
};
