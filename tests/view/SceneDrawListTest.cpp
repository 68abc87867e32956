/*
 * Checks how a document becomes flat arrays of corners for OpenGL. Build walks the objects, picks
 * facets or edges for each visible one and records where its corners start and how many there are;
 * AppendFacets and AppendEdges do the filling and are also tested alone on small hand-made meshes.
 * Colours, materials and lights are turned into OpenGL terms by separate functions, which also
 * keep values inside the ranges OpenGL accepts.
 */
#include "view/SceneDrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ViewTestModel.h"
#include "scene/Light.h"
#include "scene/Material.h"

namespace {

// A hand-built mesh under a class name of choice.
class TestMesh : public Blob {
public:
    explicit TestMesh(const char* className) { info_.name = className; }
    const platform::ClassInfo& GetRuntimeClass() const override { return info_; }

private:
    // GetRuntimeClass returns a reference, so the info has to live as long as the mesh does.
    platform::ClassInfo info_;
};

// A square of four vertices (0..3) in z = 0 and one triangle facet, with
// world data as given (no placement needed).
std::unique_ptr<TestMesh> Square(const char* className = "TestMesh") {
    auto mesh = std::make_unique<TestMesh>(className);
    const Vector corners[4] = {Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0)};
    for (const Vector& c : corners) {
        mesh->vertices.emplace_back(c);
        // Drawing reads world positions, and nothing places this mesh, so they are filled in by
        // hand.
        mesh->vertices.back().worldPosition = c;
    }
    return mesh;
}

// A facet corner takes six floats, the normal first and then the position: corner 2 has its normal
// at 12 to 14 and its position at 15 to 17.
Vector CornerNormal(const CornerArray& a, std::size_t corner) {
    return Vector(a[corner * 6], a[corner * 6 + 1], a[corner * 6 + 2]);
}
Vector CornerPosition(const CornerArray& a, std::size_t corner) {
    return Vector(a[corner * 6 + 3], a[corner * 6 + 4], a[corner * 6 + 5]);
}

}  // namespace

TEST(SceneDrawList, ColoursFollowTheBackgroundFlag) {
    float clear[4], contrast[4];
    // Without the flag the background is black and the contrast white; with it the two swap, while
    // alpha stays 1.
    SceneDrawList::Colours(false, clear, contrast);
    EXPECT_EQ(clear[0], 0.0f);
    EXPECT_EQ(contrast[0], 1.0f);
    EXPECT_EQ(contrast[3], 1.0f);
    SceneDrawList::Colours(true, clear, contrast);
    EXPECT_EQ(clear[1], 1.0f);
    EXPECT_EQ(contrast[1], 0.0f);
    EXPECT_EQ(clear[3], 1.0f);
}

TEST(SceneDrawList, GlParametersAreClampedToOpenGLsRanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Shininess and spot exponent share a column because OpenGL limits both to 0..128. A cutoff
    // may be 0..90 or exactly 180, so 120 falls back to 90 but 255 becomes 180. NaN would pass
    // through ordinary comparisons and needs a defined result: 0 for the first two, 180 for the
    // cutoff.
    const struct {
        float in, shininess, cutoff;
    } cases[] = {{50, 50, 50},  {255, 128, 180}, {-3, 0, 0},   {90, 90, 90},
                 {120, 120, 90}, {180, 128, 180}, {nan, 0, 180}};
    for (const auto& tc : cases) {
        EXPECT_EQ(SceneDrawList::ClampShininess(tc.in), tc.shininess) << tc.in;
        EXPECT_EQ(SceneDrawList::ClampSpotExponent(tc.in), tc.shininess) << tc.in;
        EXPECT_EQ(SceneDrawList::ClampSpotCutoff(tc.in), tc.cutoff) << tc.in;
    }
    Light light;
    light.on = 1;
    light.position = Vector(1, 2, 3);
    light.spotExponent = 500;
    light.spotCutoff = 135;
    // The same limits must hold when a whole light is converted: 500 becomes 128, and 135 lies
    // between 90 and 180 and becomes 90.
    const SceneDrawList::LightTerms t = SceneDrawList::LightToGL(light);
    EXPECT_TRUE(t.on);
    EXPECT_EQ(t.position[2], 3.0f);
    EXPECT_EQ(t.position[3], 0.0f);  // directional
    EXPECT_EQ(t.spotExponent, 128.0f);
    EXPECT_EQ(t.spotCutoff, 90.0f);
}

