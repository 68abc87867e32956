// One frame of a model view as OpenGL is to draw it, read afresh from the
// document: clear and contrast colours, the eight lights, and for every
// shown object its material terms and its lit facets (one normal per facet,
// or per vertex where smooth shading applies) or its edges. Polygons become
// triangle fans; a facet or edge that names a missing vertex is left out.
// The arrays keep their storage from frame to frame, nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class Blob;
class CKovDoc;
class Light;

// An allocator whose resize leaves new floats unset: the arrays are written
// in full right after they grow, so zeroing them first would only cost time.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    UnsetAllocator() noexcept = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using CornerArray = std::vector<float, UnsetAllocator<float>>;

class SceneDrawList {
public:
    static constexpr int kLightCount = 8;
    // Render modes: 0 and 1 draw as 3; 2 edges only; 3 flat facets; 4 smooth
    // facets where marked.
    static constexpr int kWireframe = 2;
    static constexpr int kAdvancedShading = 4;

    enum class Kind { Facets, Edges };

    struct MaterialTerms {
        float ambientDiffuse[4];
        float specular[4];
        float emission[4];
        float shininess;
    };

    struct LightTerms {
        bool on = false;
        float ambient[4];
        float diffuse[4];
        float specular[4];
        float position[4];  // w = 0: every light is directional
        float spotDirection[3];
        float spotExponent;
        float spotCutoff;
        float constantAttenuation, linearAttenuation, quadraticAttenuation;
    };

    struct Item {
        int object;  // index in the document's object list
        Kind kind;
        bool userMesh;  // drawn without culling and lit on both sides
        bool smooth;    // facets may take their vertices' normals (SmoothCapable)
        MaterialTerms material;
        std::size_t first;  // first corner in triangles (Facets) or lines (Edges)
        std::size_t count;  // corners
    };

    float clearColour[4];
    float contrastColour[4];
    std::array<LightTerms, kLightCount> lights;
    std::vector<Item> items;
    // Per corner: normal x, y, z, then position x, y, z (world).
    CornerArray triangles;
    // Per corner: position x, y, z (world); two corners a line.
    CornerArray lines;
    // The interference segments, two corners each.
    CornerArray interferenceLines;

    // Reads the frame of doc drawn in renderMode; picking draws flat. Without
    // gatherGeometry the items name their objects but the corner arrays stay
    // empty (first and count 0): the caller keeps each object's corners itself.
    void Build(const CKovDoc& doc, int renderMode, bool picking, bool gatherGeometry = true);

    // White on black, or black on white.
    static void Colours(bool whiteBackground, float clear[4], float contrast[4]);
    // The light's terms, with the spot exponent and cut-off in OpenGL's ranges.
    static LightTerms LightToGL(const Light& light);
    // Object k's terms: its material scaled by the colour intensity factor,
    // shininess clamped to OpenGL's range; the selected object takes the
    // contrast colour for ambient and diffuse.
    static MaterialTerms ObjectMaterial(const CKovDoc& doc, int k, const float contrast[4]);
    static Kind KindOf(const Blob& object, int renderMode);
    static bool IsUserMesh(const Blob& object);
    // Whether facet drawing of the object in this mode may use vertex normals.
    static bool SmoothCapable(const Blob& object, int renderMode, bool picking);

    // OpenGL's ranges: shininess and spot exponent 0..128, cut-off 0..90 or 180.
    static float ClampShininess(float s);
    static float ClampSpotExponent(float e);
    static float ClampSpotCutoff(float c);

    // Appends the object's facets as triangle corners; smooth facets take their
    // vertices' normals when smooth is set (a vertex without one takes the
    // facet's). Returns the corners appended.
    static std::size_t AppendFacets(const Blob& object, bool smooth, CornerArray& out);
    // Appends the object's edges as line corners; returns the corners appended.
    static std::size_t AppendEdges(const Blob& object, CornerArray& out);
};
