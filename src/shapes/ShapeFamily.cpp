/*
 * Holds the steps that shapes such as Sphere call from their own loading, copying, rebuilding and
 * dialog methods. Two pieces of state are shared by the whole program: the innermost
 * OversizeProbe, which decides whether a refused mesh is noted or reported, and the dialog
 * openers, keyed by class record. Loading and copying both end in Regenerate, so a shape's
 * parameters must be set before those helpers run.
 */
#include "shapes/ShapeFamily.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/Host.h"

namespace {
OversizeProbe* g_probe = nullptr;
}  // namespace

OversizeProbe::OversizeProbe() : outer_(g_probe) { g_probe = this; }
// Probes form a stack through outer_, so they must be destroyed in the reverse order of their
// making.
OversizeProbe::~OversizeProbe() { g_probe = outer_; }

bool RefuseOversizeMesh(Blob& shape, std::size_t vertexCount) {
    if (vertexCount <= kMaxShapeVertices) {
        // The mesh is about to be built with that many vertices: room for all at once.
        shape.vertices.reserve(vertexCount);
        return false;
    }
    shape.ClearGeometry();
    // Only the innermost probe is marked; an outer one does not learn of the refusal.
    if (g_probe)
        g_probe->refused_ = true;
    else
        platform::GetHost().SetStatusText(kShapeMeshTooLargeText);
    return true;
}

std::uint16_t ScaledFacetCount(std::uint16_t count, float factor) {
    // The product in single precision, as the count and factor are held.
    const float product = static_cast<float>(count) * factor;
    // Negated so that NaN, which fails every comparison, also ends here. The two early returns
    // keep the cast in range; 5 × 1.5 = 7.5 gives 7.
    if (!(product > 0.0f)) return 0;  // negative, zero or not a number
    if (product >= 65535.0f) return 65535;
    return static_cast<std::uint16_t>(product);
}

std::uint8_t SerializeShapeVersion(platform::Archive& ar, std::uint8_t version) {
    if (ar.IsStoring()) {
        ar.WriteByte(version);
        return version;
    }
    // Must be called even if the result is ignored, or the next field would start on the version
    // byte.
    return ar.ReadByte();
}

void FinishLoadingShape(Blob& shape, std::initializer_list<float> parameters) {
    const float pose[] = {shape.position.x,    shape.position.y,    shape.position.z,
                          shape.orientation.x, shape.orientation.y, shape.orientation.z};
    const auto finite = [](float v) { return std::isfinite(v); };
    if (!std::all_of(std::begin(pose), std::end(pose), finite) ||
        !std::all_of(parameters.begin(), parameters.end(), finite))
        throw platform::ArchiveError("a " + shape.GetRuntimeClass().name +
                                     " record holds a number that is not finite");
    shape.Regenerate();
}

int AppendReproduction(const Blob& source, std::unique_ptr<Blob> copy,
                       std::vector<std::unique_ptr<Blob>>& objects) {
    source.CopyAttributes(*copy);
    copy->Regenerate();
    objects.push_back(std::move(copy));
    return static_cast<int>(objects.size() - 1);
}

void FaceRingAlong(Blob& shape, const Vector& d) {
    Vector facing;
    shape.RingNormal(0, facing);
    if (facing.Dot(d) < 0.0f) std::reverse(shape.vertices.begin(), shape.vertices.end());
}

namespace {

// Keyed by the record's address, not its name.
std::unordered_map<const platform::ClassInfo*, EditDialogOpener>& Openers() {
    static std::unordered_map<const platform::ClassInfo*, EditDialogOpener> openers;
    return openers;
}

}  // namespace

void SetEditDialogOpener(const platform::ClassInfo& shapeClass, EditDialogOpener opener) {
    if (opener)
        Openers()[&shapeClass] = std::move(opener);
    else
        Openers().erase(&shapeClass);
}

void OpenShapeEditDialog(Blob& shape) {
    if (shape.editDialog) {
        shape.editDialog->Activate();
        return;
    }
    const auto found = Openers().find(&shape.GetRuntimeClass());
    if (found == Openers().end()) return;
    // A null result leaves no dialog remembered, so the next call tries the opener again.
    shape.editDialog = found->second(shape);
}
