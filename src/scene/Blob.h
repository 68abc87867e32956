// The base of every solid of the model: a polygon mesh (vertices, facets,
// edges, world facet normals, smooth flags), the placement of the shape's
// frame in its group, colour, material, group, name and flags, plus the kit
// the shapes build their meshes with and the common first part of every
// shape's record. Facets and edges hold 16-bit vertex indices, so the kit
// never lets a mesh grow past 65535 vertices: a mesh that would is emptied at
// placement and reported, never stored with wrapped indices.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "platform/Archive.h"
#include "scene/Bpoint.h"
#include "scene/ModelSerial.h"

class Blob : public platform::Serializable {
public:
    // The open modeless edit window of a shape, as the model sees it.
    class EditDialog {
    public:
        virtual ~EditDialog() = default;
        virtual void Activate() = 0;
        virtual void DestroyWindow() = 0;
    };

    // Flag bits.
    static constexpr std::uint8_t kWorldStale = 0x01;  // world data must be recomputed
    static constexpr std::uint8_t kChanged = 0x02;     // changed since the last redraw
    static constexpr std::uint8_t kSolid = 0x04;       // drawn with facets; clear = wire frame
    static constexpr std::uint8_t kVisible = 0x10;
    static constexpr std::uint8_t kNewFlags = 0xFD;
    // The highest vertex index a mesh may use: a mesh holds at most 65535
    // vertices, so its vertex count fits the 16-bit counts of the mesh record.
    static constexpr int kMaxVertexIndex = 65534;
    // Shown in the status bar when a mesh would need more vertices than that.
    static constexpr const char* kMeshTooLargeText =
        "The mesh needs more than 65535 vertices and was left empty.";

    std::uint16_t parentGroup = 0;      // index in the document's group list
    std::uint32_t colour = 0x00FF0000;  // RGB, red in the low byte; blue
    std::uint16_t material = 0;         // index in the document's material list
    // One edge per value: first vertex index in the low 16 bits, second in the high.
    std::vector<std::uint32_t> edges;
    std::vector<Bpoint> vertices;
    // Vertex index lists, counter-clockwise seen from outside.
    std::vector<std::vector<std::uint16_t>> facets;
    // One unit normal per facet, world coordinates; grows with the facets and is
    // emptied only by ClearGeometry.
    std::vector<Vector> facetNormals;
    // Per facet, non-zero = shade smoothly; honoured only with one byte per facet.
    std::vector<std::uint8_t> smoothFlags;
    std::string name;
    std::uint8_t flags = kNewFlags;
    EditDialog* editDialog = nullptr;  // not owned: the dialog deletes itself
    // Tells this object apart from every other of the program (never saved).
    const std::uint64_t serial = NextModelSerial();
    Vector position;                   // of the shape's frame in the group's frame
    Vector orientation;                // X-Y-Z fixed angles, degrees

    Blob() = default;
    Blob(const Blob&) = delete;
    Blob& operator=(const Blob&) = delete;
    // Closes an open edit dialog; the mesh goes with the object.
    ~Blob() override;

    // The common part of every shape's record (version 3); each shape's
    // Serialize calls it before its own part.
    void Serialize(platform::Archive& ar) override;

    // ---- facets (indices are vertex indices)
    // Appends a copy, then rotates its start so that its first three vertices are
    // apart and give a normal; a facet without such a start keeps its order.
    virtual void AddFacet(const std::vector<std::uint16_t>& indices);
    // Indices outside 0..65535 refuse the whole facet instead of wrapping.
    virtual void AddFacet(const int* indices, int count);
    virtual void AddTriangle(int a, int b, int c);
    virtual void AddQuad(int a, int b, int c, int d);
    // Appends the facet as given, without the start rotation.
    virtual void AppendFacet(const std::vector<std::uint16_t>& indices);