TEST(SceneDrawList, MaterialIsScaledByIntensityAndTheSelectionTakesTheContrast) {
    auto doc = NewTestDocument();
    Material& m = *doc->materials[1];
    // Colours are packed with red in the lowest byte, so element 0 comes from 0x99 and element 2
    // from 0x33.
    m.colour = 0x00336699;  // red 0x99
    m.colourAlpha = 200;
    m.specular = 0x00FFFFFF;
    m.emission = 0x00000080;
    m.shininess = 255;
    const int k = AddTestBox(*doc, Vector(), Vector(1, 1, 1), 1);
    const float contrast[4] = {1, 1, 1, 1};

    doc->colourIntensity = 0.5f;
    SceneDrawList::MaterialTerms t = SceneDrawList::ObjectMaterial(*doc, k, contrast);
    EXPECT_FLOAT_EQ(t.ambientDiffuse[0], 0x99 / 255.0f * 0.5f);
    EXPECT_FLOAT_EQ(t.ambientDiffuse[2], 0x33 / 255.0f * 0.5f);
    // Alpha is scaled by the intensity along with the colour channels.
    EXPECT_FLOAT_EQ(t.ambientDiffuse[3], 200 / 255.0f * 0.5f);
    EXPECT_FLOAT_EQ(t.specular[1], 0.5f);
    EXPECT_FLOAT_EQ(t.emission[0], 0x80 / 255.0f * 0.5f);
    // The intensity is applied before the limit: 255 * 0.5 = 127.5 already fits. Clamping to 128
    // first would give 64.
    EXPECT_FLOAT_EQ(t.shininess, 127.5f);

    doc->colourIntensity = 1.0f;
    t = SceneDrawList::ObjectMaterial(*doc, k, contrast);
    EXPECT_FLOAT_EQ(t.shininess, 128.0f);  // 255 is beyond OpenGL's range

    doc->selectedObject = k;
    doc->colourIntensity = 0.5f;
    t = SceneDrawList::ObjectMaterial(*doc, k, contrast);
    // The contrast replaces all four values, alpha included, and is not dimmed although the
    // intensity is 0.5.
    for (float c : t.ambientDiffuse) EXPECT_EQ(c, 1.0f);
    EXPECT_FLOAT_EQ(t.specular[0], 0.5f);  // the other terms stay

    // Lights are not scaled.
    doc->lights[0].diffuse = 0x00FFFFFF;
    // The intensity is still 0.5 here, so a diffuse value of 1.0 shows that it was not applied to
    // the light.
    SceneDrawList list;
    list.Build(*doc, 4, false);
    EXPECT_EQ(list.lights[0].diffuse[0], 1.0f);
}

