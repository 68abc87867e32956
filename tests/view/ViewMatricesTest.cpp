/*
 * Checks the projection, viewing and picking matrices by sending known points through them and
 * comparing the result, after the division by w, with values worked out by hand. Ndc does the
 * transform and the division, and ExpectNear compares each coordinate on its own. Refused inputs
 * are checked as well: the call must return false and leave the caller's matrix as it was.
 */
#include "view/ViewMatrices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Point4 {
    double x, y, z;
};

// The normalised device coordinates of a point.
Point4 Ndc(const Matrix4& M, double x, double y, double z) {
    double out[4];
    // The w in out[3] must not be 0. Under the perspective it vanishes in the eye's plane, where
    // no test point lies.
    M.Apply(x, y, z, 1.0, out);
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

void ExpectNear(const Point4& p, const Point4& q, const char* what, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tolerance) << what;
    EXPECT_NEAR(p.y, q.y, tolerance) << what;
    EXPECT_NEAR(p.z, q.z, tolerance) << what;
}

}  // namespace

TEST(ViewMatrices, OrthoMapsTheBoxOntoTheClipCube) {
    Matrix4 M;
    ASSERT_TRUE(OrthoMatrix(-20, 60, 5, 35, -100, 300, M));
    // Depth runs along −z: the near plane −100 is at z = +100.
    ExpectNear(Ndc(M, -20, 5, 100), {-1, -1, -1}, "near corner");
    ExpectNear(Ndc(M, 60, 35, -300), {1, 1, 1}, "far corner");
    // Halfway along each side: x = (-20 + 60) / 2 = 20, y = (5 + 35) / 2 = 20, depth (-100 + 300)
    // / 2 = 100, so z = -100.
    ExpectNear(Ndc(M, 20, 20, -100), {0, 0, 0}, "centre");
}

TEST(ViewMatrices, PerspectiveMapsFrustumEdges) {
    Matrix4 M;
    const double fov = 40.0, aspect = 2.0, zNear = 0.01, zFar = 500.0;
    ASSERT_TRUE(PerspectiveMatrix(fov, aspect, zNear, zFar, M));
    // Half the opening angle is 20 degrees, so t is about 0.364. At depth 10 the upper edge lies
    // at y = 3.64 and the right edge, with aspect 2, at x = 7.28.
    const double t = std::tan(fov * 0.5 * std::acos(-1.0) / 180.0);
    ExpectNear(Ndc(M, 0, 0, -zNear), {0, 0, -1}, "near centre");
    ExpectNear(Ndc(M, 0, 0, -zFar), {0, 0, 1}, "far centre");
    const Point4 top = Ndc(M, 0, 10 * t, -10);
    EXPECT_NEAR(top.y, 1.0, 1e-9);
    const Point4 right = Ndc(M, 10 * t * aspect, 0, -10);
    EXPECT_NEAR(right.x, 1.0, 1e-9);
}

TEST(ViewMatrices, DegenerateProjectionsAreRefusedAndLeaveTheMatrix) {
    Matrix4 M = Matrix4::Identity();
    // An entry the identity does not have, so that a call that resets the matrix before refusing
    // is caught.
    M.m[1] = 7.0;
    const Matrix4 before = M;
    const int viewport[4] = {0, 0, 100, 100};
    EXPECT_FALSE(OrthoMatrix(1, 1, 0, 1, 0, 1, M));
    EXPECT_FALSE(OrthoMatrix(0, 1, 2, 2, 0, 1, M));
    EXPECT_FALSE(OrthoMatrix(0, 1, 0, 1, 5, 5, M));
    EXPECT_FALSE(PerspectiveMatrix(0.0, 1.0, 0.01, 10, M));
    EXPECT_FALSE(PerspectiveMatrix(40.0, 0.0, 0.01, 10, M));
    EXPECT_FALSE(PerspectiveMatrix(40.0, 1.0, 3.0, 3.0, M));
    EXPECT_FALSE(PickMatrix(5, 5, 0, 5, viewport, M));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(M.m[i], before.m[i]);
}

TEST(ViewMatrices, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
    const Vector eye(10, 20, 30), centre(10, 20, 40), up(0, 1, 0);
    const Matrix4 M = LookAtMatrix(eye, centre, up);
    ExpectNear(Ndc(M, 10, 20, 30), {0, 0, 0}, "eye");
    ExpectNear(Ndc(M, 10, 20, 40), {0, 0, -10}, "centre");
    ExpectNear(Ndc(M, 10, 25, 30), {0, 5, 0}, "up");
    // Looking along +z with y up puts world −x on the right.
    ExpectNear(Ndc(M, 9, 20, 30), {1, 0, 0}, "right");
}

TEST(ViewMatrices, PickMatrixBlowsTheRegionUpToTheClipSquare) {
    const int viewport[4] = {0, 0, 400, 300};
    Matrix4 P;
    ASSERT_TRUE(PickMatrix(100, 200, 5, 5, viewport, P));
    // A window pixel (wx, wy) has NDC (2 wx / 400 − 1, 2 wy / 300 − 1).
    auto ndcOf = [](double wx, double wy) { return Point4{2 * wx / 400 - 1, 2 * wy / 300 - 1, 0}; };
    // The region is 5 pixels wide and high about (100, 200), so its edges lie 2.5 away. Pixel 97.5
    // has x = -0.5125, which is 0.0125 left of the centre's -0.5; scaled by 400 / 5 = 80 that is
    // -1.
    const struct {
        double wx, wy, ex, ey;
    } cases[] = {{100, 200, 0, 0}, {97.5, 197.5, -1, -1}, {102.5, 202.5, 1, 1}, {102.5, 197.5, 1, -1}};
    for (const auto& c : cases) {
        const Point4 n = ndcOf(c.wx, c.wy);
        ExpectNear(Ndc(P, n.x, n.y, 0), {c.ex, c.ey, 0}, "pick corner");
    }
}

TEST(ViewMatrices, TransformMatrixCarriesRotationAndTranslation) {
    Transform T(10, 20, 30);
    T.SetPosition(Vector(1, 2, 3));
    const Matrix4 M = TransformMatrix(T);
    const Vector p(4, -5, 6);
    Vector q;
    T.TransformPoint(p, q);
    ExpectNear(Ndc(M, p.x, p.y, p.z), {q.x, q.y, q.z}, "point", 1e-5);
    // A product with the identity brings in no rounding, so the entries must agree exactly.
    const Matrix4 I = Matrix4::Identity() * M;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(I.m[i], M.m[i]);
}
