// The stroke points of every traceable character, in the order a child draws them.
// One array per stroke, one array of strokes per character; every point sits at z = 10,
// the depth of the tracing scene's dots and lines.
//
// Sections: capitals A..Z, small letters a..z, numbers 1..10, then the DataFeed members
// and their index arrays.
//
// The frame is the tracing scene's world: x to the right, y up, each character centred
// on x = 0. Consecutive points are 0.68 to 1.68 apart (dots are two equal points), curves
// run anticlockwise from their top or upper right, S, s and 8 start at the top heading
// left, and strokes go in school print order: downstrokes top to bottom, bars left to right.
// stroke_check.cpp holds the rules and checks every character against them; change a point
// here and run the catalogue tests. The round characters (C, G, O, Q, S, c, o, s, 6, 8, 9
// and the 0 of 10) and the bowl of a have their dots on ellipses, written by
// tools/content/round-strokes.mjs.
#include "catalogue/data_feed.h"

namespace {

using engine::Vec3;

// ---- Capitals

constexpr Vec3 capA_0[] = {
    {0, 3.73f, 10}, {-0.42f, 2.69f, 10}, {-0.87f, 1.65f, 10}, {-1.29f, 0.61f, 10},
    {-1.72f, -0.43f, 10}, {-2.15f, -1.51f, 10}};
// Mirrors the left leg about x = 0 and repeats its first point. The model links the two starts
// exactly, so the apex must be changed in both arrays.
constexpr Vec3 capA_1[] = {
    {0, 3.73f, 10}, {0.42f, 2.69f, 10}, {0.87f, 1.65f, 10}, {1.29f, 0.61f, 10},
    {1.72f, -0.43f, 10}, {2.15f, -1.51f, 10}};
// The bar stops about 0.03 inside each leg, whose line passes near x = 1.57 at this height. A has
// no link for it, so it has to be moved by hand when the legs change.
constexpr Vec3 capA_2[] = {
    {-1.54f, -0.06f, 10}, {-0.51f, -0.06f, 10}, {0.51f, -0.06f, 10}, {1.54f, -0.06f, 10}};
// An entry's position is the stroke number used by the model in stroke_check.cpp. Swapping the
// legs here would fail, as stroke 0 must go down-left and stroke 1 down-right.
constexpr Stroke capA[] = {Stroke{capA_0}, Stroke{capA_1}, Stroke{capA_2}};

// The first and last points carry the two bowls: the upper one starts at the top, the lower one
// ends at the bottom.
constexpr Vec3 capB_0[] = {
    {-1.48f, 3.4f, 10}, {-1.48f, 2.47f, 10}, {-1.48f, 1.54f, 10}, {-1.48f, 0.62f, 10},
    {-1.48f, -0.31f, 10}, {-1.48f, -1.24f, 10}};
// Ends at (-1.48, 1.08), on the stem's line but between its dots at 1.54 and 0.62. The point that
// must match is the start of the lower bowl.
constexpr Vec3 capB_1[] = {
    {-1.48f, 3.4f, 10}, {-0.62f, 3.4f, 10}, {0.23f, 3.39f, 10}, {0.98f, 3.02f, 10},
    {1.28f, 2.24f, 10}, {0.98f, 1.46f, 10}, {0.23f, 1.09f, 10}, {-0.62f, 1.08f, 10},
    {-1.48f, 1.08f, 10}};
// Tied at both ends: it starts where the upper bowl stopped and finishes on the last dot of the
// stem.
constexpr Vec3 capB_2[] = {
    {-1.48f, 1.08f, 10}, {-0.27f, 1.08f, 10}, {0.91f, 0.92f, 10}, {1.48f, -0.08f, 10},
    {0.91f, -1.08f, 10}, {-0.27f, -1.24f, 10}, {-1.48f, -1.24f, 10}};
constexpr Stroke capB[] = {Stroke{capB_0}, Stroke{capB_1}, Stroke{capB_2}};

// An open curve without links. Its last point mirrors the first about y 1.12, so both tips of the
// C sit at the same x, 1.615.
constexpr Vec3 capC_0[] = {
    {1.615f, 2.479f, 10}, {0.918f, 3.246f, 10}, {-0.083f, 3.478f, 10}, {-1.006f, 3.02f, 10},
    {-1.568f, 2.146f, 10}, {-1.75f, 1.12f, 10}, {-1.568f, 0.094f, 10}, {-1.006f, -0.78f, 10},
    {-0.083f, -1.238f, 10}, {0.918f, -1.006f, 10}, {1.615f, -0.239f, 10}};
constexpr Stroke capC[] = {Stroke{capC_0}};

constexpr Vec3 capD_0[] = {
    {-1.68f, 3.4f, 10}, {-1.68f, 2.24f, 10}, {-1.68f, 1.08f, 10}, {-1.68f, -0.08f, 10},
    {-1.68f, -1.24f, 10}};
// Shares both ends with the stem, and both are linked, so (-1.68, 3.4) and (-1.68, -1.24) each
// have to change in two arrays.
constexpr Vec3 capD_1[] = {
    {-1.68f, 3.4f, 10}, {-0.49f, 3.4f, 10}, {0.65f, 3.12f, 10}, {1.42f, 2.23f, 10},
    {1.68f, 1.08f, 10}, {1.42f, -0.07f, 10}, {0.65f, -0.96f, 10}, {-0.49f, -1.24f, 10},
    {-1.68f, -1.24f, 10}};
constexpr Stroke capD[] = {Stroke{capD_0}, Stroke{capD_1}};

// Runs from 3.36 to -1.21 while the outer bars lie at 3.39 and -1.24, 0.03 beyond it. That passes
// because E has no links.
constexpr Vec3 capE_0[] = {
    {-0.97f, 3.36f, 10}, {-0.97f, 2.21f, 10}, {-0.97f, 1.07f, 10}, {-0.97f, -0.07f, 10},
    {-0.97f, -1.21f, 10}};
constexpr Vec3 capE_1[] = {{-0.97f, 3.39f, 10}, {0.12f, 3.39f, 10}, {1.24f, 3.39f, 10}};
constexpr Vec3 capE_2[] = {{-0.97f, 1.12f, 10}, {0.12f, 1.12f, 10}, {1.24f, 1.12f, 10}};
constexpr Vec3 capE_3[] = {{-0.97f, -1.24f, 10}, {0.12f, -1.24f, 10}, {1.25f, -1.24f, 10}};
constexpr Stroke capE[] = {Stroke{capE_0}, Stroke{capE_1}, Stroke{capE_2}, Stroke{capE_3}};

// The same points as the stem of E.
constexpr Vec3 capF_0[] = {
    {-0.97f, 3.36f, 10}, {-0.97f, 2.21f, 10}, {-0.97f, 1.07f, 10}, {-0.97f, -0.07f, 10},
    {-0.97f, -1.21f, 10}};
// Starts at 3.36, unlike the top bar of E at 3.39, because F links this bar to the first dot of
// its stem.
constexpr Vec3 capF_1[] = {{-0.97f, 3.36f, 10}, {0.12f, 3.36f, 10}, {1.24f, 3.36f, 10}};
constexpr Vec3 capF_2[] = {{-0.97f, 1.12f, 10}, {0.04f, 1.12f, 10}, {1.05f, 1.12f, 10}};
constexpr Stroke capF[] = {Stroke{capF_0}, Stroke{capF_1}, Stroke{capF_2}};

// The last point, (2, 1.06), is where the bar has to arrive, so it belongs to both strokes.
constexpr Vec3 capG_0[] = {
    {1.638f, 2.414f, 10}, {0.855f, 3.194f, 10}, {-0.224f, 3.405f, 10}, {-1.218f, 2.932f, 10},
    {-1.831f, 2.009f, 10}, {-1.996f, 0.91f, 10}, {-1.711f, -0.163f, 10}, {-0.982f, -0.996f, 10},
    {0.075f, -1.298f, 10}, {1.104f, -0.908f, 10}, {1.775f, -0.027f, 10}, {2, 1.06f, 10}};
// Drawn from inside the letter towards the curve, which keeps the bar going right. Two points are
// enough because they are 1.4 apart; as they differ, the spacing rule applies and they are not
// taken for a dot.
constexpr Vec3 capG_1[] = {
    {0.6f, 1.06f, 10}, {2, 1.06f, 10}};
constexpr Stroke capG[] = {Stroke{capG_0}, Stroke{capG_1}};

constexpr Vec3 capH_0[] = {
    {-1.7f, 3.4f, 10}, {-1.7f, 2.24f, 10}, {-1.7f, 1.08f, 10}, {-1.7f, -0.08f, 10},
    {-1.7f, -1.24f, 10}};
constexpr Vec3 capH_1[] = {
    {1.7f, 3.4f, 10}, {1.7f, 2.24f, 10}, {1.7f, 1.08f, 10}, {1.7f, -0.08f, 10},
    {1.7f, -1.24f, 10}};
// The ends repeat the third dot of each upright, at y 1.08. H has no links, so this contact is
// kept by hand.
constexpr Vec3 capH_2[] = {
    {-1.7f, 1.08f, 10}, {-0.57f, 1.08f, 10}, {0.57f, 1.08f, 10}, {1.7f, 1.08f, 10}};
constexpr Stroke capH[] = {Stroke{capH_0}, Stroke{capH_1}, Stroke{capH_2}};

constexpr Vec3 capI_0[] = {
    {0, 3.4f, 10}, {0, 2.24f, 10}, {0, 1.08f, 10}, {0, -0.08f, 10},
    {0, -1.24f, 10}};
constexpr Stroke capI[] = {Stroke{capI_0}};

// Four dots straight down, then the hook. The clockwise test closes the stroke with a chord from
// the hook's tip back to the top, so the straight part does no harm to it.
constexpr Vec3 capJ_0[] = {
    {1.28f, 3.4f, 10}, {1.28f, 2.38f, 10}, {1.28f, 1.37f, 10}, {1.28f, 0.35f, 10},
    {1.06f, -0.62f, 10}, {0.26f, -1.21f, 10}, {-0.71f, -1.03f, 10}, {-1.28f, -0.21f, 10}};
constexpr Stroke capJ[] = {Stroke{capJ_0}};

constexpr Vec3 capK_0[] = {
    {-1.52f, 3.4f, 10}, {-1.52f, 2.47f, 10}, {-1.52f, 1.54f, 10}, {-1.52f, 0.62f, 10},
    {-1.52f, -0.31f, 10}, {-1.52f, -1.24f, 10}};
// Ends on the stem's line at y 0.85, between the stem dots at 1.54 and 0.62.
constexpr Vec3 capK_1[] = {
    {1.43f, 3.4f, 10}, {0.44f, 2.55f, 10}, {-0.54f, 1.7f, 10}, {-1.52f, 0.85f, 10}};
// Begins exactly where the upper arm ended, as the model's one link for K demands; the stem is not
// part of that link.
constexpr Vec3 capK_2[] = {
    {-1.52f, 0.85f, 10}, {-0.51f, 0.15f, 10}, {0.51f, -0.54f, 10}, {1.52f, -1.24f, 10}};
constexpr Stroke capK[] = {Stroke{capK_0}, Stroke{capK_1}, Stroke{capK_2}};

constexpr Vec3 capL_0[] = {
    {-1.35f, 3.4f, 10}, {-1.35f, 2.24f, 10}, {-1.35f, 1.08f, 10}, {-1.35f, -0.08f, 10},
    {-1.35f, -1.24f, 10}};
// The corner (-1.35, -1.24) is also the last dot of the stem.
constexpr Vec3 capL_1[] = {{-1.35f, -1.24f, 10}, {0, -1.24f, 10}, {1.35f, -1.24f, 10}};
constexpr Stroke capL[] = {Stroke{capL_0}, Stroke{capL_1}};

constexpr Vec3 capM_0[] = {
    {-2.4f, 3.4f, 10}, {-2.4f, 2.47f, 10}, {-2.4f, 1.54f, 10}, {-2.4f, 0.62f, 10},
    {-2.4f, -0.31f, 10}, {-2.4f, -1.24f, 10}};
// Goes back to the top of the left upright and down to (0, -0.3), which stays above the baseline
// at -1.24.
constexpr Vec3 capM_1[] = {
    {-2.4f, 3.4f, 10}, {-1.92f, 2.66f, 10}, {-1.44f, 1.92f, 10}, {-0.96f, 1.18f, 10},
    {-0.48f, 0.44f, 10}, {0, -0.3f, 10}};
// From here on the strokes run as a chain: this one starts at the valley, and the right upright
// starts where this one ends.
constexpr Vec3 capM_2[] = {
    {0, -0.3f, 10}, {0.48f, 0.44f, 10}, {0.96f, 1.18f, 10}, {1.44f, 1.92f, 10},
    {1.92f, 2.66f, 10}, {2.4f, 3.4f, 10}};
constexpr Vec3 capM_3[] = {
    {2.4f, 3.4f, 10}, {2.4f, 2.47f, 10}, {2.4f, 1.54f, 10}, {2.4f, 0.62f, 10},
    {2.4f, -0.31f, 10}, {2.4f, -1.24f, 10}};
constexpr Stroke capM[] = {Stroke{capM_0}, Stroke{capM_1}, Stroke{capM_2}, Stroke{capM_3}};

constexpr Vec3 capN_0[] = {
    {-1.75f, 3.4f, 10}, {-1.75f, 2.24f, 10}, {-1.75f, 1.08f, 10}, {-1.75f, -0.08f, 10},
    {-1.75f, -1.24f, 10}};
constexpr Vec3 capN_1[] = {
    {-1.75f, 3.4f, 10}, {-0.88f, 2.24f, 10}, {0, 1.08f, 10}, {0.88f, -0.08f, 10},
    {1.75f, -1.24f, 10}};
// Drawn upwards, continuing from the foot of the diagonal. The model asks for Way::Up here, so
// reversing the points to a normal downstroke would fail both the direction and the link.
constexpr Vec3 capN_2[] = {
    {1.75f, -1.24f, 10}, {1.75f, -0.08f, 10}, {1.75f, 1.08f, 10}, {1.75f, 2.24f, 10},
    {1.75f, 3.4f, 10}};
constexpr Stroke capN[] = {Stroke{capN_0}, Stroke{capN_1}, Stroke{capN_2}};

// Thirteen entries for twelve different dots, since the last repeats the first to close the loop.
// The centre is (0, 1.13), with half-axes of 2.16 across and 2.45 up.
constexpr Vec3 capO_0[] = {
    {0, 3.58f, 10}, {-1.132f, 3.216f, 10}, {-1.898f, 2.299f, 10}, {-2.16f, 1.13f, 10},
    {-1.898f, -0.039f, 10}, {-1.132f, -0.956f, 10}, {0, -1.32f, 10}, {1.132f, -0.956f, 10},
    {1.898f, -0.039f, 10}, {2.16f, 1.13f, 10}, {1.898f, 2.299f, 10}, {1.132f, 3.216f, 10},
    {0, 3.58f, 10}};
constexpr Stroke capO[] = {Stroke{capO_0}};

constexpr Vec3 capP_0[] = {
    {-1.38f, 3.4f, 10}, {-1.38f, 2.24f, 10}, {-1.38f, 1.08f, 10}, {-1.38f, -0.08f, 10},
    {-1.38f, -1.24f, 10}};
// The bowl returns to the stem's line at y 0.9, between two stem dots. The model links its start
// but leaves this end free.
constexpr Vec3 capP_1[] = {
    {-1.38f, 3.4f, 10}, {-0.51f, 3.4f, 10}, {0.36f, 3.38f, 10}, {1.09f, 2.95f, 10},
    {1.38f, 2.15f, 10}, {1.09f, 1.35f, 10}, {0.36f, 0.92f, 10}, {-0.51f, 0.9f, 10},
    {-1.38f, 0.9f, 10}};
constexpr Stroke capP[] = {Stroke{capP_0}, Stroke{capP_1}};

// Seventeen different dots plus the closing one. The denser ring has gaps of about 0.84, against
// about 1.19 in O. The loop is centred on x -0.07.
constexpr Vec3 capQ_0[] = {
    {-0.07f, 3.58f, 10}, {-0.889f, 3.397f, 10}, {-1.565f, 2.897f, 10}, {-2.016f, 2.186f, 10},
    {-2.212f, 1.366f, 10}, {-2.146f, 0.526f, 10}, {-1.822f, -0.251f, 10}, {-1.252f, -0.871f, 10},
    {-0.49f, -1.223f, 10}, {0.35f, -1.223f, 10}, {1.112f, -0.871f, 10}, {1.682f, -0.251f, 10},
    {2.006f, 0.526f, 10}, {2.072f, 1.366f, 10}, {1.876f, 2.186f, 10}, {1.425f, 2.897f, 10},
    {0.749f, 3.397f, 10}, {-0.07f, 3.58f, 10}};
// Starts inside the loop, and its end at y -1.68 is the lowest point of the capitals, which sets
// the bottom of their frame.
constexpr Vec3 capQ_1[] = {
    {0.48f, 0.05f, 10}, {1.06f, -0.53f, 10}, {1.64f, -1.1f, 10}, {2.23f, -1.68f, 10}};
constexpr Stroke capQ[] = {Stroke{capQ_0}, Stroke{capQ_1}};

constexpr Vec3 capR_0[] = {
    {-1.5f, 3.4f, 10}, {-1.5f, 2.24f, 10}, {-1.5f, 1.08f, 10}, {-1.5f, -0.08f, 10},
    {-1.5f, -1.24f, 10}};
// Ends at (-1.5, 1), and the leg must start on that same point.
constexpr Vec3 capR_1[] = {
    {-1.5f, 3.4f, 10}, {-0.53f, 3.4f, 10}, {0.42f, 3.32f, 10}, {1.1f, 2.67f, 10},
    {1.1f, 1.73f, 10}, {0.42f, 1.08f, 10}, {-0.53f, 1, 10}, {-1.5f, 1, 10}};
constexpr Vec3 capR_2[] = {
    {-1.5f, 1, 10}, {-0.5f, 0.25f, 10}, {0.5f, -0.49f, 10}, {1.5f, -1.24f, 10}};
constexpr Stroke capR[] = {Stroke{capR_0}, Stroke{capR_1}, Stroke{capR_2}};

constexpr Vec3 capS_0[] = {
    {1.025f, 3.058f, 10}, {0.186f, 3.371f, 10}, {-0.702f, 3.242f, 10}, {-1.364f, 2.652f, 10},
    {-1.298f, 1.789f, 10}, {-0.574f, 1.27f, 10}, {0.322f, 1.155f, 10}, {1.15f, 0.811f, 10},
    {1.596f, 0.051f, 10}, {1.272f, -0.764f, 10}, {0.481f, -1.184f, 10}, {-0.419f, -1.198f, 10},
    {-1.226f, -0.808f, 10}};
constexpr Stroke capS[] = {Stroke{capS_0}};

constexpr Vec3 capT_0[] = {
    {0, 3.4f, 10}, {0, 2.24f, 10}, {0, 1.08f, 10}, {0, -0.08f, 10},
    {0, -1.24f, 10}};
// Written as three points so that the middle one falls on the top of the stem, which the model
// links. With gaps of 1.6 the bar has little room to grow before 1.68 is passed.
constexpr Vec3 capT_1[] = {{-1.6f, 3.4f, 10}, {0, 3.4f, 10}, {1.6f, 3.4f, 10}};
constexpr Stroke capT[] = {Stroke{capT_0}, Stroke{capT_1}};

// One stroke for the whole letter. It starts at the upper left, about 128 degrees as seen from the
// centre, so the model asks for a plain anticlockwise turn and not for CurveFromTop, which ends at
// 100.
constexpr Vec3 capU_0[] = {
    {-1.8f, 3.4f, 10}, {-1.8f, 2.46f, 10}, {-1.8f, 1.51f, 10}, {-1.8f, 0.57f, 10},
    {-1.56f, -0.34f, 10}, {-0.9f, -1, 10}, {0, -1.24f, 10}, {0.9f, -1, 10},
    {1.56f, -0.34f, 10}, {1.8f, 0.57f, 10}, {1.8f, 1.51f, 10}, {1.8f, 2.46f, 10},
    {1.8f, 3.4f, 10}};
constexpr Stroke capU[] = {Stroke{capU_0}};

// The tops of V, at 3.75, are the highest points of the capitals. Lowering both arms would leave
// the frame unfilled, and the whole-catalogue check would report it.
constexpr Vec3 capV_0[] = {
    {-2, 3.75f, 10}, {-1.5f, 2.44f, 10}, {-1, 1.12f, 10}, {-0.5f, -0.19f, 10},
    {0, -1.51f, 10}};
constexpr Vec3 capV_1[] = {
    {0, -1.51f, 10}, {0.5f, -0.2f, 10}, {1, 1.12f, 10}, {1.5f, 2.43f, 10},
    {2, 3.75f, 10}};
constexpr Stroke capV[] = {Stroke{capV_0}, Stroke{capV_1}};

// The first dot is the left edge of the capitals' frame and the last dot of the fourth stroke, at
// 3.04, the right edge. In between, the strokes form a chain in which the end of one is the start
// of the next.
constexpr Vec3 capW_0[] = {
    {-3.04f, 3.4f, 10}, {-2.66f, 2.24f, 10}, {-2.28f, 1.08f, 10}, {-1.9f, -0.08f, 10},
    {-1.52f, -1.24f, 10}};
constexpr Vec3 capW_1[] = {
    {-1.52f, -1.24f, 10}, {-1.14f, -0.08f, 10}, {-0.76f, 1.08f, 10}, {-0.38f, 2.24f, 10},
    {0, 3.4f, 10}};
constexpr Vec3 capW_2[] = {
    {0, 3.4f, 10}, {0.38f, 2.24f, 10}, {0.76f, 1.08f, 10}, {1.14f, -0.08f, 10},
    {1.52f, -1.24f, 10}};
constexpr Vec3 capW_3[] = {
    {1.52f, -1.24f, 10}, {1.9f, -0.08f, 10}, {2.28f, 1.08f, 10}, {2.66f, 2.24f, 10},
    {3.04f, 3.4f, 10}};
constexpr Stroke capW[] = {Stroke{capW_0}, Stroke{capW_1}, Stroke{capW_2}, Stroke{capW_3}};

constexpr Vec3 capX_0[] = {
    {-2, 3.4f, 10}, {-1.33f, 2.63f, 10}, {-0.67f, 1.85f, 10}, {0, 1.08f, 10},
    {0.67f, 0.31f, 10}, {1.33f, -0.47f, 10}, {2, -1.24f, 10}};
// Both diagonals have their fourth dot at (0, 1.08), so the crossing is a dot of each. It is not
// linked and must be kept by hand.
constexpr Vec3 capX_1[] = {
    {2, 3.4f, 10}, {1.33f, 2.63f, 10}, {0.67f, 1.85f, 10}, {0, 1.08f, 10},
    {-0.67f, 0.31f, 10}, {-1.33f, -0.47f, 10}, {-2, -1.24f, 10}};
constexpr Stroke capX[] = {Stroke{capX_0}, Stroke{capX_1}};

constexpr Vec3 capY_0[] = {
    {-2, 3.4f, 10}, {-1.33f, 2.63f, 10}, {-0.67f, 1.85f, 10}, {0, 1.08f, 10}};
// Ends on the same point as the left arm, and the stem starts there. The model links both pairs
// exactly, so the fork at (0, 1.08) has to change in three arrays.
constexpr Vec3 capY_1[] = {{2, 3.4f, 10}, {1.33f, 2.63f, 10}, {0.67f, 1.85f, 10}, {0, 1.08f, 10}};
constexpr Vec3 capY_2[] = {{0, 1.08f, 10}, {0, 0.31f, 10}, {0, -0.47f, 10}, {0, -1.24f, 10}};
constexpr Stroke capY[] = {Stroke{capY_0}, Stroke{capY_1}, Stroke{capY_2}};

constexpr Vec3 capZ_0[] = {
    {-1.8f, 3.4f, 10}, {-0.6f, 3.4f, 10}, {0.6f, 3.4f, 10}, {1.8f, 3.4f, 10}};
// Takes its first point from the end of the top bar and hands its last one to the bottom bar.
constexpr Vec3 capZ_1[] = {
    {1.8f, 3.4f, 10}, {1.08f, 2.47f, 10}, {0.36f, 1.54f, 10}, {-0.36f, 0.62f, 10},
    {-1.08f, -0.31f, 10}, {-1.8f, -1.24f, 10}};
constexpr Vec3 capZ_2[] = {
    {-1.8f, -1.24f, 10}, {-0.6f, -1.24f, 10}, {0.6f, -1.24f, 10}, {1.8f, -1.24f, 10}};
constexpr Stroke capZ[] = {Stroke{capZ_0}, Stroke{capZ_1}, Stroke{capZ_2}};

// ---- Small letters

constexpr Vec3 low_a_0[] = {
    {1.471f, 2.07f, 10}, {0.648f, 2.516f, 10}, {-0.289f, 2.478f, 10}, {-1.07f, 1.963f, 10},
    {-1.39f, 1.09f, 10}, {-1.07f, 0.217f, 10}, {-0.289f, -0.298f, 10}, {0.648f, -0.336f, 10},
    {1.471f, 0.11f, 10}};
// The stem stands at x 1.49, just right of the bowl's ends at 1.471. The bowl stays open on that
// side and neither stroke is linked to the other.
constexpr Vec3 low_a_1[] = {
    {1.49f, 2.81f, 10}, {1.49f, 1.66f, 10}, {1.49f, 0.49f, 10}, {1.49f, -0.58f, 10}};
constexpr Stroke low_a[] = {Stroke{low_a_0}, Stroke{low_a_1}};

constexpr Vec3 low_b_0[] = {
    {-1.42f, 3.7f, 10}, {-1.42f, 2.46f, 10}, {-1.42f, 1.23f, 10}, {-1.42f, -0.01f, 10},
    {-1.42f, -1.25f, 10}};
// Starts 0.14 to the right of the stem, rises, and comes round clockwise to the same distance from
// it lower down. With no link, the gap passes.
constexpr Vec3 low_b_1[] = {
    {-1.28f, 1, 10}, {-0.72f, 1.69f, 10}, {0.15f, 1.9f, 10}, {0.96f, 1.54f, 10},
    {1.42f, 0.78f, 10}, {1.42f, -0.12f, 10}, {0.96f, -0.88f, 10}, {0.15f, -1.24f, 10},
    {-0.72f, -1.03f, 10}, {-1.28f, -0.34f, 10}};
constexpr Stroke low_b[] = {Stroke{low_b_0}, Stroke{low_b_1}};

constexpr Vec3 low_c_0[] = {
    {1.156f, 2.041f, 10}, {0.353f, 2.698f, 10}, {-0.654f, 2.499f, 10}, {-1.229f, 1.626f, 10},
    {-1.229f, 0.574f, 10}, {-0.654f, -0.299f, 10}, {0.353f, -0.498f, 10}, {1.156f, 0.159f, 10}};
constexpr Stroke low_c[] = {Stroke{low_c_0}};

// The bowl comes before the stem, the reverse of b. Its start lies about 34 degrees above the
// centre of the bowl, inside the range for CurveFromTop.
constexpr Vec3 low_d_0[] = {
    {1.17f, 1.17f, 10}, {0.57f, 1.76f, 10}, {-0.27f, 1.89f, 10}, {-1, 1.46f, 10},
    {-1.38f, 0.7f, 10}, {-1.35f, -0.15f, 10}, {-0.92f, -0.88f, 10}, {-0.16f, -1.24f, 10},
    {0.66f, -1.05f, 10}, {1.22f, -0.41f, 10}};
constexpr Vec3 low_d_1[] = {
    {1.38f, 3.7f, 10}, {1.38f, 2.46f, 10}, {1.38f, 1.23f, 10}, {1.38f, -0.01f, 10},
    {1.38f, -1.25f, 10}};
constexpr Stroke low_d[] = {Stroke{low_d_0}, Stroke{low_d_1}};

// The bar is drawn first, so the curve can continue from its right end without lifting.
constexpr Vec3 low_e_0[] = {{-1.44f, 1.25f, 10}, {0, 1.25f, 10}, {1.45f, 1.25f, 10}};
// Starts almost level with the centre of the curve, at about 6 degrees; this is why the start
// range reaches below what one would call the upper right. The curve ends open at (1.08, 0).
constexpr Vec3 low_e_1[] = {
    {1.45f, 1.25f, 10}, {0.97f, 2.33f, 10}, {-0.11f, 2.74f, 10}, {-1.12f, 2.15f, 10},
    {-1.45f, 1.02f, 10}, {-1.01f, -0.08f, 10}, {0.05f, -0.55f, 10}, {1.08f, 0, 10}};
constexpr Stroke low_e[] = {Stroke{low_e_0}, Stroke{low_e_1}};

// Starts at the right tip of the hook, passes over the peak at 3.69 and then drops straight down.
// The tip is below the peak but well above the middle of the stroke, as a first stroke must be.
constexpr Vec3 low_f_0[] = {
    {1.28f, 3.17f, 10}, {0.39f, 3.69f, 10}, {-0.28f, 2.9f, 10}, {-0.28f, 1.52f, 10},
    {-0.28f, 0.13f, 10}, {-0.28f, -1.25f, 10}};
constexpr Vec3 low_f_1[] = {{-1.28f, 1.9f, 10}, {-0.28f, 1.9f, 10}, {0.72f, 1.9f, 10}};
constexpr Stroke low_f[] = {Stroke{low_f_0}, Stroke{low_f_1}};

constexpr Vec3 low_g_0[] = {
    {1.17f, 2.02f, 10}, {0.57f, 2.61f, 10}, {-0.26f, 2.73f, 10}, {-0.99f, 2.32f, 10},
    {-1.38f, 1.57f, 10}, {-1.35f, 0.73f, 10}, {-0.92f, 0.01f, 10}, {-0.16f, -0.34f, 10},
    {0.66f, -0.16f, 10}, {1.22f, 0.47f, 10}};
// The descender turns clockwise, opposite to the bowl, because its hook goes left at the bottom.
constexpr Vec3 low_g_1[] = {
    {1.38f, 2.8f, 10}, {1.38f, 1.67f, 10}, {1.38f, 0.53f, 10}, {1.38f, -0.6f, 10},
    {0.96f, -1.6f, 10}, {-0.11f, -1.8f, 10}, {-0.88f, -1.03f, 10}};
constexpr Stroke low_g[] = {Stroke{low_g_0}, Stroke{low_g_1}};

constexpr Vec3 low_h_0[] = {
    {-1.35f, 3.7f, 10}, {-1.35f, 2.46f, 10}, {-1.35f, 1.23f, 10}, {-1.35f, -0.01f, 10},
    {-1.35f, -1.25f, 10}};
// Leaves the stem's line at y 0.55, between the stem dots at 1.23 and -0.01.
constexpr Vec3 low_h_1[] = {
    {-1.35f, 0.55f, 10}, {-0.99f, 1.47f, 10}, {-0.11f, 1.9f, 10}, {0.83f, 1.61f, 10},
    {1.33f, 0.76f, 10}, {1.35f, -0.24f, 10}, {1.35f, -1.25f, 10}};
constexpr Stroke low_h[] = {Stroke{low_h_0}, Stroke{low_h_1}};

// Three dots with gaps of 1.58. Making the stem more than 0.2 longer would call for a fourth
// point, and then the count in the model has to change too.
constexpr Vec3 low_i_0[] = {{0.01f, 1.94f, 10}, {0.01f, 0.36f, 10}, {0.01f, -1.22f, 10}};
// The two entries must stay identical. That equality makes the stroke a dot for Way::Dot and
// exempts it from the spacing rule.
constexpr Vec3 low_i_1[] = {{0.02f, 3.33f, 10}, {0.02f, 3.33f, 10}};
constexpr Stroke low_i[] = {Stroke{low_i_0}, Stroke{low_i_1}};

constexpr Vec3 low_j_0[] = {
    {0.53f, 2.81f, 10}, {0.53f, 1.64f, 10}, {0.53f, 0.42f, 10}, {0.53f, -0.87f, 10},
    {0.24f, -1.76f, 10}, {-0.64f, -1.89f, 10}};
// At y 4.12 this dot is the highest point of the small letters and sets the top of their frame.
constexpr Vec3 low_j_1[] = {{0.53f, 4.12f, 10}, {0.53f, 4.12f, 10}};
constexpr Stroke low_j[] = {Stroke{low_j_0}, Stroke{low_j_1}};

// Gaps of 1.65 are close to the limit of 1.68, so a longer stem needs another point.
constexpr Vec3 low_k_0[] = {
    {-1.27f, 3.7f, 10}, {-1.27f, 2.05f, 10}, {-1.27f, 0.4f, 10}, {-1.27f, -1.25f, 10}};
constexpr Vec3 low_k_1[] = {
    {1.18f, 1.9f, 10}, {0.36f, 1.37f, 10}, {-0.46f, 0.83f, 10}, {-1.27f, 0.3f, 10}};
// Shares (-1.27, 0.3) with the end of the upper arm, the one link of k.
constexpr Vec3 low_k_2[] = {{-1.27f, 0.3f, 10}, {0, -0.47f, 10}, {1.27f, -1.25f, 10}};
constexpr Stroke low_k[] = {Stroke{low_k_0}, Stroke{low_k_1}, Stroke{low_k_2}};

// The stem is 4.95 long. Four dots give gaps of 1.65; three would give 2.475, which is too far
// apart.
constexpr Vec3 low_l_0[] = {{0, 3.7f, 10}, {0, 2.05f, 10}, {0, 0.4f, 10}, {0, -1.25f, 10}};
constexpr Stroke low_l[] = {Stroke{low_l_0}};

constexpr Vec3 low_m_0[] = {
    {-2.3f, 2.75f, 10}, {-2.3f, 1.65f, 10}, {-2.3f, 0.55f, 10}, {-2.3f, -0.55f, 10}};
constexpr Vec3 low_m_1[] = {
    {-2.3f, 1.6f, 10}, {-1.92f, 2.45f, 10}, {-1.04f, 2.74f, 10}, {-0.22f, 2.28f, 10},
    {0, 1.37f, 10}, {0, 0.41f, 10}, {0, -0.55f, 10}};
// The first arch moved right by 2.3, so it springs from x 0, the line on which the first arch
// comes down. Changes to one arch should be repeated in the other to keep them alike.
constexpr Vec3 low_m_2[] = {
    {0, 1.6f, 10}, {0.38f, 2.45f, 10}, {1.26f, 2.74f, 10}, {2.08f, 2.28f, 10},
    {2.3f, 1.37f, 10}, {2.3f, 0.41f, 10}, {2.3f, -0.55f, 10}};
constexpr Stroke low_m[] = {Stroke{low_m_0}, Stroke{low_m_1}, Stroke{low_m_2}};

constexpr Vec3 low_n_0[] = {
    {-1.3f, 2.75f, 10}, {-1.3f, 1.65f, 10}, {-1.3f, 0.55f, 10}, {-1.3f, -0.55f, 10}};
constexpr Vec3 low_n_1[] = {
    {-1.3f, 1.45f, 10}, {-0.77f, 2.5f, 10}, {0.39f, 2.69f, 10}, {1.23f, 1.88f, 10},
    {1.3f, 0.67f, 10}, {1.3f, -0.55f, 10}};
constexpr Stroke low_n[] = {Stroke{low_n_0}, Stroke{low_n_1}};

// Eleven different dots plus the closing one. With an odd number there is a dot at the very top
// but none at the very bottom, which falls between the two at y -0.411.
constexpr Vec3 low_o_0[] = {
    {0, 2.75f, 10}, {-0.843f, 2.483f, 10}, {-1.398f, 1.791f, 10}, {-1.515f, 0.911f, 10},
    {-1.17f, 0.094f, 10}, {-0.442f, -0.411f, 10}, {0.442f, -0.411f, 10}, {1.17f, 0.094f, 10},
    {1.515f, 0.911f, 10}, {1.398f, 1.791f, 10}, {0.843f, 2.483f, 10}, {0, 2.75f, 10}};
constexpr Stroke low_o[] = {Stroke{low_o_0}};

constexpr Vec3 low_p_0[] = {
    {-1.4f, 2.8f, 10}, {-1.4f, 1.63f, 10}, {-1.4f, 0.46f, 10}, {-1.4f, -0.72f, 10},
    {-1.4f, -1.89f, 10}};
// Clockwise from beside the stem, as in b, while q has its bowl anticlockwise and drawn before the
// stem.
constexpr Vec3 low_p_1[] = {
    {-1.27f, 1.86f, 10}, {-0.63f, 2.59f, 10}, {0.33f, 2.71f, 10}, {1.12f, 2.13f, 10},
    {1.4f, 1.2f, 10}, {1.12f, 0.27f, 10}, {0.33f, -0.31f, 10}, {-0.63f, -0.19f, 10},
    {-1.27f, 0.54f, 10}};
constexpr Stroke low_p[] = {Stroke{low_p_0}, Stroke{low_p_1}};

constexpr Vec3 low_q_0[] = {
    {1.19f, 2.02f, 10}, {0.49f, 2.65f, 10}, {-0.45f, 2.67f, 10}, {-1.16f, 2.06f, 10},
    {-1.4f, 1.15f, 10}, {-1.11f, 0.25f, 10}, {-0.35f, -0.3f, 10}, {0.59f, -0.21f, 10},
    {1.24f, 0.47f, 10}};
constexpr Vec3 low_q_1[] = {
    {1.4f, 2.8f, 10}, {1.4f, 1.63f, 10}, {1.4f, 0.46f, 10}, {1.4f, -0.72f, 10},
    {1.4f, -1.89f, 10}};
constexpr Stroke low_q[] = {Stroke{low_q_0}, Stroke{low_q_1}};

constexpr Vec3 low_r_0[] = {
    {-1.14f, 2.75f, 10}, {-1.14f, 1.65f, 10}, {-1.14f, 0.55f, 10}, {-1.14f, -0.55f, 10}};
// A shallow arch, but closed by its chord it gives a doubled area of about -2.6, well past the
// -0.1 that a clockwise turn needs.
constexpr Vec3 low_r_1[] = {
    {-1.14f, 1.5f, 10}, {-0.72f, 2.43f, 10}, {0.26f, 2.74f, 10}, {1.14f, 2.22f, 10}};
constexpr Stroke low_r[] = {Stroke{low_r_0}, Stroke{low_r_1}};

// The start at 2.512 is not the highest dot, but s spans -0.516 to 2.738, so anything from about
// 2.41 up counts as its top. The second dot must lie to the left of the first.
constexpr Vec3 low_s_0[] = {
    {0.792f, 2.512f, 10}, {0.079f, 2.738f, 10}, {-0.656f, 2.592f, 10}, {-1.116f, 2.028f, 10},
    {-0.774f, 1.396f, 10}, {-0.057f, 1.181f, 10}, {0.684f, 1.051f, 10}, {1.245f, 0.568f, 10},
    {1.107f, -0.131f, 10}, {0.45f, -0.487f, 10}, {-0.302f, -0.516f, 10}, {-0.996f, -0.233f, 10}};
constexpr Stroke low_s[] = {Stroke{low_s_0}};

// Counts as one anticlockwise stroke although most of it is straight: the hook to the right at the
// foot gives it its turning sense.
constexpr Vec3 low_t_0[] = {
    {-0.25f, 3.7f, 10}, {-0.25f, 2.66f, 10}, {-0.25f, 1.62f, 10}, {-0.25f, 0.58f, 10},
    {-0.25f, -0.46f, 10}, {0.35f, -1.22f, 10}, {1.25f, -0.85f, 10}};
constexpr Vec3 low_t_1[] = {{-1.25f, 1.9f, 10}, {-0.25f, 1.9f, 10}, {0.75f, 1.9f, 10}};
constexpr Stroke low_t[] = {Stroke{low_t_0}, Stroke{low_t_1}};

constexpr Vec3 low_u_0[] = {
    {-1.3f, 2.75f, 10}, {-1.3f, 1.6f, 10}, {-1.26f, 0.44f, 10}, {-0.56f, -0.42f, 10},
    {0.56f, -0.42f, 10}, {1.26f, 0.44f, 10}, {1.3f, 1.6f, 10}, {1.3f, 2.75f, 10}};
// Retraces the right side downwards from the point where the bowl ended, (1.3, 2.75), and runs on
// to -0.55.
constexpr Vec3 low_u_1[] = {
    {1.3f, 2.75f, 10}, {1.3f, 1.65f, 10}, {1.3f, 0.55f, 10}, {1.3f, -0.55f, 10}};
constexpr Stroke low_u[] = {Stroke{low_u_0}, Stroke{low_u_1}};

constexpr Vec3 low_v_0[] = {
    {-1.5f, 2.75f, 10}, {-1, 1.65f, 10}, {-0.5f, 0.55f, 10}, {0, -0.55f, 10}};
constexpr Vec3 low_v_1[] = {{0, -0.55f, 10}, {0.5f, 0.55f, 10}, {1, 1.65f, 10}, {1.5f, 2.75f, 10}};
constexpr Stroke low_v[] = {Stroke{low_v_0}, Stroke{low_v_1}};

constexpr Vec3 low_w_0[] = {
    {-2.48f, 2.75f, 10}, {-2.07f, 1.65f, 10}, {-1.65f, 0.55f, 10}, {-1.24f, -0.55f, 10}};
constexpr Vec3 low_w_1[] = {
    {-1.24f, -0.55f, 10}, {-0.83f, 0.55f, 10}, {-0.41f, 1.65f, 10}, {0, 2.75f, 10}};
constexpr Vec3 low_w_2[] = {
    {0, 2.75f, 10}, {0.42f, 1.65f, 10}, {0.83f, 0.55f, 10}, {1.25f, -0.55f, 10}};
// The last dot, at 2.49, is the right edge of the small letters' frame, and the first dot of w, at
// -2.48, is the left edge. The two differ by 0.01, as do the frame's limits.
constexpr Vec3 low_w_3[] = {
    {1.25f, -0.55f, 10}, {1.66f, 0.55f, 10}, {2.08f, 1.65f, 10}, {2.49f, 2.75f, 10}};
constexpr Stroke low_w[] = {Stroke{low_w_0}, Stroke{low_w_1}, Stroke{low_w_2}, Stroke{low_w_3}};

constexpr Vec3 low_x_0[] = {
    {-1.5f, 2.75f, 10}, {-0.5f, 1.65f, 10}, {0.5f, 0.55f, 10}, {1.5f, -0.55f, 10}};
// With four dots on each diagonal the crossing at (0, 1.1) falls between dots, unlike in the
// capital X.
constexpr Vec3 low_x_1[] = {
    {1.5f, 2.75f, 10}, {0.5f, 1.65f, 10}, {-0.5f, 0.55f, 10}, {-1.5f, -0.55f, 10}};
constexpr Stroke low_x[] = {Stroke{low_x_0}, Stroke{low_x_1}};

constexpr Vec3 low_y_0[] = {
    {-1.5f, 2.8f, 10}, {-1.08f, 1.8f, 10}, {-0.65f, 0.8f, 10}, {-0.23f, -0.2f, 10}};
// The long stroke passes through the end of the short arm, (-0.23, -0.2), to within rounding but
// has no dot there, so the model has nothing to link.
constexpr Vec3 low_y_1[] = {
    {1.5f, 2.8f, 10}, {1.05f, 2.02f, 10}, {0.6f, 1.24f, 10}, {0.15f, 0.45f, 10},
    {-0.3f, -0.33f, 10}, {-0.75f, -1.11f, 10}, {-1.2f, -1.89f, 10}};
constexpr Stroke low_y[] = {Stroke{low_y_0}, Stroke{low_y_1}};

constexpr Vec3 low_z_0[] = {{-1.4f, 2.75f, 10}, {0, 2.75f, 10}, {1.4f, 2.75f, 10}};
constexpr Vec3 low_z_1[] = {
    {1.4f, 2.75f, 10}, {0.47f, 1.65f, 10}, {-0.47f, 0.55f, 10}, {-1.4f, -0.55f, 10}};
constexpr Vec3 low_z_2[] = {{-1.4f, -0.55f, 10}, {0, -0.55f, 10}, {1.4f, -0.55f, 10}};
constexpr Stroke low_z[] = {Stroke{low_z_0}, Stroke{low_z_1}, Stroke{low_z_2}};

// ---- Numbers

constexpr Vec3 num1_0[] = {{-0.75f, 1.85f, 10}, {0.09f, 2.39f, 10}, {0.75f, 3.08f, 10}};
// Starts 0.01 left of the flag's end. The model of 1 has no links, so this passes; the same step
// in 10 is linked and must match exactly.
constexpr Vec3 num1_1[] = {
    {0.74f, 3.08f, 10}, {0.74f, 2.12f, 10}, {0.74f, 1.15f, 10}, {0.74f, 0, 10},
    {0.74f, -1.05f, 10}};
constexpr Stroke num1[] = {Stroke{num1_0}, Stroke{num1_1}};

constexpr Vec3 num2_0[] = {
    {-1.13f, 2.34f, 10}, {-0.42f, 3.04f, 10}, {0.57f, 2.92f, 10}, {1.09f, 2.06f, 10},
    {0.75f, 1.13f, 10}, {0.02f, 0.4f, 10}, {-0.72f, -0.32f, 10}, {-1.45f, -1.05f, 10}};
// Continues from the foot of the curve at (-1.45, -1.05), which is a linked point.
constexpr Vec3 num2_1[] = {{-1.45f, -1.05f, 10}, {0, -1.05f, 10}, {1.45f, -1.05f, 10}};
constexpr Stroke num2[] = {Stroke{num2_0}, Stroke{num2_1}};

constexpr Vec3 num3_0[] = {
    {-0.91f, 2.55f, 10}, {-0.31f, 3.06f, 10}, {0.47f, 2.95f, 10}, {0.9f, 2.28f, 10},
    {0.67f, 1.52f, 10}, {-0.05f, 1.19f, 10}};
// The two bowls meet at (-0.05, 1.19), the waist of the 3, and both turn clockwise.
constexpr Vec3 num3_1[] = {
    {-0.05f, 1.19f, 10}, {0.7f, 0.91f, 10}, {1.09f, 0.21f, 10}, {0.92f, -0.58f, 10},
    {0.28f, -1.06f, 10}, {-0.52f, -1.01f, 10}, {-1.09f, -0.45f, 10}};
constexpr Stroke num3[] = {Stroke{num3_0}, Stroke{num3_1}};

constexpr Vec3 num4_0[] = {
    {0.77f, 3.29f, 10}, {0.16f, 2.49f, 10}, {-0.45f, 1.67f, 10}, {-1.01f, 0.92f, 10},
    {-1.61f, 0.06f, 10}};
// Starts at the top of the slant. Its fourth dot, (0.8, 0.05), is where the bar crosses, so that
// dot cannot move alone.
constexpr Vec3 num4_1[] = {
    {0.77f, 3.29f, 10}, {0.79f, 2.17f, 10}, {0.8f, 1.14f, 10}, {0.8f, 0.05f, 10},
    {0.8f, -1.05f, 10}};
// Two links hold the bar: its first point is the end of the slant and its third point is the
// fourth dot of the upright. The last point sticks out freely to the right.
constexpr Vec3 num4_2[] = {
    {-1.61f, 0.06f, 10}, {-0.37f, 0.05f, 10}, {0.8f, 0.05f, 10}, {1.67f, 0.05f, 10}};
constexpr Stroke num4[] = {Stroke{num4_0}, Stroke{num4_1}, Stroke{num4_2}};

// Runs from right to left, unlike the other bars, so that the short downstroke and the bowl can
// follow from its left end in one chain.
constexpr Vec3 num5_0[] = {{1.2f, 3.1f, 10}, {0.05f, 3.1f, 10}, {-1.05f, 3.1f, 10}};
constexpr Vec3 num5_1[] = {{-1.05f, 3.1f, 10}, {-1.12f, 2.25f, 10}, {-1.2f, 1.4f, 10}};
constexpr Vec3 num5_2[] = {
    {-1.2f, 1.4f, 10}, {-0.28f, 1.4f, 10}, {0.61f, 1.24f, 10}, {1.18f, 0.55f, 10},
    {1.15f, -0.35f, 10}, {0.51f, -0.99f, 10}, {-0.38f, -1.04f, 10}, {-1.08f, -0.47f, 10}};
constexpr Stroke num5[] = {Stroke{num5_0}, Stroke{num5_1}, Stroke{num5_2}};

// The loop closes on the sixth entry, (-1.15, 0.17), not on the first, and the model links the
// last point to index 5. Adding or removing a point before it shifts that index.
constexpr Vec3 num6_0[] = {
    {1.451f, 2.719f, 10}, {0.615f, 3.09f, 10}, {-0.229f, 2.742f, 10}, {-0.77f, 1.987f, 10},
    {-1.059f, 1.099f, 10}, {-1.15f, 0.17f, 10}, {-0.799f, -0.679f, 10}, {0.05f, -1.03f, 10},
    {0.899f, -0.679f, 10}, {1.25f, 0.17f, 10}, {0.899f, 1.019f, 10}, {0.05f, 1.37f, 10},
    {-0.799f, 1.019f, 10}, {-1.15f, 0.17f, 10}};
constexpr Stroke num6[] = {Stroke{num6_0}};

constexpr Vec3 num7_0[] = {{-1.4f, 3.05f, 10}, {0, 3.05f, 10}, {1.4f, 3.05f, 10}};
constexpr Vec3 num7_1[] = {
    {1.4f, 3.05f, 10}, {1.02f, 2.23f, 10}, {0.64f, 1.41f, 10}, {0.26f, 0.59f, 10},
    {-0.12f, -0.23f, 10}, {-0.5f, -1.05f, 10}};
constexpr Stroke num7[] = {Stroke{num7_0}, Stroke{num7_1}};

constexpr Vec3 num8_0[] = {
    {0, 3.1f, 10}, {-0.789f, 2.658f, 10}, {-0.824f, 1.755f, 10}, {-0.072f, 1.253f, 10},
    {0.795f, 0.942f, 10}, {1.179f, 0.106f, 10}, {0.847f, -0.752f, 10}, {0, -1.11f, 10}};
// The first half of the 8 mirrored about x = 0 and run backwards, from the foot at y -1.11 up to
// the starting point. Both ends are linked, and -1.11 is also the bottom of the numbers' frame.
constexpr Vec3 num8_1[] = {
    {0, -1.11f, 10}, {-0.847f, -0.752f, 10}, {-1.179f, 0.106f, 10}, {-0.795f, 0.942f, 10},
    {0.072f, 1.253f, 10}, {0.824f, 1.755f, 10}, {0.789f, 2.658f, 10}, {0, 3.1f, 10}};
constexpr Stroke num8[] = {Stroke{num8_0}, Stroke{num8_1}};

constexpr Vec3 num9_0[] = {
    {0.866f, 2.656f, 10}, {0.196f, 3.043f, 10}, {-0.565f, 2.909f, 10}, {-1.062f, 2.316f, 10},
    {-1.062f, 1.544f, 10}, {-0.565f, 0.951f, 10}, {0.196f, 0.817f, 10}, {0.866f, 1.204f, 10},
    {1.13f, 1.93f, 10}, {0.866f, 2.656f, 10}};
// Starts where the loop closed, follows its right side for one dot and then goes straight down at
// x 1.13.
constexpr Vec3 num9_1[] = {
    {0.866f, 2.656f, 10}, {1.129f, 1.965f, 10}, {1.13f, 1.211f, 10}, {1.13f, 0.458f, 10},
    {1.13f, -0.296f, 10}, {1.13f, -1.05f, 10}};
constexpr Stroke num9[] = {Stroke{num9_0}, Stroke{num9_1}};

constexpr Vec3 num10_0[] = {{-3.08f, 1.87f, 10}, {-2.18f, 2.33f, 10}, {-1.5f, 3.11f, 10}};
constexpr Vec3 num10_1[] = {
    {-1.5f, 3.11f, 10}, {-1.5f, 1.8f, 10}, {-1.5f, 0.48f, 10}, {-1.5f, -0.93f, 10}};
// The 0 has its centre at (1.82, 1.065). Its top lies between the first two dots, so the stroke
// starts a little right of the highest point, at about 78 degrees. The dot at x 3.15 is the right
// edge of the numbers' frame.
constexpr Vec3 num10_2[] = {
    {2.231f, 3.076f, 10}, {1.409f, 3.076f, 10}, {0.744f, 2.308f, 10}, {0.49f, 1.065f, 10},
    {0.744f, -0.178f, 10}, {1.409f, -0.946f, 10}, {2.231f, -0.946f, 10}, {2.896f, -0.178f, 10},
    {3.15f, 1.065f, 10}, {2.896f, 2.308f, 10}, {2.231f, 3.076f, 10}};
constexpr Stroke num10[] = {Stroke{num10_0}, Stroke{num10_1}, Stroke{num10_2}};

}  // namespace

