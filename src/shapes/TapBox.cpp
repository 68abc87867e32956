/*
 * Builds, stores, copies and scales a box whose two parallel rectangles may differ in size. The
 * dimensions in frontFace and backFace are the source of the shape, and Regenerate derives the
 * mesh from them. Scale therefore changes the dimensions first and rebuilds last, while Serialize
 * and Reproduce carry dimensions rather than vertices.
 */
#include "shapes/TapBox.h"

#include <string>

#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(TapBox, "TapBox", 0)

void TapBox::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    // Saving and loading share this field order, so moving a line would make existing records load
    // into the wrong members.
    ar.Float(backFace.x);
    ar.Float(backFace.y);
    ar.Embedded(frontFace);
    if (ar.IsLoading()) {
        backFace.z = 0;
        FinishLoadingShape(*this, {backFace.x, backFace.y, frontFace.x, frontFace.y, frontFace.z});
    }
}

int TapBox::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<TapBox>();
    copy->frontFace = frontFace;
    copy->backFace = backFace;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool TapBox::Regenerate() {
    ClearGeometry();
    const float fx = frontFace.x, fy = frontFace.y, fz = frontFace.z;
    const float bx = backFace.x, by = backFace.y;
    // Vertex indices 0 to 7, in the order of the AddVertex calls below; reordering those calls
    // would rewire the edges and faces.
    enum { a, b, c, d, e, f, g, h };
    // The back face at the height, centred over the front face.
    AddVertex((fx - bx) / 2, (fy + by) / 2, fz);
    // With the default faces, 7 by 10 and 8 by 12, the back spans x from -0.5 to 7.5 and y from -1
    // to 11.
    AddVertex((fx + bx) / 2, (fy + by) / 2, fz);
    AddVertex((fx + bx) / 2, (fy - by) / 2, fz);
    AddVertex((fx - bx) / 2, (fy - by) / 2, fz);
    // The front face at z = 0.
    AddVertex(0, fy, 0);
    AddVertex(fx, fy, 0);
    AddVertex(fx, 0, 0);
    AddVertex(0, 0, 0);

    static constexpr int kEdges[12][2] = {{a, b}, {c, b}, {c, d}, {a, d}, {e, f}, {g, f},
                                          {g, h}, {e, h}, {a, e}, {b, f}, {c, g}, {d, h}};
    for (const auto& edge : kEdges) AddEdge(edge[0], edge[1]);

    // Back (facing +Z), front (facing -Z), then the four slanted sides.
    static constexpr int kFaces[6][4] = {{d, c, b, a}, {e, f, g, h}, {c, g, f, b},
                                         {h, d, a, e}, {d, h, g, c}, {e, a, b, f}};
    // Each corner list runs counterclockwise seen from outside the box; reversing one would turn
    // that face inward.
    for (const auto& q : kFaces) AddQuad(q[0], q[1], q[2], q[3]);
    return Place();
}

void TapBox::Scale(float factor) {
    frontFace.Scale(factor);
    backFace.Scale(factor);
    Blob::Scale(factor);
    Regenerate();
}

void TapBox::OpenEditDialog() { OpenShapeEditDialog(*this); }

void TapBox::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line = platform::Format("TapBox::  %f %f  back x, y\n", backFace.x, backFace.y);
    std::fputs(line.c_str(), stream);
    frontFace.Dump(stream);
}
