// Feeds arbitrary bytes to the user mesh's .usr importer (points with
// identifiers, lines and facets between them, replacing the mesh) and
// checks what an import promises: at most one message, none on success,
// every facet and edge naming a vertex of the mesh, a mesh within its
// 16-bit indices.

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

// A mesh for the import to replace: one triangle.
void Existing(Custom& mesh) {
    std::vector<std::unique_ptr<Vector>> triangle;
    for (const Vector& p : {Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)})
        triangle.push_back(std::make_unique<Vector>(p));
    mesh.AddPolygon(triangle);
}

void WriteSeeds(const std::string& dir) {
    const std::string usr[] = {
        "3\n1 0 0 0\n2 1 0 0\n5 0 1 0\n3\n1 2\n2 5\n5 1\n1\n3 1 2 5\n",
        "3 points\r\n1 0 0 0 first\r\n2 1 0 0\r\n5 0 1 0\r\n1 line\r\n5 2 closing\r\n1 facet\r\n3 1 2 5 end\r\n",
        "4\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 1\n0\n2\n4 1 2 3 4\n3 4 3 1\n",
        "2\n65537 0 0 0\n-1 1 0 0\n1\n65535 1\n0\n",
    };
    int n = 0;
    for (const std::string& text : usr) fuzz::WriteSeed(dir, "usr" + std::to_string(++n), text);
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
    const bool imported = ImportUsrFile(mesh, path);
    Require(Host().boxes <= 1);
    Require(!imported || Host().boxes == 0);
    RequireWholeMesh(mesh);
    if (imported) mesh.Regenerate();
    return 0;
}
