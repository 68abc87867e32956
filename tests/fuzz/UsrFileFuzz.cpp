// Feeds arbitrary bytes to the user mesh's .usr importer (points with
// identifiers, lines and facets between them, replacing the mesh) and
// checks what an import promises: at most one message, none on success,
// every facet and edge naming a vertex of the mesh, a mesh within its
// 16-bit indices.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "MeshImportFuzz.h"
#include "shapes/CustomImport.h"

namespace {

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

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzMeshImport(ImportUsrFile, data, size, fuzz::OnFailure::EmptiesOrKeeps);
    return 0;
}
