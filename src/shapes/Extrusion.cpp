#include "shapes/Extrusion.h"

#include <string>

#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Extrusion, "Extrusion", 2)

void Extrusion::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Float(magnitude);
    ar.Embedded(direction);
    SerializeOutline(ar, outline, "Extrusion");
    if (ar.IsLoading()) FinishLoadingShape(*this, {magnitude, direction.x, direction.y, direction.z});
}

int Extrusion::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Extrusion>();
    copy->outline = CopyOutline(outline);
    copy->direction = direction;
    copy->magnitude = magnitude;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Extrusion::Regenerate() {
    ClearGeometry();
    const std::size_t n = outline.size();
    if (n <= 2) return true;  // no mesh until the outline has three points
    if (RefuseOversizeMesh(*this, 2 * n)) return false;

    Vector along = direction;
    along.Normalize();
    along.Scale(magnitude);
    // The ring is laid down facing the sweep by the sense of the whole
    // outline, so a reflex corner among the first points cannot turn the
    // prism inside out.
    for (std::size_t i : OrientedOutline(outline, !(along.z < 0.0f))) AddVertex(outline[i]->x, outline[i]->y, 0.0f);
    ExtrudeRing(along);
    return Place();
}

void Extrusion::Scale(float factor) {
    magnitude *= factor;
    ScaleOutline(outline, factor);
    Blob::Scale(factor);
    Regenerate();
}

void Extrusion::ScaleFacets(float) {}

void Extrusion::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Extrusion::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    std::fputs(platform::Format("Extrusion::   %f  magnitude\n", magnitude).c_str(), stream);
    direction.Dump(stream);
    WriteOutline(stream, outline);
}
