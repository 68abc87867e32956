/*
 * Checks the shapes swept from a 2D outline: Extrusion moves it along a direction, Rotation turns
 * it about the X or Y axis. Small builders fill a shape and leave it unbuilt, so a test decides
 * when Regenerate turns outline and parameters into vertices, edges and facets. From there the
 * tests follow mesh sizes, facet orientation, scaling, copying, description text, stored records
 * and outline files. An outline owns its points, and a shape owns its outline. Vertices lie ring
 * after ring in outline order, which the index arithmetic here relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "iges/IgesTestFiles.h"
#include "platform/DegToRad.h"
#include "platform/RecordingHost.h"
#include "support/Bytes.h"
#include "shapes/Extrusion.h"
#include "shapes/OutlineFile.h"
#include "shapes/Rotation.h"
#include "shapes/ShapeFamily.h"
#include "shapes/ShapeChecks.h"

namespace {

// Each point gets its own heap copy, so a shape may scale or change its outline without touching
// the list it came from.
Outline Points(const std::vector<Vector2D>& points) {
    Outline outline;
    for (const Vector2D& p : points) outline.push_back(std::make_unique<Vector2D>(p));
    return outline;
}

// Points on the unit circle, counter-clockwise from (1, 0), for tests where mostly the number of
// points matters. Ring(2) is one point short of an outline that can be built.
Outline Ring(std::size_t n) {
    Outline outline;
    for (std::size_t k = 0; k < n; ++k) {
        const double a = 2.0 * std::acos(-1.0) * static_cast<double>(k) / static_cast<double>(n);
        outline.push_back(std::make_unique<Vector2D>(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))));
    }
    return outline;
}

// Counter-clockwise, and one unit clear of the X axis, so a rotation about X leaves a hole of
// radius 1. Two of the points lie on the Y axis.
const std::vector<Vector2D> kSquare = {Vector2D(0, 1), Vector2D(1, 1), Vector2D(1, 2), Vector2D(0, 2)};

// Takes the outline by value and moves it in, because its points have a single owner. The mesh is
// still empty on return.
std::unique_ptr<Blob> MakeExtrusion(Outline outline, Vector direction = Vector(0, 0, 1), float magnitude = 7) {
    auto e = std::make_unique<Extrusion>();
    e->outline = std::move(outline);
    e->direction = direction;
    e->magnitude = magnitude;
    return e;
}

// Axis 0 turns about X and axis 1 about Y, with the span in degrees. The defaults make a quarter
// turn in 6 steps of 15 degrees.
std::unique_ptr<Blob> MakeRotation(Outline outline, float span = 90, std::uint16_t facets = 6, std::uint8_t axis = 0) {
    auto r = std::make_unique<Rotation>();
    r->outline = std::move(outline);
    r->span = span;
    r->facetCount = facets;
    r->axis = axis;
    return r;
}

using shapecheck::DescriptionOf;

// Averages the corner positions. The facet must have at least one index, or the scale factor
// divides by zero.
Vector Centroid(const Blob& shape, const std::vector<std::uint16_t>& facet) {
    Vector c;
    for (std::uint16_t i : facet) c.Add(shape.vertices[i].position);
    c.Scale(1.0f / static_cast<float>(facet.size()));
    return c;
}

// An extrusion of n points has 2n vertices, 5n edges and n + 2 facets, so a square gives 8, 20 and
// 6. A rotation in f steps has n(f + 1) vertices, n + 4nf edges and nf facets plus two caps, which
// a full turn leaves out: 4 points and 6 steps give 28, 100 and 26, or 24 facets at 360 degrees.
TEST(OutlineShapeMesh, Counts) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Blob>()> make;
        std::size_t vertices, edges, facets;
        // False only for a mesh that would be too large. Fewer than 3 points are no failure:
        // Regenerate returns true and leaves the mesh empty.
        bool built;
    };
    // The limit rows lie on both sides of 65536 vertices, which is refused: 2 * 32767 = 65534 fits
    // and 2 * 32768 does not; 4 * 16383 = 65532 fits and 4 * 16384 does not. A count of 65535
    // needs care because adding 1 gives 0 in 16 bits, which would make 3 * 65536 vertices look
    // like none.
    const Case cases[] = {
        {"new extrusion", [] { return std::make_unique<Extrusion>(); }, 0, 0, 0, true},
        {"extruded square", [] { return MakeExtrusion(Points(kSquare)); }, 8, 20, 6, true},
        {"extruded triangle", [] { return MakeExtrusion(Ring(3)); }, 6, 15, 5, true},
        {"two points are no outline", [] { return MakeExtrusion(Ring(2)); }, 0, 0, 0, true},
        {"largest extrusion that fits", [] { return MakeExtrusion(Ring(32767)); }, 65534, 5 * 32767, 32769, true},
        {"one point more is refused", [] { return MakeExtrusion(Ring(32768)); }, 0, 0, 0, false},
        {"new rotation", [] { return std::make_unique<Rotation>(); }, 0, 0, 0, true},
        {"square about X", [] { return MakeRotation(Points(kSquare)); }, 28, 100, 26, true},
        {"square about Y", [] { return MakeRotation(Points(kSquare), 90, 6, 1); }, 28, 100, 26, true},
        {"a full turn has no caps", [] { return MakeRotation(Points(kSquare), 360); }, 28, 100, 24, true},
        {"just short of a full turn has caps", [] { return MakeRotation(Points(kSquare), 359); }, 28, 100, 26, true},
        {"fewer than 3 steps are built as 3", [] { return MakeRotation(Points(kSquare), 90, 1); }, 16, 52, 14, true},
        {"two points give no mesh", [] { return MakeRotation(Ring(2), 90, 0); }, 0, 0, 0, true},
        {"largest rotation that fits", [] { return MakeRotation(Ring(4), 90, 16382); }, 65532, 4 + 16 * 16382,
         4 * 16382 + 2, true},
        {"one step more is refused", [] { return MakeRotation(Ring(4), 90, 16383); }, 0, 0, 0, false},
        {"the largest count is refused", [] { return MakeRotation(Ring(3), 90, 65535); }, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        std::unique_ptr<Blob> shape = c.make();
        EXPECT_EQ(shape->Regenerate(), c.built);
        EXPECT_EQ(shape->vertices.size(), c.vertices);
        EXPECT_EQ(shape->edges.size(), c.edges);
        EXPECT_EQ(shape->facets.size(), c.facets);
        EXPECT_TRUE(shape->smoothFlags.empty());
        for (const auto& facet : shape->facets)
            for (std::uint16_t i : facet) ASSERT_LT(i, shape->vertices.size());
        // An edge packs two vertex indices into 32 bits, one in each half, and both have to name
        // an existing vertex.
        for (std::uint32_t e : shape->edges) {
            ASSERT_LT(e & 0xFFFFu, shape->vertices.size());
            ASSERT_LT(e >> 16, shape->vertices.size());
        }
        // A refused mesh reports exactly one status text and a built or empty one reports none,
        // which is why each row gets its own host.
        EXPECT_EQ(host.statusTexts,
                  c.built ? std::vector<std::string>{} : std::vector<std::string>{kShapeMeshTooLargeText});
    }
    // The raised count is kept; a shape without an outline keeps its own.
    Rotation r;
    r.facetCount = 1;
    // Nothing is built without an outline, so the count of 1 survives. With the square in place,
    // the same call writes the 3 steps it used back into facetCount.
    r.Regenerate();
    EXPECT_EQ(r.facetCount, 1);
    r.outline = Points(kSquare);
    r.Regenerate();
    EXPECT_EQ(r.facetCount, 3);
}

// Whether a point lies inside the solid, for the outward-normal check.
using Inside = std::function<bool(const Vector&)>;

// Both ends are excluded, so a point on the surface counts as outside.
bool Between(float v, float lo, float hi) { return v > lo && v < hi; }

// Every facet's normal points out: a step along it from the facet's centre
// leaves the solid, a step against it enters. The step is longer than the
// gap between a swept quad and the round surface it stands for.
void ExpectOutward(const Blob& shape, const Inside& inside) {
    // An empty mesh would slip through the loop unchecked. A failed ASSERT leaves only this
    // helper, not the test that called it.
    ASSERT_FALSE(shape.facets.empty());
    for (std::size_t i = 0; i < shape.facets.size(); ++i) {
        SCOPED_TRACE(i);
        Vector n;
        shape.FacetNormal(static_cast<int>(i), n);
        ASSERT_NEAR(n.Length(), 1.0f, 1e-4f);
        const Vector c = Centroid(shape, shape.facets[i]);
        Vector out = n;
        // With 15-degree steps at radius 2, the middle of a quad lies 2 * (1 - cos 7.5°) = 0.017
        // from the round surface, well within the step of 0.05.
        out.Scale(0.05f);
        out.Add(c);
        Vector in = n;
        in.Scale(-0.05f);
        in.Add(c);
        EXPECT_FALSE(inside(out));
        EXPECT_TRUE(inside(in));
    }
}

TEST(OutlineShapeMesh, FacetsFaceOutward) {
    // The same points listed backwards have the opposite winding, and the facets have to face
    // outward for either one.
    const auto reversed = [](std::vector<Vector2D> points) {
        return std::vector<Vector2D>(points.rbegin(), points.rend());
    };
    // The counterpart of kSquare for the Y axis: x runs from 1 to 2, where kSquare would touch
    // that axis.
    const std::vector<Vector2D> squareY = {Vector2D(1, 0), Vector2D(2, 0), Vector2D(2, 1), Vector2D(1, 1)};
    const auto degrees = [](double radians) { return radians * 180.0 / std::acos(-1.0); };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Blob>()> make;
        Inside inside;
    };
    const Inside prism = [](const Vector& p) {
        return Between(p.x, 0, 1) && Between(p.y, 1, 2) && Between(p.z, 0, 7);
    };
    const Inside prismDown = [](const Vector& p) {
        return Between(p.x, 0, 1) && Between(p.y, 1, 2) && Between(p.z, -7, 0);
    };
    // About X a point (x, y, 0) turns to (x, y cos a, y sin a).
    const Inside aboutX = [&](const Vector& p) {
        // The distance from the axis and the angle around it replace y and z as the bounds. A turn
        // the wrong way gives a negative angle and so falls outside.
        const double a = degrees(std::atan2(p.z, p.y));
        return Between(p.x, 0, 1) && Between(std::hypot(p.y, p.z), 1, 2) && a > 0 && a < 90;
    };
    // About Y a point (x, y, 0) turns to (x cos a, y, −x sin a).
    const Inside aboutY = [&](const Vector& p) {
        const double a = degrees(std::atan2(-p.z, p.x));
        return Between(p.y, 0, 1) && Between(std::hypot(p.x, p.z), 1, 2) && a > 0 && a < 90;
    };
    // A square with a notch in its top side, started at the notch's corner
    // so that the second point is reflex.
    const std::vector<Vector2D> notched = {Vector2D(2, 2), Vector2D(1, 1.5f), Vector2D(0, 2), Vector2D(0, 0),
                                           Vector2D(2, 0)};
    // The notch is a V with its floor at 1.5 for x = 1, rising to 2 at x = 0 and x = 2. The five
    // corners average to (1, 1.1), below the notch, so the centre of a cap still lies in the
    // solid. A winding judged from the first three points alone would come out reversed for this
    // outline.
    const Inside notchedPrism = [](const Vector& p) {
        return Between(p.x, 0, 2) && Between(p.y, 0, 2) && p.y < 1.5f + 0.5f * std::fabs(p.x - 1) &&
               Between(p.z, 0, 7);
    };
    std::vector<Vector2D> notchedUp = notched;
    // Lifted by one to clear the X axis, which raises the notch's floor from 1.5 to the 2.5 used
    // in the test below.
    for (Vector2D& p : notchedUp) p.y += 1;
    const Inside notchedAboutX = [&](const Vector& p) {
        const double r = std::hypot(p.y, p.z);
        const double a = degrees(std::atan2(p.z, p.y));
        return Between(p.x, 0, 2) && r > 1 && r < 2.5 + 0.5 * std::fabs(p.x - 1) && a > 0 && a < 90;
    };
    // On the negative side of the axis a point (x, y, 0) turns to −(x, |y| cos a, |y| sin a) in y and z.
    std::vector<Vector2D> squareBelow = kSquare;
    // Mirroring flips the winding as well, so this outline and its reversed form cover both senses
    // below the axis.
    for (Vector2D& p : squareBelow) p.y = -p.y;
    const Inside belowX = [&](const Vector& p) {
        const double a = degrees(std::atan2(-p.z, -p.y));
        return Between(p.x, 0, 1) && Between(std::hypot(p.y, p.z), 1, 2) && a > 0 && a < 90;
    };
    std::vector<Vector2D> squareLeft = squareY;
    for (Vector2D& p : squareLeft) p.x = -p.x;
    const Inside leftY = [&](const Vector& p) {
        // For negative x the turn leads to (-|x| cos a, y, |x| sin a), so both signs are the
        // opposite of those in aboutY.
        const double a = degrees(std::atan2(p.z, -p.x));
        return Between(p.y, 0, 1) && Between(std::hypot(p.x, p.z), 1, 2) && a > 0 && a < 90;
    };
    const Case cases[] = {
        {"extrusion, outline counter-clockwise", [&] { return MakeExtrusion(Points(kSquare)); }, prism},
        {"extrusion, reflex second point", [&] { return MakeExtrusion(Points(notched)); }, notchedPrism},
        {"extrusion, reflex second point, clockwise", [&] { return MakeExtrusion(Points(reversed(notched))); },
         notchedPrism},
        {"rotation about X, reflex second point", [&] { return MakeRotation(Points(notchedUp)); }, notchedAboutX},
        {"rotation about X, outline below the axis", [&] { return MakeRotation(Points(squareBelow)); }, belowX},
        {"rotation about X, below the axis, clockwise",
         [&] { return MakeRotation(Points(reversed(squareBelow))); }, belowX},
        {"rotation about Y, outline on the negative side", [&] { return MakeRotation(Points(squareLeft), 90, 6, 1); },
         leftY},
        {"extrusion, outline clockwise", [&] { return MakeExtrusion(Points(reversed(kSquare))); }, prism},
        // Only the direction's sense counts: 7 units, not 70.
        {"extrusion along a long direction", [&] { return MakeExtrusion(Points(kSquare), Vector(0, 0, 10)); },
         prism},
        {"extrusion along -Z", [&] { return MakeExtrusion(Points(kSquare), Vector(0, 0, -1)); }, prismDown},
        {"extrusion along -Z, clockwise", [&] { return MakeExtrusion(Points(reversed(kSquare)), Vector(0, 0, -1)); },
         prismDown},
        {"rotation about X", [&] { return MakeRotation(Points(kSquare)); }, aboutX},
        {"rotation about X, outline clockwise", [&] { return MakeRotation(Points(reversed(kSquare))); }, aboutX},
        {"rotation about Y", [&] { return MakeRotation(Points(squareY), 90, 6, 1); }, aboutY},
        {"rotation about Y, outline clockwise", [&] { return MakeRotation(Points(reversed(squareY)), 90, 6, 1); },
         aboutY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Blob> shape = c.make();
        ASSERT_TRUE(shape->Regenerate());
        ExpectOutward(*shape, c.inside);
    }
}

TEST(OutlineShapeMesh, FlatAndFullSweeps) {
    // A zero direction: the top lies on the bottom.
    std::unique_ptr<Blob> flat = MakeExtrusion(Points(kSquare), Vector(0, 0, 0));
    // A zero vector cannot be brought to unit length by division. The mesh is still built, with a
    // sweep of no length instead of NaN positions.
    flat->Regenerate();
    ASSERT_EQ(flat->vertices.size(), 8u);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(flat->vertices[k + 4].position.z, 0.0f);

    // A full turn: the last ring lies on the first without sharing vertices.
    std::unique_ptr<Blob> full = MakeRotation(Points(kSquare), 360);
    full->Regenerate();
    ASSERT_EQ(full->vertices.size(), 28u);
    for (std::size_t k = 0; k < 4; ++k) {
        const Vector& a = full->vertices[k].position;
        // Six steps make seven rings of four vertices, so the last ring starts at 6 * 4 = 24.
        const Vector& b = full->vertices[24 + k].position;
        EXPECT_NEAR(a.Distance(b), 0.0f, 1e-5f);
    }
    // Points on the axis give zero-area quads; nothing is refused.
    std::unique_ptr<Blob> onAxis = MakeRotation(Points({Vector2D(0, 0), Vector2D(1, 0), Vector2D(1, 1)}));
    EXPECT_TRUE(onAxis->Regenerate());
    // Three points in seven rings: the points on the axis are repeated in each ring, not merged.
    EXPECT_EQ(onAxis->vertices.size(), 21u);

    // Placed by the pose.
    std::unique_ptr<Blob> placed = MakeExtrusion(Points(kSquare));
    placed->position = Vector(0, 0, 1);
    placed->orientation = Vector(180, 0, 0);
    placed->Regenerate();
    // The pose turns first and moves second: the top's z of 7 becomes -7 and then -6. Moving first
    // would give -8.
    EXPECT_NEAR(placed->vertices[4].position.z, -6, 1e-5f);
}

TEST(OutlineShapeScale, LengthsScaleCountsDoNot) {
    Extrusion e;
    e.outline = Points(kSquare);
    e.direction = Vector(0, 0, 2);
    e.position = Vector(1, 0, 0);
    // The magnitude alone carries the length, so it goes from 7 to 14 while the direction stays.
    // The direction's own length of 2 has no effect on the mesh, whose top lies at 14 and not at
    // 28.
    e.Scale(2);
    EXPECT_EQ(e.magnitude, 14);
    EXPECT_EQ(e.direction.z, 2);
    EXPECT_EQ(e.outline[2]->y, 4);
    EXPECT_EQ(e.position.x, 2);
    EXPECT_NEAR(e.vertices.back().position.z, 14, 1e-5f);
    // An extrusion has no facet count to scale, so its mesh keeps the 8 vertices.
    e.ScaleFacets(3);
    EXPECT_EQ(e.vertices.size(), 8u);

    Rotation r;
    r.outline = Points(kSquare);
    // The span is an angle and facetCount a number of steps, so neither follows the size. The 4 *
    // 7 = 28 vertices show that Scale built the mesh, as nothing else did.
    r.Scale(0.5f);
    EXPECT_EQ(r.outline[2]->x, 0.5f);
    EXPECT_EQ(r.span, 90);
    EXPECT_EQ(r.facetCount, 6);
    EXPECT_EQ(r.vertices.size(), 28u);

    struct Case {
        std::uint16_t count;
        float factor;
        std::uint16_t result;
    };
    // A result below 3 is raised to 3 after the multiplication: 6 * 0.25 = 1.5 drops to 1 and is
    // then built as 3. The starting count is not raised beforehand, or 1 * 5 would end as 15.
    const Case cases[] = {{6, 0.5f, 3}, {6, 0.25f, 3}, {6, 2, 12}, {1, 5, 5}, {6, -1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        r.facetCount = c.count;
        r.ScaleFacets(c.factor);
        EXPECT_EQ(r.facetCount, c.result);
        EXPECT_EQ(r.vertices.size(), 4u * (c.result + 1));
    }
}

TEST(OutlineShapeReproduce, TheCopyOwnsItsOutline) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Blob>()> make;
        // Returns a reference, so that the test can alter the outline inside the shape. The rows
        // spell out the return type because a deduced one would be a value.
        std::function<Outline&(Blob&)> outline;
    };
    const Case cases[] = {
        {"extrusion", [] { return MakeExtrusion(Points(kSquare), Vector(1, 0, 1), 3); },
         [](Blob& b) -> Outline& { return dynamic_cast<Extrusion&>(b).outline; }},
        {"rotation", [] { return MakeRotation(Points(kSquare), 45, 4, 1); },
         [](Blob& b) -> Outline& { return dynamic_cast<Rotation&>(b).outline; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Blob> source = c.make();
        source->position = Vector(1, 2, 3);
        source->Regenerate();
        std::vector<std::unique_ptr<Blob>> objects;
        ASSERT_EQ(source->Reproduce(objects), 0);
        Blob& copy = *objects[0];
        // The text covers the pose, the parameters and the outline points, so one comparison
        // checks them together.
        EXPECT_EQ(DescriptionOf(copy), DescriptionOf(*source));
        EXPECT_EQ(copy.facets, source->facets);
        EXPECT_EQ(copy.vertices.back().position.x, source->vertices.back().position.x);
        // Changed after the copying: if both shapes shared their points, the copy's first x would
        // turn to 99 as well, instead of keeping the 0 from kSquare.
        c.outline(*source)[0]->x = 99;
        EXPECT_EQ(c.outline(copy)[0]->x, 0);
    }
}

TEST(OutlineShapeDescription, Text) {
    const std::string blob =
        "----Blob::         ParentGroup = 0\n"
        "      0 0 255  RGB Color\n"
        "      Primitive Pos,Rot \n"
        "   Vector::   0.000000   0.000000   0.000000\n"
        "   Vector::   0.000000   0.000000   0.000000\n";
    const std::string points =
        "    2D Shape points.\n"
        "    0    Vector2D::   0.000000   1.000000 \n"
        "    1    Vector2D::   1.000000   1.500000 \n";
    // Two points are too few for a mesh but not for the text, which lists the outline as it is
    // held, numbered from 0, and needs no Regenerate.
    std::unique_ptr<Blob> e = MakeExtrusion(Points({Vector2D(0, 1), Vector2D(1, 1.5f)}), Vector(0, 0, 1), 2.5f);
    EXPECT_EQ(DescriptionOf(*e),
              blob + "Extrusion::   2.500000  magnitude\n   Vector::   0.000000   0.000000   1.000000\n" + points);
    std::unique_ptr<Blob> r = MakeRotation(Points({Vector2D(0, 1), Vector2D(1, 1.5f)}), 45.5f, 7, 1);
    EXPECT_EQ(DescriptionOf(*r), blob + "Rotation::  45.500000   7   1 span facets flag\n" + points);
    // An empty outline still prints its heading line.
    std::unique_ptr<Blob> none = MakeRotation({});
    EXPECT_EQ(DescriptionOf(*none), blob + "Rotation::  90.000000   6   0 span facets flag\n    2D Shape points.\n");
}

// ---------------------------------------------------------------- records

Bytes BlobPart() { return Bytes().U8(3).U8(0x15).U32(0x00FF0000).U16(1).Str("").U16(0).Vec(0, 0, 1).Vec(0, 0, 0); }

// The first point is preceded by a class record with the name's length, 8, and the name; later
// points refer back to it with 0x8001. The first x therefore follows 2 + 2 + 2 + 2 + 8 = 16 bytes,
// and each later point takes 2 + 8 = 10. An empty outline is its count alone.
Bytes OutlineBytes(const std::vector<Vector2D>& points) {
    Bytes b;
    b.U16(static_cast<std::uint16_t>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k == 0)
            b.U16(0xFFFF).U16(0).U16(8).Raw({'V', 'e', 'c', 't', 'o', 'r', '2', 'D'});
        else
            b.U16(0x8001);
        b.F32(points[k].x).F32(points[k].y);
    }
    return b;
}

void Dress(Blob& shape) {
    // These values have to agree with the bytes in BlobPart. The flags are set to 0x14 here and
    // appear in the record as 0x15, so one more bit is set before the shape is stored.
    shape.flags = 0x14;
    shape.parentGroup = 1;
    shape.position = Vector(0, 0, 1);
}

TEST(OutlineShapeRecord, BytesAndRoundTrip) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Blob>()> make;
        Bytes own;
        std::uint16_t schema;
    };
    const std::vector<Vector2D> tri = {Vector2D(0, 0), Vector2D(2, 0), Vector2D(0, 1.5f)};
    // The facet count 0x0105 is 261: its two bytes differ and it does not fit in one, so a swapped
    // or narrowed write would show. The rotation without an outline keeps its count of 1 through
    // Regenerate, and the record holds that 1.
    const Case cases[] = {
        {"extrusion", [&] { return MakeExtrusion(Points(tri), Vector(0, 1, 1), 2.5f); },
         Bytes().U8(0).F32(2.5f).Vec(0, 1, 1).Raw(OutlineBytes(tri).b), 2},
        {"rotation", [&] { return MakeRotation(Points(tri), 120, 0x0105, 1); },
         Bytes().U8(1).F32(120).U16(0x0105).U8(1).Raw(OutlineBytes(tri).b), 0},
        {"rotation without an outline", [&] { return MakeRotation({}, 30, 1, 0); },
         Bytes().U8(1).F32(30).U16(1).U8(0).U16(0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Blob> made = c.make();
        Dress(*made);
        made->Regenerate();
        const Bytes record = BlobPart().Raw(c.own.b);
        EXPECT_EQ(Stored(*made), record.b);

        platform::Archive out;
        // WriteObject puts a class record in front of the shape's own bytes, while Stored gives
        // those bytes alone. The schema follows the two-byte tag, hence index 2.
        out.WriteObject(made.get());
        EXPECT_EQ(out.Bytes()[2], c.schema);
        platform::Archive in(out.Bytes());
        std::unique_ptr<Blob> loaded = in.ReadObjectAs<Blob>();
        // Bytes left over would mean that the reader and the writer disagree on the length, which
        // would misplace whatever is read next.
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(DescriptionOf(*loaded), DescriptionOf(*made));
        // Rebuilt on loading.
        ASSERT_EQ(loaded->vertices.size(), made->vertices.size());
        for (std::size_t k = 0; k < made->vertices.size(); ++k)
            EXPECT_EQ(loaded->vertices[k].position.z, made->vertices[k].position.z);
        EXPECT_EQ(loaded->facets, made->facets);
        EXPECT_EQ(loaded->edges, made->edges);
        // Storing the loaded shape gives the same bytes again, so neither loading nor the rebuild
        // alters a stored value.
        EXPECT_EQ(Stored(*loaded), record.b);
    }
}

TEST(OutlineShapeRecord, OlderRotationsHeldTheSpanInRadians) {
    struct Case {
        std::uint8_t version;
        float stored;
        float span;
    };
    // Version 0 is converted from radians: 1.5708 becomes about 90.0002, which the tolerance
    // allows for. Versions 1 and 2 are taken as degrees, so 1.5708 stays as it is.
    const Case cases[] = {{0, 1.5708f, 90}, {0, static_cast<float>(std::acos(-1.0)), 180}, {1, 1.5708f, 1.5708f},
                          {2, 45, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Rotation r;
        const Bytes record = BlobPart().U8(c.version).F32(c.stored).U16(6).U8(0).Raw(OutlineBytes(kSquare).b);
        ASSERT_TRUE(LoadAll(r, record.b));
        EXPECT_NEAR(r.span, c.span, 1e-3f);
        EXPECT_EQ(r.vertices.size(), 28u);
        // The first byte after the Blob part is the rotation's version.
        EXPECT_EQ(Stored(r)[BlobPart().b.size()], 1);  // stored again in the current form
    }
}

TEST(OutlineShapeRecord, ShortOutlinesLoadEmpty) {
    Rotation r;
    // A single point loads without error but gives no mesh, and the facet count of 0 is left alone
    // because nothing is built with it.
    ASSERT_TRUE(LoadAll(r, BlobPart().U8(1).F32(90).U16(0).U8(0).Raw(OutlineBytes({Vector2D(1, 1)}).b).b));
    EXPECT_TRUE(r.vertices.empty());
    EXPECT_EQ(r.facetCount, 0);
    Extrusion e;
    ASSERT_TRUE(LoadAll(e, BlobPart().U8(0).F32(7).Vec(0, 0, 1).U16(0).b));
    EXPECT_TRUE(e.vertices.empty());
}

TEST(OutlineShapeRecord, DamagedRecordsFailTheLoad) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    struct Case {
        const char* className;
        Bytes own;
        std::vector<std::size_t> floats;  // offsets in the own part
    };
    // Own parts: version, floats, then the outline whose first point's x
    // follows 16 bytes of count and class record.
    const Case cases[] = {
        {"Extrusion", Bytes().U8(0).F32(7).Vec(0, 0, 1).Raw(OutlineBytes(kSquare).b), {1, 5, 9, 13, 17 + 16, 17 + 20}},
        {"Rotation", Bytes().U8(1).F32(90).U16(6).U8(0).Raw(OutlineBytes(kSquare).b), {1, 8 + 16, 8 + 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const Bytes good = BlobPart().Raw(c.own.b);
        std::vector<std::vector<std::uint8_t>> damaged;
        // Each shorter prefix of the good record, from empty to one byte missing, has to fail, so
        // no field may be read without noticing the end.
        for (std::size_t cut = 0; cut < good.b.size(); ++cut)
            damaged.emplace_back(good.b.begin(), good.b.begin() + static_cast<long>(cut));
        // In an extrusion the version byte is followed by four floats at 1, 5, 9 and 13, and the
        // outline starts at 17. In a rotation the span at 1 is followed by a two-byte count and
        // the axis byte, so the outline starts at 8. A fresh copy for each value keeps it to one
        // damaged float per record.
        for (std::size_t at : c.floats) {
            for (float value : bad) {
                std::vector<std::uint8_t> bytes = good.b;
                std::memcpy(&bytes[BlobPart().b.size() + at], &value, 4);
                damaged.push_back(bytes);
            }
        }
        for (std::size_t k = 0; k < damaged.size(); ++k) {
            SCOPED_TRACE(k);
            // A new shape for each record, so that nothing from a failed load carries over.
            // Embedded reads the body without a class record, as these bytes begin with the Blob
            // part.
            std::unique_ptr<platform::Serializable> shape = platform::ClassRegistry::Find(c.className)->create();
            platform::Archive in(damaged[k]);
            EXPECT_THROW(in.Embedded(*shape), platform::ArchiveError);
        }
    }
}

// ---------------------------------------------------------------- outline files

using OutlineFiles = iges_test::IgesTest;

// LoadOutlineFile either replaces the whole outline or shows one warning box and leaves the
// outline as it was. Points read before an error must therefore not reach the caller.
TEST_F(OutlineFiles, LoadShape) {
    const std::string construction = "Shape Construction Error";
    const std::string load = "Shape Load Error";
    struct Case {
        const char* what;
        std::string text;
        std::vector<Vector2D> loaded;  // empty: refused, the old outline stays
        std::string box;
        std::string caption;
    };
    // Points in the messages count from 0: with 5 announced and three present, point 3 is the
    // first one missing. The oversized counts also come with just three points, yet the size
    // message appears, so the count is checked before the points are read. A count that is absent
    // or not a number is handled like one below 3.
    const Case cases[] = {
        {"four points", "4\n0 0\n1 0\n1 1\n0 1\n", {Vector2D(0, 0), Vector2D(1, 0), Vector2D(1, 1), Vector2D(0, 1)},
         "", ""},
        {"CR LF and words after the values", "3 points\r\n0.5 -1 first\r\n+2 1e1\r\n-3 .25 last\r\n\r\n",
         {Vector2D(0.5f, -1), Vector2D(2, 10), Vector2D(-3, 0.25f)}, "", ""},
        {"values separated by line ends", "3\n0\n0\n1 0\n1 1\n", {Vector2D(0, 0), Vector2D(1, 0), Vector2D(1, 1)}, "",
         ""},
        {"count 2", "2\n0 0\n1 0\n", {}, "Must have at least 3 points!", construction},
        {"negative count", "-3\n0 0\n1 0\n1 1\n", {}, "Must have at least 3 points!", construction},
        {"empty file", "", {}, "Must have at least 3 points!", construction},
        {"no count", "three\n0 0\n1 0\n1 1\n", {}, "Must have at least 3 points!", construction},
        {"a count beyond the lines", "5\n0 0\n1 0\n1 1\n", {}, "Error loading point 3", load},
        {"a huge count", "2000000000\n0 0\n1 0\n1 1\n", {}, kOutlineTooLargeText, construction},
        {"one more than a mesh holds", "65536\n0 0\n1 0\n1 1\n", {}, kOutlineTooLargeText, construction},
        {"a line without two numbers", "3\n0 0\nx y\n1 1\n", {}, "Error loading point 1", load},
        {"a value that is not finite", "3\n0 0\n1 inf\n1 1\n", {}, "Error loading point 1", load},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        // These points occur in none of the rows, so old and new points mixed together would be
        // noticed.
        Outline outline = Points({Vector2D(7, 7), Vector2D(8, 7), Vector2D(8, 8)});
        const bool loaded = LoadOutlineFile(WriteFile("outline.sha", c.text), outline);
        EXPECT_EQ(loaded, !c.loaded.empty());
        // The two branches give a temporary vector, a copy in the case of c.loaded, and binding it
        // to a const reference keeps it alive to the end of the pass.
        const std::vector<Vector2D>& expected =
            c.loaded.empty() ? std::vector<Vector2D>{Vector2D(7, 7), Vector2D(8, 7), Vector2D(8, 8)} : c.loaded;
        ASSERT_EQ(outline.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(outline[k]->x, expected[k].x);
            EXPECT_EQ(outline[k]->y, expected[k].y);
        }
        if (c.box.empty()) {
            EXPECT_TRUE(host.boxes.empty());
        } else {
            ASSERT_EQ(host.boxes.size(), 1u);
            EXPECT_EQ(host.boxes[0].text, c.box);
            EXPECT_EQ(host.boxes[0].caption, c.caption);
            EXPECT_EQ(host.boxes[0].icon, platform::Icon::Warning);
        }
    }
}

TEST_F(OutlineFiles, ALoadedOutlineBuildsTheShape) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    const std::string square = WriteFile("square.sha", "4\n0 0\n1 0\n1 1\n0 1\n");
    Extrusion e;
    ASSERT_TRUE(LoadOutlineFile(square, e.outline));
    ASSERT_TRUE(LoadOutlineFile(square, e.outline));  // replaces, never adds
    e.Regenerate();
    // Had the second load appended its points, there would be 16 vertices and 10 facets.
    EXPECT_EQ(e.vertices.size(), 8u);
    EXPECT_EQ(e.facets.size(), 6u);
    // Vertex 7 is the last outline point on the top ring; a new extrusion sweeps 7 units along +Z.
    EXPECT_EQ(e.vertices[7].position.z, 7);
    EXPECT_EQ(OutlineLoadedText(e.outline.size()), "Loaded 4 2D shape points.");

    Rotation r;
    EXPECT_FALSE(LoadOutlineFile(PathOf("absent.sha"), r.outline));
    // The single box belongs to the absent file, so the two successful loads showed none.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Could not open!");
    EXPECT_EQ(host.boxes[0].caption, "Shape Load Error");
    EXPECT_EQ(host.boxes[0].icon, platform::Icon::Warning);
    EXPECT_TRUE(r.outline.empty());
}

}  // namespace
