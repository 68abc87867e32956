/*
 * Builds a pyramid from its size alone: four base corners, an apex, explicit edges and five
 * facets. Scaling changes the size first and then rebuilds the mesh from it.
 */
#include "shapes/Pyramid.h"

#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Pyramid, "Pyramid", 2)

void Pyramid::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    // The version is unused but must still be read, or the size would be read from the wrong
    // place.
    SerializeShapeVersion(ar, kVersion);
    ar.Embedded(size);
    if (ar.IsLoading()) FinishLoadingShape(*this, {size.x, size.y, size.z});
}

int Pyramid::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Pyramid>();
    copy->size = size;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Pyramid::Regenerate() {
    ClearGeometry();
    Vector h = size;
    h.Scale(0.5f);
    enum { a, b, c, d, e };
    AddVertex(-h.x, h.y, 0);
    AddVertex(h.x, h.y, 0);
    AddVertex(h.x, -h.y, 0);
    AddVertex(-h.x, -h.y, 0);
    // h.z was halved with the rest, so doubling restores it: the default height 15 becomes 7.5,
    // then 15 again.
    AddVertex(0, 0, 2 * h.z);  // the apex, at the full height

    static constexpr int kEdges[8][2] = {{a, b}, {c, b}, {c, d}, {a, d}, {a, e}, {b, e}, {c, e}, {d, e}};
    for (const auto& edge : kEdges) AddEdge(edge[0], edge[1]);

    AddQuad(a, b, c, d);  // the base, facing -Z
    // Each side runs along its base edge opposite to the base quad (b to a here, a to b there),
    // which keeps both facing outward.
    AddTriangle(e, b, a);
    AddTriangle(e, c, b);
    AddTriangle(e, d, c);
    AddTriangle(e, a, d);
    return Place();
}

void Pyramid::Scale(float factor) {
    size.Scale(factor);
    Blob::Scale(factor);
    Regenerate();
}

void Pyramid::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Pyramid::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    std::fputs("Pyramid::\n", stream);
    size.Dump(stream);
}
