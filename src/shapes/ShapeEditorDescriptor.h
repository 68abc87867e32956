// What a shape's edit window shows and how each of its fields reaches the
// shape: one small table per shape class (label, group box, kind, range,
// spin step and spin floor, and the parameter it reads and writes). One
// generic editor is driven by these tables; a shape whose window differs
// names its difference with a flag (import buttons, Load Shape, the axis
// choice). Values travel as doubles; a facet count is written to the shape
// clamped to 0-65535 before it is narrowed, so a negative count is below
// every floor and never a large count.
#pragma once

#include <span>
#include <string_view>

class Blob;

enum class ShapeFieldKind {
    Length,  // float, stepped by the position increment
    Angle,   // float, stepped by the rotation increment (degrees)
    Facets,  // integer, stepped by the facet increment
};

struct ShapeField {
    const char* label;
    // The group box the field stands in, or null.
    const char* group;
    ShapeFieldKind kind;
    // Whether Update checks the value against [minimum, maximum].
    bool ranged;
    double minimum;
    double maximum;
    // Whether the field has a spin button.
    bool spin;
    // A facet spin never steps below this; kNoFloor: no floor.
    int floor;
    double (*get)(const Blob& shape);
    void (*set)(Blob& shape, double value);

    static constexpr int kNoFloor = -2147483647 - 1;
    bool IsInteger() const { return kind == ShapeFieldKind::Facets; }
};

struct ShapeEditorDescriptor {
    // The class the editor edits, as the catalogue names it.
    const char* className;
    std::span<const ShapeField> fields;
    // The Custom window's three Import buttons.
    bool importButtons = false;
    // The "Load Shape" button of the outline shapes.
    bool loadShape = false;
    // The "About X" / "About Y" choice of the solid of revolution.
    bool axisChoice = false;
    // The facet field is unsigned: its spin stays within 0 and its range.
    bool unsignedFacets = false;
    // Applying the fields ends with this, when set (the tapered box puts its
    // back face on z = 0).
    void (*finishApply)(Blob& shape) = nullptr;
};

// The descriptor of the class of that name, or null.
const ShapeEditorDescriptor* FindShapeEditor(std::string_view className);
// Every descriptor, one per catalogue class.
std::span<const ShapeEditorDescriptor> ShapeEditors();

// The axis of a solid of revolution (0 about X, 1 about Y) as the editor
// reads and writes it.
int ShapeAxis(const Blob& shape);
void SetShapeAxis(Blob& shape, int axis);
