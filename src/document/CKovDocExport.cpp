// The geometry exports: edges as text lines, DXF lines or IGES lines,
// vertices as named text points, and one group's meshes with their
// materials as a group-mesh archive.
#include "document/CKovDoc.h"

#include "iges/IgesFile.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/TextFile.h"

#include <functional>

namespace {

constexpr const char* kCouldNotOpen = "Could not open file.";
constexpr const char* kCouldNotWrite = "Could not write file.";

void Warn(const char* text) {
    platform::GetHost().Beep();
    platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Warning);
}

// The world positions of the two ends of an edge; false when an end names
// no vertex of the mesh.
bool EdgeEnds(const Blob& object, std::uint32_t edge, Vector& first, Vector& second) {
    // An edge packs two vertex indexes into 32 bits, the first end in the low half and the second
    // in the high half: 0x00030001 joins vertex 1 to vertex 3.
    const std::size_t a = edge & 0xFFFFu;
    const std::size_t b = edge >> 16;
    // Both indexes are checked before either output is set, so on false the caller's vectors are
    // unchanged and the edge has to be skipped.
    if (a >= object.vertices.size() || b >= object.vertices.size()) return false;
    first = object.vertices[a].worldPosition;
    second = object.vertices[b].worldPosition;
    return true;
}

// Writes a text file from the body's output; a file that cannot be created or
// written is reported and leaves any old file as it was.
bool WriteTextFile(const std::string& path, const std::function<bool(platform::TextFile&)>& body) {
    platform::TextFile file;
    if (!file.Open(path, platform::TextFile::Mode::Write)) {
        Warn(kCouldNotOpen);
        return false;
    }
    bool ok = body(file);
    // Close stands first so that it runs even when the body has failed; with the operands swapped,
    // a failed body would skip it. A failure in either one gives the single warning below.
    ok = file.Close() && ok;
    if (!ok) Warn(kCouldNotWrite);
    return ok;
}

}  // namespace

bool CKovDoc::ExportLines(const std::string& path) const {
    return WriteTextFile(path, [this](platform::TextFile& file) {
        bool ok = true;
        for (const auto& object : objects) {
            for (std::uint32_t edge : object->edges) {
                Vector p, q;
                if (!EdgeEnds(*object, edge, p, q)) continue;
                // The write comes before the old ok in the condition, so one failed line does not
                // stop the later ones from being tried, yet the failure sticks in the result.
                ok = file.WriteString(platform::Format(" %f %f %f  %f %f %f \n", p.x, p.y, p.z, q.x, q.y, q.z)) && ok;
            }
        }
        return ok;
    });
}

bool CKovDoc::ExportPoints(const std::string& path) const {
    return WriteTextFile(path, [this](platform::TextFile& file) {
        bool ok = true;
        for (std::size_t k = 0; k < objects.size(); ++k) {
            const Blob& object = *objects[k];
            for (std::size_t v = 0; v < object.vertices.size(); ++v) {
                const Vector& w = object.vertices[v].worldPosition;
                // The name is built from zero-based positions, so the third vertex of the first
                // object is B0_P2. Deleting or reordering objects changes the names in the next
                // export.
                ok = file.WriteString(platform::Format("B%1d_P%1d   %f   %f   %f\n", static_cast<int>(k),
                                                       static_cast<int>(v), w.x, w.y, w.z)) &&
                     ok;
            }
        }
        return ok;
    });
}

bool CKovDoc::ExportDxf(const std::string& path) const {
    return WriteTextFile(path, [this](platform::TextFile& file) {
        bool ok = file.WriteString("0\nSECTION\n2\nENTITIES\n");
        // The number goes up only for an edge that is written, so the lines get 28, 29, 30 and so
        // on without repeats, and skipped edges leave no gaps.
        int handle = 28;
        for (const auto& object : objects) {
            for (std::uint32_t edge : object->edges) {
                Vector p, q;
                if (!EdgeEnds(*object, edge, p, q)) continue;
                // DXF is read as pairs of lines, a group code and then its value. Each piece of
                // text must therefore keep its line breaks, or every pair after it is shifted.
                std::string entity = platform::Format("0\nLINE\n5\n%d\n100\n", handle++);
                entity += "AcDbEntity\n8\n0\n100\n";
                entity += platform::Format("AcDbLine\n10\n%f\n20\n%f\n30\n%f\n", p.x, p.y, p.z);
                entity += platform::Format("11\n%f\n21\n%f\n31\n%f\n", q.x, q.y, q.z);
                ok = file.WriteString(entity) && ok;
            }
        }
        // The section end and end-of-file marks are attempted even after an earlier write has
        // failed.
        return file.WriteString("0\nENDSEC\n0\nEOF\n") && ok;
    });
}

bool CKovDoc::ExportIgesLines(const std::string& path, std::int32_t group) const {
    IgesFile iges;
    iges.path = path;
    for (const auto& object : objects) {
        // A group of zero or less turns the filter off and exports the whole model, so the objects
        // of group 0 cannot be picked out alone.
        if (group > 0 && object->parentGroup != group) continue;
        for (std::uint32_t edge : object->edges) {
            Vector p, q;
            if (!EdgeEnds(*object, edge, p, q)) continue;
            iges.AddLine(p.x, p.y, p.z, q.x, q.y, q.z);
        }
    }
    return iges.Write() == 1;
}

bool CKovDoc::ExportGroupNbx(const std::string& path, int g) const {
    if (g < 0 || static_cast<std::size_t>(g) >= groups.size()) return false;
    const Group& group = *groups[static_cast<std::size_t>(g)];
    // Member 0 is the group's frame; every other member that names an object goes out.
    std::vector<const Blob*> meshes;
    for (std::size_t m = 1; m < group.members.size(); ++m) {
        // Stale indexes are dropped here, before the count is written, so the count equals the
        // number of material and mesh records that follow.
        if (group.members[m] < objects.size()) meshes.push_back(objects[group.members[m]].get());
    }
    platform::Archive ar;
    try {
        ar.WriteByte(0);
        ar.WriteWordCount(meshes.size(), "mesh count");
        for (const Blob* object : meshes) {
            if (object->material < materials.size()) {
                materials[object->material]->Serialize(ar);
            } else {
                // An object whose material index is out of range gets a default material, which
                // keeps a material in front of each mesh.
                Material fallback;
                fallback.Serialize(ar);
            }
            object->WriteMesh(ar);
        }
    } catch (const platform::ArchiveError& e) {
        platform::GetHost().MessageBox(e.what(), platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    try {
        // The file is touched only after the whole archive has been built in memory, so an error
        // while serializing returns before anything is written to the path.
        platform::Archive::WriteFileAtomically(path, ar.Bytes());
    } catch (const platform::ArchiveError&) {
        Warn(kCouldNotOpen);
        return false;
    }
    return true;
}