TEST(SceneDrawList, KindFollowsModeAndSolidFlagAndHiddenObjectsAreLeftOut) {
    auto doc = NewTestDocument();
    const int solid = AddTestBox(*doc, Vector(), Vector(1, 1, 1));
    const int wire = AddTestBox(*doc, Vector(), Vector(1, 1, 1));
    const int hidden = AddTestBox(*doc, Vector(), Vector(1, 1, 1));
    // Test boxes start out solid, so one toggle turns this one into a wire object.
    doc->objects[wire]->ToggleSolid();
    // Only the visible bit is cleared; the cast is there because ~ promotes its operand to int.
    doc->objects[hidden]->flags &= static_cast<std::uint8_t>(~Blob::kVisible);
    using Kind = SceneDrawList::Kind;
    const struct {
        int mode;
        Kind solidKind;
    } cases[] = {{0, Kind::Facets}, {1, Kind::Facets}, {2, Kind::Edges}, {3, Kind::Facets}, {4, Kind::Facets}};
    for (const auto& tc : cases) {
        SceneDrawList list;
        list.Build(*doc, tc.mode, false);
        // Three objects give two items in object order; the hidden one leaves no empty item
        // behind.
        ASSERT_EQ(list.items.size(), 2u) << tc.mode;
        EXPECT_EQ(list.items[0].object, solid);
        EXPECT_EQ(list.items[0].kind, tc.solidKind) << tc.mode;
        EXPECT_EQ(list.items[1].object, wire);
        EXPECT_EQ(list.items[1].kind, Kind::Edges) << tc.mode;
        // Counts are in corners, not primitives: twelve edges of two ends make 24, and six quads
        // of two triangles make 6 * 2 * 3 = 36.
        EXPECT_EQ(list.items[1].count, 24u);  // twelve edges
        // Six quads of two triangles, or twelve edges.
        EXPECT_EQ(list.items[0].count, tc.solidKind == Kind::Facets ? 36u : 24u) << tc.mode;
    }
}

TEST(SceneDrawList, ModesZeroOneAndThreeDrawTheSameFrame) {
    auto doc = NewTestDocument();
    AddTestBox(*doc, Vector(), Vector(2, 3, 4));
    auto cylinder = std::make_unique<Cylinder>();
    cylinder->facetCount = 12;
    cylinder->Regenerate();
    doc->objects.push_back(std::move(cylinder));
    // The cylinder was pushed straight onto the list, so the objects are placed before their world
    // data is drawn.
    doc->PlaceObjects();
    SceneDrawList three;
    three.Build(*doc, 3, false);
    for (int mode : {0, 1}) {
        SceneDrawList other;
        other.Build(*doc, mode, false);
        // The arrays are compared float for float, so the order of the corners has to match as
        // well.
        EXPECT_EQ(other.triangles, three.triangles) << mode;
        EXPECT_EQ(other.lines, three.lines) << mode;
    }
}

TEST(SceneDrawList, SmoothFacetsTakeVertexNormalsOnlyInModeFourWithFullFlags) {
    auto mesh = Square();
    mesh->AppendFacet({0, 1, 2});
    mesh->facetNormals.push_back(Vector(0, 0, 1));
    mesh->smoothFlags = {1};
    // The world normal is written through a pointer after SetNormal has run, because no placement
    // computes it here.
    mesh->vertices[0].SetNormal(Vector(1, 0, 0));
    *mesh->vertices[0].worldNormal = Vector(1, 0, 0);
    mesh->vertices[1].SetNormal(Vector(0, 1, 0));
    *mesh->vertices[1].worldNormal = Vector(0, 1, 0);
    // Vertex 2 has no normal of its own: it takes the facet's.

    EXPECT_TRUE(SceneDrawList::SmoothCapable(*mesh, 4, false));
    EXPECT_FALSE(SceneDrawList::SmoothCapable(*mesh, 3, false));
    EXPECT_FALSE(SceneDrawList::SmoothCapable(*mesh, 4, true));

    CornerArray out;
    // The three corners get normals along x, y and z in turn, so each can be traced to vertex 0,
    // vertex 1 or the facet.
    ASSERT_EQ(SceneDrawList::AppendFacets(*mesh, true, out), 3u);
    EXPECT_EQ(CornerNormal(out, 0).x, 1.0f);
    EXPECT_EQ(CornerNormal(out, 1).y, 1.0f);
    EXPECT_EQ(CornerNormal(out, 2).z, 1.0f);

    out.clear();
    SceneDrawList::AppendFacets(*mesh, false, out);
    // With smoothing off, the facet normal is used even for the vertices that have their own.
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(CornerNormal(out, c).z, 1.0f);

    // A flag array shorter than the facet list is not used.
    mesh->AppendFacet({0, 2, 3});
    mesh->facetNormals.push_back(Vector(0, 0, 1));
    // Two facets now stand against one flag, so the mesh falls back to flat shading and no flag is
    // read past the end.
    EXPECT_FALSE(SceneDrawList::SmoothCapable(*mesh, 4, false));
}

