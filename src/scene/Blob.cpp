/*
 * Builds, places and saves a solid's polygon mesh. The vertex, edge, facet and sweep helpers fill
 * the lists in the shape's own frame, then Place moves the vertices by the pose and marks the
 * world data stale. ComputeFacetNormals later derives world positions and normals from them and
 * clears that mark. Running out of vertex indices sets an overflow flag: later additions are
 * refused until Place or ClearGeometry empties the mesh, so a builder need not check each result.
 * Serialize stores the attributes and pose, while WriteMesh stores the geometry separately.
 */
#include "scene/Blob.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "platform/DegToRad.h"
#include "platform/Host.h"
#include "platform/NumberText.h"

namespace {

// Vertices closer than this cannot start a facet: they give no normal.
constexpr double kMinStartDistance = 0.00001;

// unit((c − b) × (a − b)), zero for a degenerate triple.
void UnitNormal(const Vector& a, const Vector& b, const Vector& c, Vector& out) {
    // Both edges start at the middle vertex b. For a=(0,0,0), b=(1,0,0), c=(1,1,0) they are
    // (0,1,0) and (-1,0,0), whose cross product is (0,0,1): a counter-clockwise triple points its
    // normal at the viewer.
    Vector cb = c;
    cb.Subtract(b);
    Vector ab = a;
    ab.Subtract(b);
    out.UnitCross(cb, ab);
}

}  // namespace

Blob::~Blob() {
    if (editDialog) {
        EditDialog* dialog = editDialog;
        // Cleared before the window goes, so code that runs during DestroyWindow and looks at this
        // field finds no dialog.
        editDialog = nullptr;
        dialog->DestroyWindow();
    }
}

// ---------------------------------------------------------------- record

void Blob::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteByte(3);
        // Stored stale, so the loaded object recomputes its world data.
        ar.WriteByte(static_cast<std::uint8_t>(flags | kWorldStale));
        ar.WriteDWord(colour);
        ar.WriteWord(parentGroup);
        ar.WriteString(name);
        ar.WriteWord(material);
        ar.Embedded(position);
        ar.Embedded(orientation);
        return;
    }
    // The version steers the rest of the reading: material exists from 3 on, angles are in degrees
    // from 2 on, and only version 0 ends with an extra transform.
    const std::uint8_t version = ar.ReadByte();
    flags = ar.ReadByte();
    colour = ar.ReadDWord();
    parentGroup = ar.ReadWord();
    name = ar.ReadString();
    material = version >= 3 ? ar.ReadWord() : 0;
    ar.Embedded(position);
    ar.Embedded(orientation);
    if (version < 2) {
        // Older records kept the angles in radians.
        orientation.x = static_cast<float>(orientation.x / platform::DegToRad);
        orientation.y = static_cast<float>(orientation.y / platform::DegToRad);
        orientation.z = static_cast<float>(orientation.z / platform::DegToRad);
    }
    if (version == 0) {
        // The value is dropped, but it must be read so that the archive stands at the shape's own
        // part, which follows.
        Transform unused;
        ar.Embedded(unused);
    }
}

// ---------------------------------------------------------------- facets

bool Blob::UsableStart(const std::vector<std::uint16_t>& facet) const {
    // The caller guarantees at least three entries. A facet added before its vertices exist fails
    // here at every rotation and so keeps its given order; add the vertices first.
    if (!ValidVertex(facet[0]) || !ValidVertex(facet[1]) || !ValidVertex(facet[2])) return false;
    const Vector& p0 = vertices[facet[0]].position;
    const Vector& p1 = vertices[facet[1]].position;
    const Vector& p2 = vertices[facet[2]].position;
    return p0.Distance(p1) >= kMinStartDistance && p1.Distance(p2) >= kMinStartDistance &&
           p0.Distance(p2) >= kMinStartDistance;
}

void Blob::AddFacet(const std::vector<std::uint16_t>& indices) {
    if (meshOverflow_) return;
    facets.push_back(indices);
    RotateToUsableStart(facets.back());
}

