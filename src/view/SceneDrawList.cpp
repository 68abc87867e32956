/*
 * Flattens a document into light records, one item per visible object, and plain float arrays of
 * corners. Build drives the rest: it settles the colours first because ObjectMaterial needs the
 * contrast colour for the selected object, then fills the lights, then walks the objects and asks
 * the static helpers for kind, smoothing, material and corners. An item points at its corners by
 * first and count, so items and arrays belong together and must come from the same Build. The
 * append helpers touch nothing but the array they are given, so they can also gather a single
 * object on its own.
 */
#include "view/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include "document/CKovDoc.h"
#include "scene/Blob.h"
#include "scene/Light.h"
#include "scene/Material.h"

namespace {

constexpr float kMaxExponent = 128.0f;
constexpr float kMaxSpotCutoff = 90.0f;
constexpr float kNoSpot = 180.0f;

// Writes at out and moves the caller's pointer on by three; there is no bounds check, so the array
// must already have been grown.
void Put3(float*& out, const Vector& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out += 3;
}

}  // namespace

void SceneDrawList::Colours(bool whiteBackground, float clear[4], float contrast[4]) {
    const float back = whiteBackground ? 1.0f : 0.0f;
    for (int i = 0; i < 3; ++i) {
        clear[i] = back;
        contrast[i] = 1.0f - back;
    }
    clear[3] = contrast[3] = 1.0f;
}

float SceneDrawList::ClampShininess(float s) {
    // std::clamp hands a NaN back unchanged, since every comparison with it is false, so it is
    // caught first.
    if (std::isnan(s)) return 0.0f;
    return std::clamp(s, 0.0f, kMaxExponent);
}

float SceneDrawList::ClampSpotExponent(float e) { return ClampShininess(e); }

float SceneDrawList::ClampSpotCutoff(float c) {
    // Values between the two limits fall back to 90 and anything from 180 up means no spot: 120
    // gives 90, 200 gives 180, -5 gives 0.
    if (std::isnan(c) || c >= kNoSpot) return kNoSpot;
    return std::clamp(c, 0.0f, kMaxSpotCutoff);
}

SceneDrawList::LightTerms SceneDrawList::LightToGL(const Light& light) {
    LightTerms t;
    t.on = light.on != 0;
    light.ToGL(t.ambient, t.diffuse, t.specular);
    t.position[0] = light.position.x;
    t.position[1] = light.position.y;
    t.position[2] = light.position.z;
    t.position[3] = 0.0f;
    t.spotDirection[0] = light.spotDirection.x;
    t.spotDirection[1] = light.spotDirection.y;
    t.spotDirection[2] = light.spotDirection.z;
    t.spotExponent = ClampSpotExponent(light.spotExponent);
    t.spotCutoff = ClampSpotCutoff(light.spotCutoff);
    t.constantAttenuation = light.constantAttenuation;
    t.linearAttenuation = light.linearAttenuation;
    t.quadraticAttenuation = light.quadraticAttenuation;
    return t;
}

SceneDrawList::MaterialTerms SceneDrawList::ObjectMaterial(const CKovDoc& doc, int k, const float contrast[4]) {
    // Stands in when an object's material index lies past the document's list, so the object still
    // gets terms. The object index k itself is not checked.
    static const Material fallback;
    const Blob& object = *doc.objects[static_cast<std::size_t>(k)];
    const Material& material =
        object.material < doc.materials.size() ? *doc.materials[object.material] : fallback;
    MaterialTerms t;
    material.ToGL(t.ambientDiffuse, t.specular, t.shininess, t.emission);
    const float f = doc.colourIntensity;
    for (int i = 0; i < 4; ++i) {
        // The fourth component is scaled along with the colour, so a factor of 0.5 turns an alpha
        // of 1 into 0.5.
        t.ambientDiffuse[i] *= f;
        t.specular[i] *= f;
        t.emission[i] *= f;
    }
    // Clamped after scaling, because the factor can push a valid value out of range: 100 at a
    // factor of 1.5 would be 150 and becomes 128.
    t.shininess = ClampShininess(t.shininess * f);
    // Done after the scaling so that the contrast colour keeps its full strength; specular and
    // emission remain the object's own.
    if (k == doc.selectedObject) std::copy(contrast, contrast + 4, t.ambientDiffuse);
    return t;
}

SceneDrawList::Kind SceneDrawList::KindOf(const Blob& object, int renderMode) {
    // An object without the solid flag is drawn as edges in every mode.
    return renderMode != kWireframe && (object.flags & Blob::kSolid) != 0 ? Kind::Facets : Kind::Edges;
}

bool SceneDrawList::IsUserMesh(const Blob& object) { return object.GetRuntimeClass().name == "Custom"; }

bool SceneDrawList::SmoothCapable(const Blob& object, int renderMode, bool picking) {
    // The size test is what lets AppendFacets index smoothFlags by facet without a check of its
    // own.
    return renderMode == kAdvancedShading && !picking && object.smoothFlags.size() >= object.facets.size();
}

