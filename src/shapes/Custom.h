// The user mesh: a shape whose geometry is data, not parameters. It owns an
// ordered list of points in its own frame; point i is the source of vertex i
// of the mesh, and the edges and facets between them are kept as they were
// imported. Rebuilding only moves those vertices to the shape's pose; the
// edges and facets stay, and vertices beyond the points (a tracker's trail)
// are left where they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/Vector.h"
#include "scene/Blob.h"

class Custom : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    // The source of each vertex, in the shape's own frame.
    std::vector<Vector> points;

    Custom() = default;
    // Releases the points, then the mesh goes with the Blob part.
    ~Custom() override;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Appends a copy of the point and a vertex at that position; returns the
    // vertex's index, or -1 (nothing added) when the mesh holds 65535 vertices.
    int AddPoint(const Vector& point);
    // Each point becomes a new point and vertex, then one facet through them
    // in the given order (Blob::AddFacet) and the edges round the polygon,
    // the last joining the final point to the first. The caller keeps the
    // points. Nothing is added for an empty list, nor for a list that no
    // longer fits the mesh (false then).
    bool AddPolygon(const std::vector<std::unique_ptr<Vector>>& polygon);
    // Empties the mesh and the point list.
    void ClearPoints();
    // Removes every edge and facet that names a vertex the mesh does not have,
    // with the facet's world normal; returns how many were removed.
    std::size_t DropDanglingIndices();

    // Blob part, version byte, the points (object records "Vector"), the
    // edges (double-word array), the facets (object records "CWordArray").
    // Loading rebuilds the vertices from the points and drops whatever names
    // a vertex that is not there; a point that is not finite fails the load.
    void Serialize(platform::Archive& ar) override;
    // The copy gets every point, edge and facet as objects of its own.
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Vertex i takes the position of point i (created when missing), then
    // the mesh is placed. More points than a mesh holds leave it empty.
    bool Regenerate() override;
    // Only the position scales: the points, and so the mesh, keep their
    // size. The mesh is then placed again, so it moves with its position.
    // (No facet count: ScaleFacets keeps the base form and does nothing.)
    void Scale(float factor) override;
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
