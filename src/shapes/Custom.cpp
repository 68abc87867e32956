/*
 * Keeps a mesh whose shape is stored data: point i is the source of vertex i, and edges and facets
 * refer to vertices by index. AddPoint extends both lists together, and AddPolygon builds on it.
 * Regenerate copies the points back over the vertices before Place. Loading and Reproduce both
 * rebuild the vertices from the points before calling DropDanglingIndices, which judges indices
 * against the current vertex count.
 */
#include "shapes/Custom.h"

#include <cmath>
#include <utility>

#include "foundation/CWordArray.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Custom, "Custom", 0)

Custom::~Custom() { ClearPoints(); }

int Custom::AddPoint(const Vector& point) {
    // The vertex is refused before the mesh would overflow, so the point
    // list and the vertices never fall out of step.
    if (vertices.size() >= kMaxShapeVertices) return -1;
    const int index = AddVertex(point);
    if (index < 0) return -1;
    points.push_back(point);
    return index;
}

bool Custom::AddPolygon(const std::vector<std::unique_ptr<Vector>>& polygon) {
    if (polygon.empty()) return true;
    // The whole polygon is measured before its first point goes in, so the limit cannot cut it off
    // halfway. With room for 65535 vertices, a triangle still fits a mesh of 65532 but is refused
    // at 65533.
    if (vertices.size() + polygon.size() > kMaxShapeVertices) return false;
    std::vector<std::uint16_t> facet;
    facet.reserve(polygon.size());
    for (const std::unique_ptr<Vector>& p : polygon)
        facet.push_back(static_cast<std::uint16_t>(AddPoint(*p)));
    AddFacet(facet);
    // Around the polygon in the given order (the facet may start elsewhere).
    for (std::size_t k = 0; k < facet.size(); ++k) AddEdge(facet[k], facet[(k + 1) % facet.size()]);
    return true;
}

void Custom::ClearPoints() {
    ClearGeometry();
    points.clear();
}

std::size_t Custom::DropDanglingIndices() {
    const std::size_t n = vertices.size();
    const auto missing = [n](std::uint32_t index) { return index >= n; };
    std::size_t dropped = 0;

    std::vector<std::uint32_t> keptEdges;
    keptEdges.reserve(edges.size());
    for (std::uint32_t e : edges) {
        // An edge packs two vertex indices into one word, low half and high half: 0x00050002 joins
        // vertices 2 and 5.
        if (missing(e & 0xFFFFu) || missing(e >> 16))
            ++dropped;
        else
            keptEdges.push_back(e);
    }
    edges = std::move(keptEdges);

    std::vector<std::vector<std::uint16_t>> keptFacets;
    std::vector<Vector> keptNormals;
    keptFacets.reserve(facets.size());
    for (std::size_t i = 0; i < facets.size(); ++i) {
        bool bad = false;
        for (std::uint16_t index : facets[i]) bad = bad || missing(index);
        if (bad) {
            ++dropped;
            continue;
        }
        keptFacets.push_back(std::move(facets[i]));
        if (i < facetNormals.size()) keptNormals.push_back(facetNormals[i]);
        // Flags are compacted in place, which works because the slot written is never ahead of the
        // slot read. If facet 1 of 0, 1, 2 is dropped, the flag of facet 2 moves to slot 1 and the
        // resize below cuts the leftover.
        if (i < smoothFlags.size()) smoothFlags[keptFacets.size() - 1] = smoothFlags[i];
    }
    if (smoothFlags.size() > keptFacets.size()) smoothFlags.resize(keptFacets.size());
    facets = std::move(keptFacets);
    facetNormals = std::move(keptNormals);
    return dropped;
}

void Custom::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    if (ar.IsStoring()) {
        ar.ObjectValueList(points);
        ar.WriteDWordArray(edges);
        ar.WriteCount(facets.size());
        for (const std::vector<std::uint16_t>& facet : facets) {
            CWordArray record;
            record.words = facet;
            ar.WriteObject(&record);
        }
        return;
    }

    // The record holds the whole mesh: nothing of an earlier one stays.
    ClearPoints();
    ar.ObjectValueList(points);
    edges = ar.ReadDWordArray();
    // The facet records go straight into the facet list, one record object
    // serving them all.
    const std::size_t facetCount = ar.ReadCount();
    // Tested before the reserve, so a damaged count cannot demand a huge allocation: with 100
    // bytes left, a count of 51 already fails.
    if (facetCount > ar.Remaining() / 2) throw platform::ArchiveError("object list count exceeds the data present");
    facets.reserve(facetCount);
    CWordArray record;
    for (std::size_t i = 0; i < facetCount; ++i) {
        ar.ReadObjectInto(record);
        facets.push_back(std::move(record.words));
        // A moved-from vector has no guaranteed content, so it is reset before the next record is
        // read into it.
        record.words = {};
    }

    for (const Vector& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            throw platform::ArchiveError("a Custom record holds a point that is not finite");
    FinishLoadingShape(*this, {});
    // Must follow the rebuilding of the vertices: against an empty vertex list every edge and
    // facet would count as dangling.
    DropDanglingIndices();
}

int Custom::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Custom>();
    copy->points = points;
    copy->edges = edges;
    copy->Regenerate();  // creates the copy's vertices
    for (const std::vector<std::uint16_t>& facet : facets) copy->AddFacet(facet);
    // Vertices beyond the points (a trail) are not copied: what names them
    // would name nothing in the copy.
    copy->DropDanglingIndices();
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Custom::Regenerate() {
    if (RefuseOversizeMesh(*this, points.size())) return false;
    vertices.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Only missing vertices are created; existing ones are reused and just get their position
        // reset to the source point.
        if (i >= vertices.size()) AddVertex(points[i]);
        vertices[i].position = points[i];
    }
    return Place();
}

void Custom::Scale(float factor) {
    Blob::Scale(factor);
    Regenerate();
}

void Custom::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Custom::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    std::fputs("Custom::  \n", stream);
}
