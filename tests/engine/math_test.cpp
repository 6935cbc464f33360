/*
 * Checks the engine's quaternion type within small tolerances: Euler angles in degrees become
 * rotations and come back, turn vectors, and are interpolated. The round trip is judged by what
 * each rotation does to a sample vector, because different angle triples can describe one
 * rotation.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

using engine::Quat;
using engine::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quat, EulerRoundTripsForAnglesInRange) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {0, 45, 0}, {30, 0, 0},
                          {10, 20, 30}, {350, 100, 5}, {0, 180, 10}};
    for (Vec3 c : cases) {
        Quat q = Quat::euler(c);
        Vec3 back = Quat::euler(q.eulerAngles()) * Vec3{1, 2, 3};
        expectNear(back, q * Vec3{1, 2, 3});
    }
    expectNear(Quat::euler(0, 0, 90).eulerAngles(), {0, 0, 90});
    // Angles read back are not signed: -90 returns as 270.
    expectNear(Quat::euler(0, 0, -90).eulerAngles(), {0, 0, 270});
    expectNear(Quat::euler(10, 20, 30).eulerAngles(), {10, 20, 30});
}

TEST(Quat, ZTurnRotatesCounterClockwiseInThePlane) {
    expectNear(Quat::euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
    // Z is applied before X and Y.
    Quat q = Quat::euler(0, 90, 90);
    // The Z turn takes (1, 0, 0) to (0, 1, 0), which the Y turn leaves alone; in the other order
    // the vector would end on the z axis.
    expectNear(q * Vec3{1, 0, 0}, Quat::euler(0, 90, 0) * (Quat::euler(0, 0, 90) * Vec3{1, 0, 0}));
}

TEST(Quat, TurnAboutVerticalAxisNarrowsXToZero) {
    Vec3 edge = Quat::euler(0, 90, 0) * Vec3{1, 0, 0};
    EXPECT_NEAR(edge.x, 0, 1e-5);
}

TEST(Quat, SlerpAndAngle) {
    Quat a = Quat::euler(0, 0, 0), b = Quat::euler(0, 0, 90);
    EXPECT_NEAR(Quat::angle(a, b), 90, 1e-3);
    expectNear(Quat::slerp(a, b, 0.5f).eulerAngles(), {0, 0, 45});
    expectNear(Quat::slerp(a, b, 2.0f).eulerAngles(), {0, 0, 90});  // clamped
}

}  // namespace
