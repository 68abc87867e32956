/*
 * Describes the edit window of each shape class as data and supplies the functions that move
 * values between a window and a shape. Each field row holds a getter and setter made from a
 * pointer to member, so a generic editor can work through Blob and double alone. Table gathers the
 * rows into descriptors and then adds the few per-class differences; lookups return pointers into
 * that one static table. The setters, the axis setter and the finishing step only store values, so
 * the caller must have the shape regenerate its mesh afterwards.
 */
#include "shapes/ShapeEditorDescriptor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "shapes/ArchedBox.h"
#include "shapes/Ball.h"
#include "shapes/Box.h"
#include "shapes/BoxHole.h"
#include "shapes/Custom.h"
#include "shapes/Cylinder.h"
#include "shapes/CylinderSlice.h"
#include "shapes/Elbow.h"
#include "shapes/Extrusion.h"
#include "shapes/Frame.h"
#include "shapes/PieWedge.h"
#include "shapes/Pipe.h"
#include "shapes/Pyramid.h"
#include "shapes/Rotation.h"
#include "shapes/RoundBox.h"
#include "shapes/RoundPlate.h"
#include "shapes/Sphere.h"
#include "shapes/TapBox.h"
#include "shapes/TapPipe.h"

namespace {

// ---- accessors of one parameter of a shape class

template <class S, float S::*M>
double GetFloat(const Blob& b) {
    // The cast is unchecked: the shape must be of class S, so a descriptor may only be used with a
    // shape of the class it names. The same holds for the other accessors here.
    return static_cast<double>(static_cast<const S&>(b).*M);
}
template <class S, float S::*M>
void SetFloat(Blob& b, double v) {
    // Narrows to float without any limit; a field's minimum and maximum are data for the editor
    // and are not applied here.
    static_cast<S&>(b).*M = static_cast<float>(v);
}

// Reaches one coordinate in two steps, first the Vector member of the shape, then the component of
// that Vector, so a single template serves x, y and z of any Vector parameter.
template <class S, Vector S::*V, float Vector::*C>
double GetComponent(const Blob& b) {
    return static_cast<double>((static_cast<const S&>(b).*V).*C);
}
template <class S, Vector S::*V, float Vector::*C>
void SetComponent(Blob& b, double v) {
    (static_cast<S&>(b).*V).*C = static_cast<float>(v);
}

template <class S, std::uint16_t S::*M>
double GetCount(const Blob& b) {
    return static_cast<double>(static_cast<const S&>(b).*M);
}
// A count from the window is clamped to the 16 bits the shape holds before
// it is narrowed: a negative value is 0, below every floor.
template <class S, std::uint16_t S::*M>
void SetCount(Blob& b, double v) {
    // NaN is handled first because std::clamp would pass it through, and converting it to an
    // integer is undefined. Otherwise 4.9 becomes 4, -3 becomes 0 and 70000 becomes 65535.
    const double clamped = std::isnan(v) ? 0.0 : std::clamp(std::trunc(v), 0.0, 65535.0);
    static_cast<S&>(b).*M = static_cast<std::uint16_t>(clamped);
}

// The lowest int value, so no count can lie below it. Length and angle rows use it too, since a
// floor concerns facet spins only.
constexpr int kNone = ShapeField::kNoFloor;
constexpr ShapeFieldKind L = ShapeFieldKind::Length;
constexpr ShapeFieldKind A = ShapeFieldKind::Angle;
constexpr ShapeFieldKind F = ShapeFieldKind::Facets;

// Each of these macros expands to two initialisers, getter then setter, matching the order of the
// last two members of ShapeField. Swapping those members means swapping them here.
#define ARMIVO_FLOAT(S, M) &GetFloat<S, &S::M>, &SetFloat<S, &S::M>
#define ARMIVO_COMPONENT(S, V, C) &GetComponent<S, &S::V, &Vector::C>, &SetComponent<S, &S::V, &Vector::C>
#define ARMIVO_COUNT(S, M) &GetCount<S, &S::M>, &SetCount<S, &S::M>

// Rows are positional: label, group, kind, ranged, minimum, maximum, spin, floor, getter, setter.
// Where ranged is false, the 0, 0 that follows is a filler and not a range that admits only zero.
const ShapeField kFrame[] = {
    {"X", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(Frame, axisLengths, x)},
    {"Y", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(Frame, axisLengths, y)},
    {"Z", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(Frame, axisLengths, z)},
};
const ShapeField kBox[] = {
    {"X-Length", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(Box, size, x)},
    {"Y-Width", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(Box, size, y)},
    {"Z-Height", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(Box, size, z)},
};
// The range and the floor are separate rules: 3 to 1000 is for the check on Update, while the last
// 3 stops the spin button. Change both when the smallest count changes.
const ShapeField kCylinder[] = {
    {"Diameter", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Cylinder, diameter)},
    {"Length", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Cylinder, length)},
    {"Facets", nullptr, F, true, 3, 1000, true, 3, ARMIVO_COUNT(Cylinder, facetCount)},
};
// The three direction components have no spin button; only the magnitude does.
const ShapeField kExtrusion[] = {
    {"X", "Direction", L, false, 0, 0, false, kNone, ARMIVO_COMPONENT(Extrusion, direction, x)},
    {"Y", "Direction", L, false, 0, 0, false, kNone, ARMIVO_COMPONENT(Extrusion, direction, y)},
    {"Z", "Direction", L, false, 0, 0, false, kNone, ARMIVO_COMPONENT(Extrusion, direction, z)},
    {"Mag.", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Extrusion, magnitude)},
};
const ShapeField kBoxHole[] = {
    {"Box Width", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(BoxHole, boxWidth)},
    {"Hole Diameter", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(BoxHole, holeDiameter)},
    {"Length", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(BoxHole, length)},
    {"Theta (deg)", nullptr, A, true, 5, 360, true, kNone, ARMIVO_FLOAT(BoxHole, theta)},
    {"Facets", nullptr, F, true, 3, 1000, true, 3, ARMIVO_COUNT(BoxHole, facetCount)},
};
// The facet range starts at 1 but the spin floor is 2, so a count of 1 can be typed though not
// reached by spinning down.
const ShapeField kArchedBox[] = {
    {"X-Length", nullptr, L, true, 0, 100000, true, kNone, ARMIVO_FLOAT(ArchedBox, length)},
    {"Y-Width 1", "Arch", L, true, 0, 100000, true, kNone, ARMIVO_FLOAT(ArchedBox, wid1)},
    {"Facets", "Arch", F, true, 1, 10000, true, 2, ARMIVO_COUNT(ArchedBox, facetCount)},
    {"Y-Width 2", nullptr, L, true, 0, 100000, true, kNone, ARMIVO_FLOAT(ArchedBox, wid2)},
    {"Z-Depth", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(ArchedBox, depth)},
};
// Theta Facets has neither range nor floor, so SetCount's 0 to 65535 is the only limit these
// tables give it.
const ShapeField kBall[] = {
    {"Outer Radius", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Ball, radius)},
    {"Theta Facets", nullptr, F, false, 0, 0, true, kNone, ARMIVO_COUNT(Ball, thetaFacets)},
    {"Phi Facets", nullptr, F, true, 3, 360, true, kNone, ARMIVO_COUNT(Ball, phiFacets)},
};
const ShapeField kCylinderSlice[] = {
    {"Radius", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(CylinderSlice, radius)},
    {"Length", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(CylinderSlice, length)},
    {"Cut Radius", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(CylinderSlice, cutRadius)},
    {"Facets", nullptr, F, true, 3, 1000, true, 3, ARMIVO_COUNT(CylinderSlice, facetCount)},
};
// Two rows are labelled "Facets": the first is the count around the pipe section, the second the
// count along the bend. A label is therefore no key to a field; its position and accessors are.
const ShapeField kElbow[] = {
    {"Diameter (OD)", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Elbow, outerDiameter)},
    {"Wall Thickness", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Elbow, wall)},
    {"Pipe Span (deg)", nullptr, A, true, 5, 360, true, kNone, ARMIVO_FLOAT(Elbow, pipeSpan)},
    {"Pipe Theta (deg)", nullptr, A, false, 0, 0, true, kNone, ARMIVO_FLOAT(Elbow, pipeTheta)},
    {"Facets", nullptr, F, true, 3, 1000, true, 3, ARMIVO_COUNT(Elbow, facetCount)},
    {"Radius of Curvature", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Elbow, curvatureRadius)},
    {"Curvature Span (deg)", nullptr, A, false, 0, 0, true, kNone, ARMIVO_FLOAT(Elbow, curvatureSpan)},
    {"Facets", nullptr, F, false, 0, 0, true, kNone, ARMIVO_COUNT(Elbow, curvatureFacets)},
};
// The editor is stricter than the shape here: RoundPlate builds counts of 1 and 2 as they are, but
// this range and floor begin at 3.
const ShapeField kRoundPlate[] = {
    {"X-Length", nullptr, L, true, 0, 100000, true, kNone, ARMIVO_COMPONENT(RoundPlate, size, x)},
    {"Y-Width", nullptr, L, true, 0, 100000, true, kNone, ARMIVO_COMPONENT(RoundPlate, size, y)},
    {"Z-Depth", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(RoundPlate, size, z)},
    {"Radius", "Corner", L, true, 0, 100000, true, kNone, ARMIVO_FLOAT(RoundPlate, cornerRadius)},
    {"Facets", "Corner", F, true, 3, 10000, true, 3, ARMIVO_COUNT(RoundPlate, facetCount)},
};
const ShapeField kPyramid[] = {
    {"X-Length", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(Pyramid, size, x)},
    {"Y-Width", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(Pyramid, size, y)},
    {"Z-Height", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(Pyramid, size, z)},
};
// The height is stored in frontFace.z. The matching backFace.z has no row, and BackFaceOnBase sets
// it when the fields are applied.
const ShapeField kTapBox[] = {
    {"X-Length", "Front Face", L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(TapBox, frontFace, x)},
    {"Y-Width", "Front Face", L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(TapBox, frontFace, y)},
    {"X-Length", "Back Face", L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(TapBox, backFace, x)},
    {"Y-Width", "Back Face", L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(TapBox, backFace, y)},
    {"Z-Height", nullptr, L, false, 0, 0, true, kNone, ARMIVO_COMPONENT(TapBox, frontFace, z)},
};
const ShapeField kPieWedge[] = {
    {"Diameter", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(PieWedge, diameter)},
    {"Length", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(PieWedge, length)},
    {"Span", nullptr, A, true, 0, 360, true, kNone, ARMIVO_FLOAT(PieWedge, span)},
    {"Facets", nullptr, F, true, 3, 1000, true, 3, ARMIVO_COUNT(PieWedge, facetCount)},
};
const ShapeField kPipe[] = {
    {"Diameter (OD)", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Pipe, outerDiameter)},
    {"Wall Thickness", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Pipe, wall)},
    {"Length", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Pipe, length)},
    {"Theta (deg)", nullptr, A, true, 5, 360, true, kNone, ARMIVO_FLOAT(Pipe, theta)},
    {"Facets", nullptr, F, true, 3, 1000, true, 3, ARMIVO_COUNT(Pipe, facetCount)},
};
// The floor of 3 binds the spin button only; a typed facet count is checked against no range.
const ShapeField kTapPipe[] = {
    {"Diameter 1", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(TapPipe, outerDiameter)},
    {"Diameter 2", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(TapPipe, outerDiameter2)},
    {"Wall Thickness", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(TapPipe, wall)},
    {"Length", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(TapPipe, length)},
    {"Theta (deg)", nullptr, A, true, 5, 360, true, kNone, ARMIVO_FLOAT(TapPipe, theta)},
    {"Facets", nullptr, F, false, 0, 0, true, 3, ARMIVO_COUNT(TapPipe, facetCount)},
};
// Values within range can still be refused as a mesh: with both counts at 1000, Sphere::Regenerate
// asks for 2 × 1001 × 1001 = 2,004,002 vertices, far over the 16-bit budget.
const ShapeField kSphere[] = {
    {"Outer Radius", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Sphere, radius)},
    {"Wall Thickness", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(Sphere, wall)},
    {"Theta Span", nullptr, A, true, 10, 360, true, kNone, ARMIVO_FLOAT(Sphere, theta)},
    {"Facets", nullptr, F, true, 3, 1000, true, 3, ARMIVO_COUNT(Sphere, thetaFacets)},
    {"Phi Span", nullptr, A, true, 10, 360, true, kNone, ARMIVO_FLOAT(Sphere, phi)},
    {"Facets", nullptr, F, true, 3, 1000, true, 3, ARMIVO_COUNT(Sphere, phiFacets)},
};
// Each facet count follows the width it belongs to, which is all that tells the two "Facets" rows
// apart for the reader.
const ShapeField kRoundBox[] = {
    {"X-Length", nullptr, L, true, 0, 100000, true, kNone, ARMIVO_FLOAT(RoundBox, length)},
    {"Y-Width 1", nullptr, L, true, 0, 100000, true, kNone, ARMIVO_FLOAT(RoundBox, width1)},
    {"Facets", nullptr, F, true, 3, 10000, true, 3, ARMIVO_COUNT(RoundBox, facets1)},
    {"Y-Width 2", nullptr, L, true, 0, 100000, true, kNone, ARMIVO_FLOAT(RoundBox, width2)},
    {"Facets", nullptr, F, true, 3, 10000, true, 3, ARMIVO_COUNT(RoundBox, facets2)},
    {"Z-Depth", nullptr, L, false, 0, 0, true, kNone, ARMIVO_FLOAT(RoundBox, depth)},
};
// The count is unsigned here: its spin has no floor of the shape's, only
// the field's own range, 0 to 1000.
const ShapeField kRotation[] = {
    {"Span (Deg.)", nullptr, A, true, 0, 360, true, kNone, ARMIVO_FLOAT(Rotation, span)},
    {"Facets", nullptr, F, true, 0, 1000, true, 0, ARMIVO_COUNT(Rotation, facetCount)},
};