std::size_t SceneDrawList::AppendFacets(const Blob& object, bool smooth, CornerArray& out) {
    const std::size_t vertexCount = object.vertices.size();
    // An upper bound: a facet of n corners gives n - 2 triangles, so a quad needs 6 corners, or 36
    // floats.
    std::size_t bound = 0;
    for (const auto& facet : object.facets)
        if (facet.size() >= 3) bound += 3 * (facet.size() - 2);
    const std::size_t start = out.size();
    out.resize(start + bound * 6);
    // Taken after the resize, which may move the storage.
    float* p = out.data() + start;
    const Vector zero;

    for (std::size_t i = 0; i < object.facets.size(); ++i) {
        const std::vector<std::uint16_t>& facet = object.facets[i];
        if (facet.size() < 3) continue;
        // All indices are checked before the first corner is written, so a bad facet cannot leave
        // part of its fan behind.
        bool complete = true;
        for (std::uint16_t v : facet)
            if (v >= vertexCount) {
                complete = false;
                break;
            }
        if (!complete) continue;
        const Vector& facetNormal = i < object.facetNormals.size() ? object.facetNormals[i] : zero;
        // Reads smoothFlags unchecked: pass smooth as true only when SmoothCapable said so.
        const bool perVertex = smooth && object.smoothFlags[i] != 0;
        auto corner = [&](std::uint16_t v) {
            const Bpoint& point = object.vertices[v];
            Put3(p, perVertex && point.worldNormal ? *point.worldNormal : facetNormal);
            Put3(p, point.worldPosition);
        };
        // Fans out from the first corner: five corners give (0,1,2), (0,2,3) and (0,3,4).
        for (std::size_t j = 1; j + 1 < facet.size(); ++j) {
            corner(facet[0]);
            corner(facet[j]);
            corner(facet[j + 1]);
        }
    }
    const std::size_t written = static_cast<std::size_t>(p - (out.data() + start));
    // Cuts off the room reserved for skipped facets; those floats were never set.
    out.resize(start + written);
    return written / 6;
}

std::size_t SceneDrawList::AppendEdges(const Blob& object, CornerArray& out) {
    const std::size_t vertexCount = object.vertices.size();
    const std::size_t start = out.size();
    out.resize(start + object.edges.size() * 6);
    float* p = out.data() + start;
    for (std::uint32_t edge : object.edges) {
        // An edge packs two vertex indices, the first in the low 16 bits: 0x00050002 joins
        // vertices 2 and 5.
        const std::uint32_t a = edge & 0xFFFFu;
        const std::uint32_t b = edge >> 16;
        if (a >= vertexCount || b >= vertexCount) continue;
        Put3(p, object.vertices[a].worldPosition);
        Put3(p, object.vertices[b].worldPosition);
    }
    const std::size_t written = static_cast<std::size_t>(p - (out.data() + start));
    out.resize(start + written);
    return written / 3;
}

void SceneDrawList::Build(const CKovDoc& doc, int renderMode, bool picking, bool gatherGeometry) {
    Colours(doc.preferences.whiteBackground != 0, clearColour, contrastColour);
    for (int i = 0; i < kLightCount; ++i) lights[static_cast<std::size_t>(i)] = LightToGL(doc.lights[static_cast<std::size_t>(i)]);
    items.clear();
    triangles.clear();
    lines.clear();
    interferenceLines.clear();

    for (std::size_t k = 0; k < doc.objects.size(); ++k) {
        const Blob& object = *doc.objects[k];
        // Hidden objects get no item, so positions in items and in the document's list can differ;
        // item.object holds the latter.
        if ((object.flags & Blob::kVisible) == 0) continue;
        Item item;
        item.object = static_cast<int>(k);
        item.kind = KindOf(object, renderMode);
        item.userMesh = IsUserMesh(object);
        item.smooth = SmoothCapable(object, renderMode, picking);
        item.material = ObjectMaterial(doc, item.object, contrastColour);
        item.first = item.count = 0;
        if (gatherGeometry && item.kind == Kind::Facets) {
            // Read before the append, while the size still marks where this object starts: 72
            // floats already stored make first 12.
            item.first = triangles.size() / 6;
            item.count = AppendFacets(object, item.smooth, triangles);
        } else if (gatherGeometry) {
            item.first = lines.size() / 3;
            item.count = AppendEdges(object, lines);
        }
        items.push_back(item);
    }

    const std::vector<Vector>& segments = doc.interferenceLines;
    if (segments.size() > 1) {
        // Steps by pairs, so an odd last point is dropped: five points give two segments.
        for (std::size_t i = 0; i + 1 < segments.size(); i += 2) {
            for (const Vector* v : {&segments[i], &segments[i + 1]}) {
                interferenceLines.push_back(v->x);
                interferenceLines.push_back(v->y);
                interferenceLines.push_back(v->z);
            }
        }
    }
}