// ---- DataFeed members: the letter strokes and the arrays that index them
constinit const LetterStrokes DataFeed::A{capA};
// constinit makes the compiler refuse an initialiser that is not constant, so these members are
// ready before any run-time initialisation that might read them.
constinit const LetterStrokes DataFeed::B{capB};
constinit const LetterStrokes DataFeed::C{capC};
constinit const LetterStrokes DataFeed::D{capD};
constinit const LetterStrokes DataFeed::E{capE};
constinit const LetterStrokes DataFeed::F{capF};
constinit const LetterStrokes DataFeed::G{capG};
constinit const LetterStrokes DataFeed::H{capH};
constinit const LetterStrokes DataFeed::I{capI};
constinit const LetterStrokes DataFeed::J{capJ};
constinit const LetterStrokes DataFeed::K{capK};
constinit const LetterStrokes DataFeed::L{capL};
constinit const LetterStrokes DataFeed::M{capM};
constinit const LetterStrokes DataFeed::N{capN};
constinit const LetterStrokes DataFeed::O{capO};
constinit const LetterStrokes DataFeed::P{capP};
constinit const LetterStrokes DataFeed::Q{capQ};
constinit const LetterStrokes DataFeed::R{capR};
constinit const LetterStrokes DataFeed::S{capS};
constinit const LetterStrokes DataFeed::T{capT};
constinit const LetterStrokes DataFeed::U{capU};
constinit const LetterStrokes DataFeed::V{capV};
constinit const LetterStrokes DataFeed::W{capW};
constinit const LetterStrokes DataFeed::X{capX};
constinit const LetterStrokes DataFeed::Y{capY};
constinit const LetterStrokes DataFeed::Z{capZ};
constinit const LetterStrokes DataFeed::la{low_a};
constinit const LetterStrokes DataFeed::lb{low_b};
constinit const LetterStrokes DataFeed::lc{low_c};
constinit const LetterStrokes DataFeed::ld{low_d};
constinit const LetterStrokes DataFeed::le{low_e};
constinit const LetterStrokes DataFeed::lf{low_f};
constinit const LetterStrokes DataFeed::lg{low_g};
constinit const LetterStrokes DataFeed::lh{low_h};
constinit const LetterStrokes DataFeed::li{low_i};
constinit const LetterStrokes DataFeed::lj{low_j};
constinit const LetterStrokes DataFeed::lk{low_k};
constinit const LetterStrokes DataFeed::ll{low_l};
constinit const LetterStrokes DataFeed::lm{low_m};
constinit const LetterStrokes DataFeed::ln{low_n};
constinit const LetterStrokes DataFeed::lo{low_o};
constinit const LetterStrokes DataFeed::lp{low_p};
constinit const LetterStrokes DataFeed::lq{low_q};
constinit const LetterStrokes DataFeed::lr{low_r};
constinit const LetterStrokes DataFeed::ls{low_s};
constinit const LetterStrokes DataFeed::lt{low_t};
constinit const LetterStrokes DataFeed::lu{low_u};
constinit const LetterStrokes DataFeed::lv{low_v};
constinit const LetterStrokes DataFeed::lw{low_w};
constinit const LetterStrokes DataFeed::lx{low_x};
constinit const LetterStrokes DataFeed::ly{low_y};
constinit const LetterStrokes DataFeed::lz{low_z};
constinit const LetterStrokes DataFeed::one{num1};
constinit const LetterStrokes DataFeed::two{num2};
constinit const LetterStrokes DataFeed::three{num3};
constinit const LetterStrokes DataFeed::four{num4};
constinit const LetterStrokes DataFeed::five{num5};
constinit const LetterStrokes DataFeed::six{num6};
constinit const LetterStrokes DataFeed::seven{num7};
constinit const LetterStrokes DataFeed::eight{num8};
constinit const LetterStrokes DataFeed::nine{num9};
constinit const LetterStrokes DataFeed::ten{num10};

// Position 0 is A, the same order as the capitals' table in stroke_check.cpp. An extra entry would
// not compile, but a forgotten one would leave a null pointer at the end.
constinit const std::array<const LetterStrokes*, 26> DataFeed::LETTERS_POSITION_VALUES{{
    &A, &B, &C, &D, &E, &F, &G, &H, &I, &J, &K, &L, &M,
    &N, &O, &P, &Q, &R, &S, &T, &U, &V, &W, &X, &Y, &Z}};
constinit const std::array<const LetterStrokes*, 26> DataFeed::LOWERCASE_POSITION_VALUES{{
    &la, &lb, &lc, &ld, &le, &lf, &lg, &lh, &li, &lj, &lk, &ll, &lm,
    &ln, &lo, &lp, &lq, &lr, &ls, &lt, &lu, &lv, &lw, &lx, &ly, &lz}};
// The number n is at position n - 1, so &ten is at 9.
constinit const std::array<const LetterStrokes*, 10> DataFeed::NUMBERS_POSITION_VALUES{{
    &one, &two, &three, &four, &five, &six, &seven, &eight, &nine, &ten}};