// Only the starting point moves; the cyclic order, and with it the side the facet faces, stays the
// same.
void Blob::RotateToUsableStart(std::vector<std::uint16_t>& facet) const {
    const std::size_t n = facet.size();
    if (n < 3) return;
    for (std::size_t k = 0; k < n; ++k) {
        if (UsableStart(facet)) return;
        // Reverse iterators make this a turn to the right by one: 0 1 2 3 becomes 3 0 1 2. After n
        // failed tries the n turns have restored the original order.
        std::rotate(facet.rbegin(), facet.rbegin() + 1, facet.rend());
    }
}

void Blob::AddFacet(const int* indices, int count) {
    // All indices are checked before anything is appended, so a refusal leaves no partial facet.
    // The -1 that AddVertex returns on failure is refused here too.
    if (meshOverflow_ || count < 0) return;
    for (int k = 0; k < count; ++k)
        if (indices[k] < 0 || indices[k] > kMaxVertexIndex) return;
    // Built in place: the facet list's own vector is the only one made.
    std::vector<std::uint16_t>& facet = facets.emplace_back(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) facet[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(indices[k]);
    RotateToUsableStart(facet);
}

void Blob::AddTriangle(int a, int b, int c) {
    const int indices[3] = {a, b, c};
    AddFacet(indices, 3);
}

void Blob::AddQuad(int a, int b, int c, int d) {
    const int indices[4] = {a, b, c, d};
    AddFacet(indices, 4);
}

void Blob::AppendFacet(const std::vector<std::uint16_t>& indices) {
    if (meshOverflow_) return;
    facets.push_back(indices);
}

// ---------------------------------------------------------------- shape operations

int Blob::Reproduce(std::vector<std::unique_ptr<Blob>>&) {
    platform::GetHost().MessageBox("Reproduction not possible in base class");
    return 0;
}

// The name, mesh, dialog and serial are not copied. The target's flags are replaced whole,
// kWorldStale included; placing the target afterwards sets that bit again.
void Blob::CopyAttributes(Blob& target) const {
    target.colour = colour;
    target.material = material;
    target.parentGroup = parentGroup;
    target.position = position;
    target.orientation = orientation;
    target.flags = static_cast<std::uint8_t>(flags | kChanged);
}

bool Blob::Regenerate() { return Place(); }

// Vertices already built do not move; the new position reaches them when the mesh is rebuilt and
// placed.
void Blob::Scale(float factor) { position.Scale(factor); }

void Blob::ScaleFacets(float) {}

void Blob::OpenEditDialog() {}

void Blob::WriteDescription(std::FILE* stream, int) {
    std::string text = platform::Format("----Blob::         ParentGroup = %d\n", parentGroup);
    // Red is the low byte, so the default colour 0x00FF0000 prints as 0 0 255.
    text += platform::Format("      %d %d %d  RGB Color\n", static_cast<int>(colour & 0xFFu),
                             static_cast<int>((colour >> 8) & 0xFFu), static_cast<int>((colour >> 16) & 0xFFu));
    text += "      Primitive Pos,Rot \n";
    std::fputs(text.c_str(), stream);
    position.Dump(stream);
    orientation.Dump(stream);
}

// ---------------------------------------------------------------- vertices and edges

bool Blob::HasRoomForVertex() {
    // With 65535 vertices the last index is 65534 and the next request is refused. The flag then
    // stays set until ClearGeometry, which blocks further edges and facets as well.
    if (vertices.size() > static_cast<std::size_t>(kMaxVertexIndex)) meshOverflow_ = true;
    return !meshOverflow_;
}

int Blob::AddVertex(float x, float y, float z) { return AddVertex(Vector(x, y, z)); }

int Blob::AddVertex(const Vector& point) {
    if (!HasRoomForVertex()) return -1;
    vertices.emplace_back(point);
    return static_cast<int>(vertices.size() - 1);
}

int Blob::DuplicateVertex(int i) {
    if (!ValidVertex(i) || !HasRoomForVertex()) return -1;
    // The normals are shared pointers, so a later change to the normal through one vertex shows in
    // the other.
    Bpoint copy;
    copy.position = vertices[static_cast<std::size_t>(i)].position;
    copy.normal = vertices[static_cast<std::size_t>(i)].normal;
    copy.worldNormal = vertices[static_cast<std::size_t>(i)].worldNormal;
    vertices.push_back(std::move(copy));
    return static_cast<int>(vertices.size() - 1);
}

void Blob::AddEdge(int a, int b) {
    if (meshOverflow_ || a < 0 || a > kMaxVertexIndex || b < 0 || b > kMaxVertexIndex) return;
    // Vertices 1 and 2 give 0x00020001. The range check above keeps a from spilling into b's half.
    edges.push_back(static_cast<std::uint32_t>(a) | (static_cast<std::uint32_t>(b) << 16));
}

int Blob::DuplicateVertices(int first, int last, const Transform& T) {
    if (first > last || !ValidVertex(first) || !ValidVertex(last)) return -1;
    int copyIndex = -1;
    for (int i = first; i <= last; ++i) {
        copyIndex = DuplicateVertex(i);
        // Copies made before the failure stay in the list; the overflow flag is set by then, so
        // Place will empty the mesh.
        if (copyIndex < 0) return -1;
        const std::size_t src = static_cast<std::size_t>(i);
        // Taken only after DuplicateVertex has appended, since growing the vector can move its
        // elements. For the same reason the source is reached by index.
        Bpoint& copy = vertices[static_cast<std::size_t>(copyIndex)];
        T.TransformPoint(vertices[src].position, copy.position);
        if (vertices[src].normal) {
            // The rotated normal goes through a local and SetNormal instead of being written
            // through the pointer shared with the source, which would turn the source's normal
            // too.
            Vector n;
            T.RotateVector(*vertices[src].normal, n);
            copy.SetNormal(n);
        }
    }
    return copyIndex;
}

int Blob::SweepRing(int first, int last, const Transform& T) {
    // Read before duplicating, because this is the index the first copy will get.
    const int base = static_cast<int>(vertices.size());
    const int end = DuplicateVertices(first, last, T);
    if (end < 0) return -1;
    // The copy of ring vertex k.
    auto copyOf = [&](int k) { return base + (k - first); };
    // For a ring 0..3 copied to 4..7, the first side is the quad 0 1 5 4. An upright edge between
    // two sides is added by both, once in each direction.
    for (int i = first; i < last; ++i) {
        AddEdge(i, i + 1);
        AddEdge(i + 1, copyOf(i + 1));
        AddEdge(copyOf(i + 1), copyOf(i));
        AddEdge(copyOf(i), i);
        AddQuad(i, i + 1, copyOf(i + 1), copyOf(i));
    }
    // The loop stops at last - 1; this side closes the ring, in the example with the quad 3 0 4 7.
    AddEdge(last, first);
    AddEdge(first, copyOf(first));
    AddEdge(copyOf(first), copyOf(last));
    AddEdge(copyOf(last), last);
    AddQuad(last, first, copyOf(first), copyOf(last));
    return end;
}

void Blob::ExtrudeRing(const Vector& d) {
    const int n = static_cast<int>(vertices.size());
    if (n == 0) return;
    Vector s;
    RingNormal(0, s);
    // The ring must run counter-clockwise seen from the tip of d, or the side quads would face
    // inwards. The test uses the first three vertices alone, so they must form a convex corner; a
    // zero normal leaves the order as it is.
    if (s.Dot(d) < 0.0f) ReverseVertices(0, n - 1);

    std::vector<std::uint16_t> bottom(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) bottom[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    AppendFacet(bottom);
    for (int i = 1; i < n; ++i) AddEdge(i, i - 1);
    AddEdge(n - 1, 0);
    // The ring faces along d, so its facet is turned round to face away from the solid.
    ReverseFacet(static_cast<int>(facets.size()) - 1);

    Transform T;
    T.SetPosition(d);
    const int e = SweepRing(0, n - 1, T);
    if (e < 0) return;
    std::vector<std::uint16_t> top(static_cast<std::size_t>(n));
    // e is the last copy's index, so the copies run from e - n + 1 to e: with n = 4 and e = 7, 4
    // to 7. The order is kept, so this facet faces along d.
    for (int i = 0; i < n; ++i) top[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(e - n + 1 + i);
    AppendFacet(top);
}

// ---------------------------------------------------------------- geometry

void Blob::TransformVertices(const Transform& T) {
    // Copies made by DuplicateVertex share a normal: turn each one once. The
    // list of normals keeps its storage from call to call (one thread, the
    // user interface's, places meshes; each thread would have its own).
    thread_local std::vector<Vector*> normals;
    normals.clear();
    for (Bpoint& v : vertices) {
        Vector p;
        T.TransformPoint(v.position, p);
        v.position = p;
        if (v.normal) normals.push_back(v.normal.get());
    }
    // unique drops only neighbouring duplicates, hence the sort; std::less orders even unrelated
    // pointers, which a plain < does not promise. Without this step a normal shared by two
    // vertices would be turned 180 degrees by a 90 degree pose.
    std::sort(normals.begin(), normals.end(), std::less<Vector*>());
    normals.erase(std::unique(normals.begin(), normals.end()), normals.end());
    for (Vector* normal : normals) {
        Vector n;
        T.RotateVector(*normal, n);
        *normal = n;
    }
    flags |= kWorldStale;
}

// The pose is applied to the stored positions themselves, so each call needs a freshly built mesh.
// With position x = 5, a vertex at x = 1 moves to 6, and a second call would take it to 11.
bool Blob::Place() {
    if (meshOverflow_) {
        // This also resets the overflow flag, so the next build starts afresh.
        ClearGeometry();
        platform::GetHost().SetStatusText(kMeshTooLargeText);
        return false;
    }
    Transform T;
    T.SetFixedAngles(orientation);
    T.SetPosition(position);
    TransformVertices(T);
    return true;
}

void Blob::RingNormal(int first, Vector& out) const {
    // With first not negative, a valid first + 2 implies that the two vertices before it are valid
    // too.
    if (first < 0 || !ValidVertex(first + 2)) {
        out = Vector();
        return;
    }
    const std::size_t f = static_cast<std::size_t>(first);
    UnitNormal(vertices[f].position, vertices[f + 1].position, vertices[f + 2].position, out);
}

void Blob::FacetNormal(int i, Vector& out) const {
    // Zeroed first, so every early return leaves a zero normal.
    out = Vector();
    if (i < 0 || static_cast<std::size_t>(i) >= facets.size()) return;
    const std::vector<std::uint16_t>& facet = facets[static_cast<std::size_t>(i)];
    if (facet.size() < 3 || !ValidVertex(facet[0]) || !ValidVertex(facet[1]) || !ValidVertex(facet[2])) return;
    UnitNormal(vertices[facet[0]].position, vertices[facet[1]].position, vertices[facet[2]].position, out);
}

void Blob::ReverseFacet(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= facets.size()) return;
    std::vector<std::uint16_t>& facet = facets[static_cast<std::size_t>(i)];
    // Reversing the order turns the facet to face the other way.
    std::reverse(facet.begin(), facet.end());
}

void Blob::ReverseVertices(int first, int last) {
    if (first > last || !ValidVertex(first) || !ValidVertex(last)) return;
    // Swaps pairs from both ends inwards; with an odd count the middle vertex stays put.
    for (std::size_t a = static_cast<std::size_t>(first), b = static_cast<std::size_t>(last); a < b; ++a, --b)
        std::swap(vertices[a].position, vertices[b].position);
}

void Blob::ClearGeometry() {
    vertices.clear();  // releases each shared normal once, with its last holder
    facets.clear();
    facetNormals.clear();
    smoothFlags.clear();
    edges.clear();
    meshOverflow_ = false;
    flags |= kWorldStale;
}

bool Blob::ComputeFacetNormals(const Transform& world) {
    // Only the flag is tested, not whether world differs from the last call. Whoever changes the
    // world transform must set kWorldStale, or the old world data stays.
    if (!(flags & kWorldStale)) return false;
    for (Bpoint& v : vertices) {
        world.TransformPoint(v.position, v.worldPosition);
        if (v.normal) {
            // Vertices may share a world normal; each rewrite starts from the local normal, so
            // repeating it does not add up the rotation.
            if (!v.worldNormal) v.worldNormal = std::make_shared<Vector>();
            world.RotateVector(*v.normal, *v.worldNormal);
        }
    }
    // The list never shrinks here, so it can be longer than facets; only its first facets.size()
    // entries are current.
    if (facetNormals.size() < facets.size()) facetNormals.resize(facets.size());
    for (std::size_t i = 0; i < facets.size(); ++i) {
        const std::vector<std::uint16_t>& facet = facets[i];
        Vector& out = facetNormals[i];
        // A facet skipped below gets a zero normal instead of keeping one from an earlier mesh.
        out = Vector();
        if (facet.size() < 3 || !ValidVertex(facet[0]) || !ValidVertex(facet[1]) || !ValidVertex(facet[2])) continue;
        UnitNormal(vertices[facet[0]].worldPosition, vertices[facet[1]].worldPosition,
                   vertices[facet[2]].worldPosition, out);
    }
    // Flags of 0xFD become 0xFE: the stale bit is cleared and the changed bit set.
    flags = static_cast<std::uint8_t>((flags & ~kWorldStale) | kChanged);
    worldStamp_ = NextWorldStamp();
    return true;
}

std::uint64_t Blob::NextWorldStamp() {
    static std::atomic<std::uint64_t> last{0};
    // The first stamp is 1. Relaxed order is enough, since the atomic addition alone makes the
    // stamps unique and no other data is synchronised through them.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// ---------------------------------------------------------------- mesh record

void Blob::WriteMesh(platform::Archive& ar) const {
    constexpr std::size_t kMaxCount = 0xFFFF;
    // All limits are checked before the first write. Edges can run out before vertices do:
    // SweepRing adds four per ring vertex, so sweeping a ring of 16384 once gives 65536 edges, one
    // too many.
    if (vertices.size() > kMaxCount || edges.size() > kMaxCount || facets.size() > kMaxCount)
        throw platform::ArchiveError("the mesh has too many vertices, edges or facets for its record");
    for (const std::vector<std::uint16_t>& facet : facets)
        if (facet.size() > kMaxCount) throw platform::ArchiveError("a facet has too many vertices for the mesh record");

    ar.WriteByte(0);
    ar.WriteWord(static_cast<std::uint16_t>(vertices.size()));
    for (const Bpoint& v : vertices) {
        // Tells a reader whether three normal components follow the position.
        ar.WriteByte(v.normal ? 1 : 0);
        ar.WriteFloat(v.position.x);
        ar.WriteFloat(v.position.y);
        ar.WriteFloat(v.position.z);
        if (v.normal) {
            ar.WriteFloat(v.normal->x);
            ar.WriteFloat(v.normal->y);
            ar.WriteFloat(v.normal->z);
        }
    }
    ar.WriteWord(static_cast<std::uint16_t>(edges.size()));
    for (std::uint32_t e : edges) ar.WriteDWord(e);
    ar.WriteWord(static_cast<std::uint16_t>(facets.size()));
    // Unless there is exactly one flag per facet, every facet is written as not smooth.
    const bool smooth = smoothFlags.size() == facets.size();
    for (std::size_t i = 0; i < facets.size(); ++i) {
        ar.WriteWord(static_cast<std::uint16_t>(facets[i].size()));
        ar.WriteByte(smooth && smoothFlags[i] != 0 ? 1 : 0);
        for (std::uint16_t index : facets[i]) ar.WriteWord(index);
    }
}
