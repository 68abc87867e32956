// The run of the user mesh's text importers, shared by their fuzz targets:
// the input as a file, imported into a mesh that holds one triangle. Checks
// what an import promises: at most one message, none on success, every facet
// and edge naming a vertex of the mesh, a mesh within its 16-bit indices,
// and (for an importer that adds) a failed import leaving the mesh as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/Vector.h"
#include "shapes/Custom.h"

namespace fuzz {

inline void RequireWholeMesh(const Custom& mesh) {
    Require(mesh.vertices.size() <= 65535);
    for (const auto& facet : mesh.facets)
        for (std::uint16_t v : facet) Require(v < mesh.vertices.size());
    for (std::uint32_t e : mesh.edges)
        Require((e & 0xFFFFu) < mesh.vertices.size() && (e >> 16) < mesh.vertices.size());
}

enum class OnFailure { EmptiesOrKeeps, Keeps };

inline void FuzzMeshImport(bool (*import)(Custom&, const std::string&), const std::uint8_t* data, std::size_t size,
                           OnFailure onFailure) {
    const std::string& path = FileInput(data, size);
    Custom mesh;
    std::vector<std::unique_ptr<Vector>> triangle;
    for (const Vector& p : {Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)})
        triangle.push_back(std::make_unique<Vector>(p));
    mesh.AddPolygon(triangle);
    const std::size_t vertices = mesh.vertices.size();
    const std::size_t facets = mesh.facets.size();
    const bool imported = import(mesh, path);
    Require(Host().boxes <= 1);
    Require(!imported || Host().boxes == 0);
    RequireWholeMesh(mesh);
    if (!imported && onFailure == OnFailure::Keeps)
        Require(mesh.vertices.size() == vertices && mesh.facets.size() == facets);
    if (imported) mesh.Regenerate();
}

}  // namespace fuzz
