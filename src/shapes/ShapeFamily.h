// What every parametric shape shares beyond Blob: the frame of its record,
// the copy, the facet-count scaling rule, the vertex budget of a mesh and
// the way its edit dialog is opened. Shapes call these helpers so that the
// rules hold alike for every class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/Vector.h"
#include "platform/Archive.h"
#include "scene/Blob.h"

// The most vertices a shape's mesh may have: facets, edges and the counts of
// the mesh record are 16-bit.
inline constexpr std::size_t kMaxShapeVertices = Blob::kMaxVertexIndex + 1;

// Shown in the status bar when a shape's parameters ask for a larger mesh.
inline constexpr const char* kShapeMeshTooLargeText = Blob::kMeshTooLargeText;

// When vertexCount exceeds the budget the mesh is emptied, the status bar says
// so and the result is true: the caller builds nothing. The parameters stay as
// they are, so a model keeps what its file held. Otherwise the vertex list
// gets room for that many vertices before the caller builds them.
bool RefuseOversizeMesh(Blob& shape, std::size_t vertexCount);

// While one exists, a refused mesh is only counted, not reported: an editor
// tries new parameters under a probe and, when the shape refuses them, puts
// the old ones back and says so itself.
class OversizeProbe {
public:
    OversizeProbe();
    ~OversizeProbe();
    OversizeProbe(const OversizeProbe&) = delete;
    OversizeProbe& operator=(const OversizeProbe&) = delete;
    // Whether a shape refused its mesh since the probe was made.
    bool Refused() const { return refused_; }

private:
    friend bool RefuseOversizeMesh(Blob& shape, std::size_t vertexCount);
    OversizeProbe* outer_;
    bool refused_ = false;
};

// count × factor truncated toward zero, as a 16-bit count: a negative product
// (or one that is not a number) gives 0, a product past 65535 gives 65535
// instead of wrapping round to a small count.
std::uint16_t ScaledFacetCount(std::uint16_t count, float factor);

// The shape's version byte after the Blob part: storing writes version,
// loading reads the byte and returns it (the built shapes ignore it).
std::uint8_t SerializeShapeVersion(platform::Archive& ar, std::uint8_t version);

// The end of loading a shape's record: a pose or parameter that is not a
// finite number fails the load (ArchiveError naming the class); otherwise the
// mesh is rebuilt from the parameters.
void FinishLoadingShape(Blob& shape, std::initializer_list<float> parameters);

// The tail of every Reproduce: colour, material, group and pose go to the
// copy, which is rebuilt and appended to objects. Returns its index there.
int AppendReproduction(const Blob& source, std::unique_ptr<Blob> copy,
                       std::vector<std::unique_ptr<Blob>>& objects);

// Blob::ExtrudeRing turns a ring that faces against d by swapping positions
// only, which would leave each vertex normal on another point. A ring built
// with normals is turned here first, whole vertices at a time, so the
// extrusion finds it facing d and every normal stays with its point.
void FaceRingAlong(Blob& shape, const Vector& d);

// Edit dialogs live in the user interface, which registers one opener per
// shape class. An opener creates the modeless dialog for the shape, loaded
// with its parameters, and returns it (null when it could not).
using EditDialogOpener = std::function<Blob::EditDialog*(Blob& shape)>;
// Registers (or, with an empty opener, removes) the opener of a class.
void SetEditDialogOpener(const platform::ClassInfo& shapeClass, EditDialogOpener opener);
// Activates the shape's open dialog; otherwise opens one through its class's
// opener and remembers it in the shape. Without an opener nothing happens.
void OpenShapeEditDialog(Blob& shape);
