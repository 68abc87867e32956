// Feeds arbitrary bytes to the user mesh's ASCII STL importer (triangles
// added to the mesh) and checks what an import promises: at most one
// message, none on success, every facet and edge naming a vertex of the
// mesh, a mesh within its 16-bit indices, and a failed import leaving the
// mesh as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "MeshImportFuzz.h"
#include "shapes/CustomImport.h"

namespace {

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

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzMeshImport(ImportStlFile, data, size, fuzz::OnFailure::Keeps);
    return 0;
}