    // ---- operations the shapes supply
    // Appends a copy of the shape to objects and returns its index; the base cannot.
    virtual int Reproduce(std::vector<std::unique_ptr<Blob>>& objects);
    // Colour, material, group and pose to target; target's flags := ours | kChanged.
    virtual void CopyAttributes(Blob& target) const;
    // Rebuilds the mesh from the shape's parameters, then places it; the base only
    // places. Returns the result of Place.
    virtual bool Regenerate();
    // Scales the shape's dimensions and position; the base scales the position.
    virtual void Scale(float factor);
    // Changes the shape's facet counts by a factor; the base has none.
    virtual void ScaleFacets(float factor);
    // The shape's facet counts, for a caller that puts them back exactly as
    // they were (then Regenerate); the base has none.
    virtual std::vector<std::uint16_t*> FacetCountFields() { return {}; }
    // Opens the shape's modeless edit dialog; the base has none.
    virtual void OpenEditDialog();
    // Text description: group, colour and pose; shapes add their parameters.
    virtual void WriteDescription(std::FILE* stream, int detail);

    // ---- vertices and edges
    // Appends a vertex without normals and returns its index, or -1 when the
    // mesh already reaches index 65535 (the mesh is then marked overflowing).
    int AddVertex(float x, float y, float z);
    int AddVertex(const Vector& point);
    // Appends a copy of vertex i sharing its normals; world position zero.
    // Returns the new index, or -1 for a bad i or a full mesh.
    int DuplicateVertex(int i);
    // Appends the edge a | (b << 16); indices outside 0..65535 are refused.
    void AddEdge(int a, int b);
    // Copies first..last, each moved by T, with normals of their own where the
    // source has one. Returns the last copy's index, or -1 when nothing fits.
    int DuplicateVertices(int first, int last, const Transform& T);
    // Sweeps the closed ring first..last (the last vertices of the mesh) by T,
    // adding the side edges and quads. Returns the index of the copy of last, or -1.
    int SweepRing(int first, int last, const Transform& T);
    // Turns the whole vertex list, a closed planar ring, into a prism along d
    // with a bottom facet facing away from d and a top facet facing along it.
    void ExtrudeRing(const Vector& d);

    // ---- geometry
    // Positions := R·p + t and normals := R·n (each shared normal once); marks
    // the world data stale.
    void TransformVertices(const Transform& T);
    // Moves the built vertices to the shape's pose. A mesh that overflowed its
    // vertex indices is emptied instead and reported in the status bar; the
    // result is false then.
    bool Place();
    // out := unit((v[first+2] − v[first+1]) × (v[first] − v[first+1])); zero when
    // the ring has no three vertices there.
    void RingNormal(int first, Vector& out) const;
    // The same formula on facet i's first three vertices.
    void FacetNormal(int i, Vector& out) const;
    void ReverseFacet(int i);
    // Reverses the positions of first..last; normals stay where they are.
    void ReverseVertices(int first, int last);
    // Empties the mesh and marks the world data stale.
    void ClearGeometry();
    // When the world data is stale: world positions and normals by world, one
    // world normal per facet; then marks the object changed. False when it was
    // not stale (nothing done).
    bool ComputeFacetNormals(const Transform& world);
    void ToggleSolid() { flags ^= kSolid; }
    // True after the kit refused a vertex because the mesh was full; cleared
    // by ClearGeometry.
    bool MeshOverflow() const { return meshOverflow_; }
    // Changes whenever ComputeFacetNormals rewrites the world data. Stamps
    // are unique among all objects of the program, so a cache of what is
    // drawn from the world data tells a new object from an old one as well
    // as new data from old.
    std::uint64_t WorldStamp() const { return worldStamp_; }

    // The binary mesh record (version 0) of the group-mesh archive. Throws
    // platform::ArchiveError, writing nothing, when a count does not fit 16 bits.
    void WriteMesh(platform::Archive& ar) const;

private:
    bool ValidVertex(int i) const { return i >= 0 && static_cast<std::size_t>(i) < vertices.size(); }
    bool HasRoomForVertex();
    // Rotates the facet's start until its first three vertices lie apart (at
    // most once round); a facet of fewer than three keeps its order.
    void RotateToUsableStart(std::vector<std::uint16_t>& facet) const;
    // Whether the facet's first three vertices lie apart (all indices valid).
    bool UsableStart(const std::vector<std::uint16_t>& facet) const;

    static std::uint64_t NextWorldStamp();

    bool meshOverflow_ = false;
    std::uint64_t worldStamp_ = NextWorldStamp();
};
