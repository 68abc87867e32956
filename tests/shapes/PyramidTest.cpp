/*
 * Checks the pyramid and the tapered box, solids with a fixed number of vertices and facets whose
 * sizes only move the points. Tables of corners and indices pin the layout, and signed volumes
 * then show which way the facets face. Neither shape has normals, smooth flags or a facet count,
 * so ScaleFacets leaves even an outdated mesh alone, while Scale and loading rebuild it. The z of
 * the tapered box's back face stays out of the mesh and the record, yet scaling and copying carry
 * it along.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "shapes/Box.h"
#include "shapes/ShapeChecks.h"
#include "shapes/Pyramid.h"
#include "shapes/TapBox.h"

namespace {

using namespace shapecheck;

std::unique_ptr<Pyramid> MakePyramid(Vector size) {
    auto p = std::make_unique<Pyramid>();
    p->size = size;
    return p;
}

// The front vector gives the face at z 0 and, in its own z, the height. The back vector gives only
// the x and y extent of the face at that height.
std::unique_ptr<TapBox> MakeTapBox(Vector front, Vector back) {
    auto t = std::make_unique<TapBox>();
    t->frontFace = front;
    t->backFace = back;
    return t;
}

TEST(PyramidMesh, DefaultCornersApexEdgesAndFacets) {
    Pyramid p;
    EXPECT_TRUE(p.Regenerate());
    ASSERT_EQ(p.vertices.size(), 5u);
    // The default size (7, 10, 15) centres the base on the origin, at plus and minus 3.5 and 5,
    // and sets the apex 15 above it.
    const float corners[5][3] = {{-3.5f, 5, 0}, {3.5f, 5, 0}, {3.5f, -5, 0}, {-3.5f, -5, 0}, {0, 0, 15}};
    for (int k = 0; k < 5; ++k) ExpectNear(p.vertices[k].position, corners[k][0], corners[k][1], corners[k][2]);
    // An edge packs two vertex indices into the halves of 32 bits: 0x00010002 joins 1 and 2. The
    // base outline comes first, then the edges from apex 4.
    EXPECT_EQ(p.edges, (std::vector<std::uint32_t>{0x00010000, 0x00010002, 0x00030002, 0x00030000, 0x00040000,
                                                   0x00040001, 0x00040002, 0x00040003}));
    // Neighbouring facets pass along their shared edge in opposite directions: the base goes from
    // 0 to 1, the side {4, 1, 0} from 1 to 0. Reversing a single list would break the closed
    // outward surface.
    EXPECT_EQ(p.facets,
              (std::vector<std::vector<std::uint16_t>>{{0, 1, 2, 3}, {4, 1, 0}, {4, 2, 1}, {4, 3, 2}, {4, 0, 3}}));
    EXPECT_TRUE(p.smoothFlags.empty());
    for (const Bpoint& v : p.vertices) EXPECT_FALSE(v.normal);
}

TEST(TapBoxMesh, DefaultFacesEdgesAndQuads) {
    TapBox t;
    EXPECT_TRUE(t.Regenerate());
    ASSERT_EQ(t.vertices.size(), 8u);
    // Vertices 4 to 7 are the 7 by 10 face with a corner at the origin. Vertices 0 to 3 are the 8
    // by 12 face at z 15, centred over it: its x runs from (7 - 8) / 2 = -0.5 to (7 + 8) / 2 =
    // 7.5.
    const float corners[8][3] = {{-0.5f, 11, 15}, {7.5f, 11, 15}, {7.5f, -1, 15}, {-0.5f, -1, 15},
                                 {0, 10, 0},      {7, 10, 0},     {7, 0, 0},     {0, 0, 0}};
    for (int k = 0; k < 8; ++k) ExpectNear(t.vertices[k].position, corners[k][0], corners[k][1], corners[k][2]);
    EXPECT_EQ(t.edges, (std::vector<std::uint32_t>{0x00010000, 0x00010002, 0x00030002, 0x00030000, 0x00050004,
                                                   0x00050006, 0x00070006, 0x00070004, 0x00040000, 0x00050001,
                                                   0x00060002, 0x00070003}));
    EXPECT_EQ(t.facets, (std::vector<std::vector<std::uint16_t>>{
                            {3, 2, 1, 0}, {4, 5, 6, 7}, {2, 6, 5, 1}, {7, 3, 0, 4}, {3, 7, 6, 2}, {4, 0, 1, 5}}));
    EXPECT_TRUE(t.smoothFlags.empty());
    for (const Bpoint& v : t.vertices) EXPECT_FALSE(v.normal);
}

TEST(TapBoxMesh, EqualFacesMakeTheBoxAndAnEmptyBackMakesAPoint) {
    TapBox t;
    t.frontFace = Vector(4, 6, 9);
    t.backFace = Vector(4, 6, 0);
    t.Regenerate();
    // With equal faces the tapered box must match Box index for index, so a new corner, edge or
    // facet order in one shape needs the same change in the other.
    Box box;
    box.size = Vector(4, 6, 9);
    box.Regenerate();
    ASSERT_EQ(t.vertices.size(), box.vertices.size());
    for (std::size_t k = 0; k < box.vertices.size(); ++k) {
        const Vector& p = box.vertices[k].position;
        ExpectNear(t.vertices[k].position, p.x, p.y, p.z);
    }
    EXPECT_EQ(t.facets, box.facets);
    EXPECT_EQ(t.edges, box.edges);

    // The face at z 9 shrinks to its centre (4 / 2, 6 / 2). Its four vertices then coincide but
    // are not merged, so the six facets remain.
    t.backFace = Vector(0, 0, 0);
    t.Regenerate();
    for (int k = 0; k < 4; ++k) ExpectNear(t.vertices[k].position, 2, 3, 9);
    EXPECT_EQ(t.facets.size(), 6u);
}

TEST(PyramidAndTapBox, SolidsCloseAndFaceOutward) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Blob>()> make;
        // True where a negative size mirrors the solid. These shapes keep their facet order in
        // that case, so the facets end up facing inward and the signed volume is negative.
        bool insideOut;
    };
    const Case cases[] = {
        {"default pyramid", [] { return std::make_unique<Pyramid>(); }, false},
        {"placed pyramid",
         [] {
             auto p = MakePyramid(Vector(2, 3, 4));
             p->position = Vector(-4, 2, 9);
             p->orientation = Vector(30, -60, 120);
             return p;
         },
         false},
        {"pyramid of negative length", [] { return MakePyramid(Vector(-7, 10, 15)); }, true},
        {"pyramid of negative height", [] { return MakePyramid(Vector(7, 10, -15)); }, true},
        {"default tapered box", [] { return std::make_unique<TapBox>(); }, false},
        {"tapered box with a smaller back", [] { return MakeTapBox(Vector(7, 10, 15), Vector(2, 3, 0)); }, false},
        {"tapered box with a back of 0 by 0", [] { return MakeTapBox(Vector(7, 10, 15), Vector(0, 0, 0)); }, false},
        {"tapered box of negative height", [] { return MakeTapBox(Vector(7, 10, -15), Vector(8, 12, 0)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Blob> shape = c.make();
        ASSERT_TRUE(shape->Regenerate());
        if (c.insideOut) {
            EXPECT_LT(SignedVolume(*shape), 0.0);
        } else {
            ExpectClosedOutward(*shape);
        }
    }
    // The volume is the solid's own.
    Pyramid p;
    p.Regenerate();
    // A third of base times height: 7 * 10 * 15 / 3 = 350.
    EXPECT_NEAR(SignedVolume(p), 7 * 10 * 15 / 3.0, 1e-3);
}

TEST(PyramidAndTapBox, ScaleMultipliesTheSizesAndPosition) {
    Pyramid p;
    p.position = Vector(1, 2, 3);
    p.Scale(2);
    ExpectNear(p.size, 14, 20, 30, 0);
    ExpectNear(p.position, 2, 4, 6, 0);
    ExpectNear(p.vertices[4].position, 2, 4, 36);  // the apex, rebuilt and placed

    TapBox t;
    t.backFace.z = 2;  // carried along, though never used
    t.Scale(0.5f);
    ExpectNear(t.frontFace, 3.5f, 5, 7.5f, 0);
    ExpectNear(t.backFace, 4, 6, 1, 0);
    // x is (3.5 - 4) / 2 = -0.25 and y is (5 + 6) / 2 = 5.5. The height 7.5 is the front's z; the
    // back's z of 1 has no part in it.
    ExpectNear(t.vertices[0].position, -0.25f, 5.5f, 7.5f);
}

TEST(PyramidAndTapBox, FacetingLeavesTheMeshAsItIs) {
    // Neither shape has a facet count: nothing changes and nothing is rebuilt,
    // so a parameter changed since the last rebuild does not show yet.
    Pyramid p;
    p.Regenerate();
    // A rebuild would now bring the apex down to z 1, so finding it at 15 below shows that none
    // took place.
    p.size = Vector(1, 1, 1);
    TapBox t;
    t.Regenerate();
    t.backFace = Vector(1, 1, 0);
    for (float factor : {3.0f, 0.0f, -1.0f}) {
        SCOPED_TRACE(factor);
        p.ScaleFacets(factor);
        ExpectNear(p.vertices[4].position, 0, 0, 15, 0);
        t.ScaleFacets(factor);
        ExpectNear(t.vertices[0].position, -0.5f, 11, 15, 0);
    }
    ExpectNear(t.backFace, 1, 1, 0, 0);
}

TEST(PyramidAndTapBox, Description) {
    Pyramid p;
    Dress(p);
    EXPECT_EQ(DescriptionOf(p), kDressedDescription + "Pyramid::\n   Vector::   7.000000   10.000000   15.000000\n");
    TapBox t;
    Dress(t);
    // The text gives the back's x and y and then the whole front vector, so the 3 set here does
    // not appear in it.
    t.backFace = Vector(8.5f, -12, 3);
    EXPECT_EQ(DescriptionOf(t), kDressedDescription +
                                  "TapBox::  8.500000 -12.000000  back x, y\n"
                                  "   Vector::   7.000000   10.000000   15.000000\n");
}

TEST(PyramidAndTapBox, Records) {
    auto pyramid = MakePyramid(Vector(1.5f, -2.5f, 4));
    const Bytes pyramidOwn = Bytes().U8(0).Vec(1.5f, -2.5f, 4);
    ExpectRecord(*pyramid, "Pyramid", 2, pyramidOwn);
    // The back face's z is not stored.
    auto tapBox = MakeTapBox(Vector(3, 4, 5), Vector(1.25f, 2, 9));
    const Bytes tapBoxOwn = Bytes().U8(0).F32(1.25f).F32(2).Vec(3, 4, 5);
    ExpectRecord(*tapBox, "TapBox", 0, tapBoxOwn);

    // Every version byte is read alike; a loaded back face has z 0.
    for (std::uint8_t version : {0, 1, 7, 255}) {
        SCOPED_TRACE(static_cast<int>(version));
        Bytes own = pyramidOwn;
        own.b[0] = version;
        std::unique_ptr<Blob> p = Loaded("Pyramid", own);
        ExpectNear(dynamic_cast<Pyramid&>(*p).size, 1.5f, -2.5f, 4, 0);
        EXPECT_EQ(p->vertices.size(), 5u);
        own = tapBoxOwn;
        own.b[0] = version;
        std::unique_ptr<Blob> t = Loaded("TapBox", own);
        ExpectNear(dynamic_cast<TapBox&>(*t).backFace, 1.25f, 2, 0, 0);
        ExpectNear(dynamic_cast<TapBox&>(*t).frontFace, 3, 4, 5, 0);
        EXPECT_EQ(t->vertices.size(), 8u);
        // Whatever version byte was read, the shape is stored with version 0 again.
        EXPECT_EQ(Stored(*t), DressedBlobPart().Raw(tapBoxOwn.b).b);
    }

    // The offsets are those of the floats after the version byte. In the TapBox record the back's
    // x and y, at 1 and 5, come before the front's three values.
    ExpectDamagedRecordsFail("Pyramid", pyramidOwn, {1, 5, 9});
    ExpectDamagedRecordsFail("TapBox", tapBoxOwn, {1, 5, 9, 13, 17});
}

TEST(PyramidAndTapBox, Reproduce) {
    auto p = MakePyramid(Vector(4, 5, 6));
    ExpectReproduction(*p);
    auto t = MakeTapBox(Vector(4, 5, 6), Vector(1, 2, 3));
    ExpectReproduction(*t);
    std::vector<std::unique_ptr<Blob>> objects;
    t->Reproduce(objects);
    // A copy keeps the back's z of 3, whereas a trip through the record would bring it back as 0.
    ExpectNear(dynamic_cast<TapBox&>(*objects[0]).backFace, 1, 2, 3, 0);
}

TEST(PyramidAndTapBox, CatalogueRows) {
    const CatalogueRow rows[] = {
        {"Pyramid", "", "Pyramid...", "Pyramid", "Pyramid Position", 2, 0},
        {"TapBox", "Boxes", "Tapered Box...", "Tapered Box", "TapBox Position", 0, 0},
    };
    for (const CatalogueRow& row : rows) ExpectCatalogueRow(row);
}

}  // namespace
