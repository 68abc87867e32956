/*
 * Builds a box mesh with one corner at the shape's origin and the opposite one at the size vector.
 * The eight vertices are added in a fixed order that the edge and face tables index, so the three
 * must change together.
 */
#include "shapes/Box.h"

#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Box, "Box", 2)

void Box::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Embedded(size);
    if (ar.IsLoading()) FinishLoadingShape(*this, {size.x, size.y, size.z});
}

int Box::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Box>();
    copy->size = size;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Box::Regenerate() {
    ClearGeometry();
    const float X = size.x, Y = size.y, Z = size.z;
    // The top corners (z = Z) first, then the bottom ones in the same order.
    AddVertex(0, Y, Z);
    AddVertex(X, Y, Z);
    AddVertex(X, 0, Z);
    AddVertex(0, 0, Z);
    AddVertex(0, Y, 0);
    AddVertex(X, Y, 0);
    AddVertex(X, 0, 0);
    AddVertex(0, 0, 0);

    // Vertex i + 4 lies below vertex i. The first four pairs go round the top, the next four round
    // the bottom, and the last four are the uprights.
    static constexpr int kEdges[12][2] = {{0, 1}, {2, 1}, {2, 3}, {0, 3}, {4, 5}, {6, 5},
                                          {6, 7}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : kEdges) AddEdge(e[0], e[1]);

    // Faces z = Z, z = 0, x = X, x = 0, y = 0, y = Y, each counter-clockwise
    // seen from outside.
    static constexpr int kFaces[6][4] = {{3, 2, 1, 0}, {4, 5, 6, 7}, {2, 6, 5, 1},
                                         {7, 3, 0, 4}, {3, 7, 6, 2}, {4, 0, 1, 5}};
    // For positive sizes the first face runs (0, 0, Z), (X, 0, Z), (X, Y, Z), (0, Y, Z), which
    // turns from +X to +Y and so faces +Z.
    for (const auto& q : kFaces) AddQuad(q[0], q[1], q[2], q[3]);
    return Place();
}

void Box::Scale(float factor) {
    size.Scale(factor);
    Blob::Scale(factor);
    Regenerate();
}

// A box has no facet counts, so there is nothing to scale or rebuild.
void Box::ScaleFacets(float) {}

void Box::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Box::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    std::fputs("Box::\n", stream);
    size.Dump(stream);
}
