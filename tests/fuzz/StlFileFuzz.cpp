// Feeds arbitrary bytes to the user mesh's ASCII STL importer (triangles
// added to the mesh) and checks what an import promises: at most one
// message, none on success, every facet and edge naming a vertex of the
// mesh, a mesh within its 16-bit indices, and a failed import leaving the
// mesh as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/Vector.h"
#include "shapes/Custom.h"
#include "shapes/CustomImport.h"

namespace {

using fuzz::Host;
using fuzz::Require;

void RequireWholeMesh(const Custom& mesh) {
    Require(mesh.vertices.size() <= 65535);
    for (const auto& facet : mesh.facets)
        for (std::uint16_t v : facet) Require(v < mesh.vertices.size());
    for (std::uint32_t e : mesh.edges)
        Require((e & 0xFFFFu) < mesh.vertices.size() && (e >> 16) < mesh.vertices.size());
}

// A mesh to add to: one triangle.
void Existing(Custom& mesh) {
    std::vector<std::unique_ptr<Vector>> triangle;
    for (const Vector& p : {Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)})
        triangle.push_back(std::make_unique<Vector>(p));
    mesh.AddPolygon(triangle);
}

std::string Facet(const char* normal, const char* a, const char* b, const char* c) {
    return std::string("  facet normal ") + normal + "\n    outer loop\n      vertex " + a + "\n      vertex " + b +
           "\n      vertex " + c + "\n    endloop\n  endfacet\n";
}

void WriteSeeds(const std::string& dir) {
    const std::string stl[] = {
        "solid part\n" + Facet("0 0 1", "0 0 0", "1 0 0", "0 1 0") + Facet("0 0 -1", "0 0 0", "1 0 0", "0 1 0") +
            "endsolid part\n",
        "solid x\r\n" + Facet("1e0 0 0", "0 0 0", "0 1.5 0", "0 0 -2E1") + "endsolid\r\n",
        "solid open\n  facet normal 0 0 1\n    outer loop\n      vertex 0 0 0\n",
    };
    int n = 0;
    for (const std::string& text : stl) fuzz::WriteSeed(dir, "stl" + std::to_string(++n), text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialize(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteScratch(data, size);
    Host().Reset();
    Custom mesh;
    Existing(mesh);
    const std::size_t vertices = mesh.vertices.size();
    const std::size_t facets = mesh.facets.size();
    const bool imported = ImportStlFile(mesh, path);
    Require(Host().boxes <= 1);
    Require(!imported || Host().boxes == 0);
    RequireWholeMesh(mesh);
    if (!imported) Require(mesh.vertices.size() == vertices && mesh.facets.size() == facets);
    if (imported) mesh.Regenerate();
    return 0;
}
