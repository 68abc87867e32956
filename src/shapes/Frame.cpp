/*
 * Turns one vector of axis lengths into three edges that share an origin vertex. Regenerate
 * rebuilds them from that vector alone, so copying or scaling a frame needs no other shape data of
 * its own.
 */
#include "shapes/Frame.h"

#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Frame, "Frame", 2)

void Frame::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Embedded(axisLengths);
    if (ar.IsLoading()) FinishLoadingShape(*this, {axisLengths.x, axisLengths.y, axisLengths.z});
}

int Frame::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Frame>();
    copy->axisLengths = axisLengths;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Frame::Regenerate() {
    ClearGeometry();
    AddVertex(0, 0, 0);
    AddVertex(axisLengths.x, 0, 0);
    AddVertex(0, axisLengths.y, 0);
    AddVertex(0, 0, axisLengths.z);
    // Edges name vertices by the order in which they were added: 0 is the origin, 1 to 3 are the
    // X, Y and Z ends.
    AddEdge(0, 1);
    AddEdge(0, 2);
    AddEdge(0, 3);
    // Always lines, even after the user toggled the object solid.
    flags = static_cast<std::uint8_t>(flags & ~kSolid);
    return Place();
}

void Frame::Scale(float factor) {
    // The lengths must change before the rebuild reads them; a factor of 2 takes the default 8 to
    // 16.
    axisLengths.Scale(factor);
    Blob::Scale(factor);
    Regenerate();
}

void Frame::ScaleFacets(float) {}

void Frame::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Frame::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    std::fputs("Frame::\n", stream);
    axisLengths.Dump(stream);
}