#undef ARMIVO_FLOAT
#undef ARMIVO_COMPONENT
#undef ARMIVO_COUNT

void BackFaceOnBase(Blob& shape) { static_cast<TapBox&>(shape).backFace.z = 0.0f; }

// The descriptor keeps a view of the rows, not a copy, so they must be static arrays such as those
// above. Flags and the finishing step keep their defaults until Table sets them.
ShapeEditorDescriptor Row(const char* className, std::span<const ShapeField> fields) {
    ShapeEditorDescriptor d;
    d.className = className;
    d.fields = fields;
    return d;
}

// Built once, on first use, and const from then on, so pointers to its elements stay valid. The
// order differs from the catalogue's (RoundPlate stands before Rotation here), so pair the two
// tables by class name and not by index.
const std::vector<ShapeEditorDescriptor>& Table() {
    static const std::vector<ShapeEditorDescriptor> table = [] {
        std::vector<ShapeEditorDescriptor> t = {
            Row("ArchedBox", kArchedBox), Row("Ball", kBall),       Row("Box", kBox),
            Row("BoxHole", kBoxHole),     Row("Custom", {}),        Row("Cylinder", kCylinder),
            Row("CylinderSlice", kCylinderSlice), Row("Elbow", kElbow), Row("Extrusion", kExtrusion),
            Row("Frame", kFrame),         Row("PieWedge", kPieWedge), Row("Pipe", kPipe),
            Row("Pyramid", kPyramid),     Row("RoundPlate", kRoundPlate), Row("Rotation", kRotation),
            Row("RoundBox", kRoundBox),   Row("Sphere", kSphere),   Row("TapBox", kTapBox),
            Row("TapPipe", kTapPipe),
        };
        for (ShapeEditorDescriptor& d : t) {
            // As a string_view the name is compared by its characters; comparing the bare pointers
            // would compare addresses. A name that matches no row is passed over silently, so a
            // renamed class must be changed here as well.
            const std::string_view name = d.className;
            if (name == "Custom") d.importButtons = true;
            if (name == "Extrusion" || name == "Rotation") d.loadShape = true;
            // Rotation gets three flags in all: loadShape from the line above and these two.
            if (name == "Rotation") d.axisChoice = d.unsignedFacets = true;
            if (name == "TapBox") d.finishApply = &BackFaceOnBase;
        }
        return t;
    }();
    return table;
}

}  // namespace

const ShapeEditorDescriptor* FindShapeEditor(std::string_view className) {
    // Compares whole names, case included. Custom is found like the others, with an empty field
    // list, so null means an unknown class and not a window without fields.
    for (const ShapeEditorDescriptor& d : Table())
        if (className == d.className) return &d;
    return nullptr;
}

std::span<const ShapeEditorDescriptor> ShapeEditors() { return Table(); }

// A shape that is not a Rotation reads as 0, the same answer as a Rotation about X, so the result
// does not tell whether the shape has an axis at all. Any nonzero stored byte reads as 1.
int ShapeAxis(const Blob& shape) {
    const auto* rotation = dynamic_cast<const Rotation*>(&shape);
    return rotation && rotation->axis != 0 ? 1 : 0;
}

void SetShapeAxis(Blob& shape, int axis) {
    // Reduced to 0 or 1 before narrowing: 256 cast straight to a byte would become 0, but here it
    // gives 1. Other shapes are left untouched.
    if (auto* rotation = dynamic_cast<Rotation*>(&shape)) rotation->axis = static_cast<std::uint8_t>(axis != 0 ? 1 : 0);
}