TEST(SceneDrawList, PolygonsBecomeFansAndMissingVerticesAreSkipped) {
    auto mesh = Square();
    mesh->AppendFacet({0, 1, 2, 3});  // a quad: two triangles
    mesh->AppendFacet({0, 1, 9});     // names a missing vertex
    mesh->AppendFacet({0, 1});        // no area
    mesh->facetNormals.assign(3, Vector(0, 0, 1));
    mesh->AddEdge(0, 1);
    // An edge is one number with the first vertex in the low 16 bits and the second above them;
    // vertex 7 does not exist in a square of four.
    mesh->edges.push_back(2u | (7u << 16));  // second end missing
    mesh->AddEdge(3, 2);

    CornerArray facets;
    // All six corners come from the quad; the facet naming vertex 9 and the one with two vertices
    // add nothing.
    ASSERT_EQ(SceneDrawList::AppendFacets(*mesh, false, facets), 6u);
    // The fan keeps the first vertex in every triangle: 0, 1, 2 and then 0, 2, 3.
    const int fan[6] = {0, 1, 2, 0, 2, 3};
    for (std::size_t c = 0; c < 6; ++c) {
        const Vector p = CornerPosition(facets, c);
        const Vector& expected = mesh->vertices[static_cast<std::size_t>(fan[c])].worldPosition;
        EXPECT_EQ(p.x, expected.x) << c;
        EXPECT_EQ(p.y, expected.y) << c;
    }
    CornerArray lines;
    // Two of the three edges survive with two ends each. Line corners are three floats without a
    // normal, so the third corner starts at index 6.
    ASSERT_EQ(SceneDrawList::AppendEdges(*mesh, lines), 4u);
    EXPECT_EQ(lines[6], 0.0f);  // third corner: vertex 3 = (0, 1, 0)
    EXPECT_EQ(lines[7], 1.0f);
    EXPECT_EQ(lines[9], 1.0f);  // fourth corner: vertex 2 = (1, 1, 0)

    // A facet without a world normal of its own is lit with a zero normal.
    mesh->facetNormals.clear();
    facets.clear();
    // A missing normal does not drop the facet: the corner count is the same as before.
    ASSERT_EQ(SceneDrawList::AppendFacets(*mesh, false, facets), 6u);
    EXPECT_EQ(CornerNormal(facets, 0).z, 0.0f);
}

TEST(SceneDrawList, UserMeshesAreMarked) {
    auto doc = NewTestDocument();
    auto custom = Square("Custom");
    custom->AppendFacet({0, 1, 2});
    custom->facetNormals.push_back(Vector(0, 0, 1));
    doc->objects.push_back(std::move(custom));
    AddTestBox(*doc, Vector(), Vector(1, 1, 1));
    SceneDrawList list;
    list.Build(*doc, 4, false);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_TRUE(list.items[0].userMesh);
    EXPECT_FALSE(list.items[1].userMesh);
    // The start is counted in corners within the shared triangle array, so one triangle ahead
    // moves it to 3.
    EXPECT_EQ(list.items[1].first, 3u);  // after the user mesh's triangle
}

TEST(SceneDrawList, InterferenceSegmentsPairThePoints) {
    auto doc = NewTestDocument();
    // Points are taken two at a time and a last one without a partner is dropped: 3 points give
    // one segment, 2 corners and 6 floats.
    const struct {
        int points;
        std::size_t corners;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}};
    for (const auto& tc : cases) {
        doc->interferenceLines.clear();
        for (int i = 0; i < tc.points; ++i) doc->interferenceLines.emplace_back(float(i), 0.0f, 0.0f);
        SceneDrawList list;
        list.Build(*doc, 4, false);
        EXPECT_EQ(list.interferenceLines.size(), tc.corners * 3) << tc.points;
    }
}
