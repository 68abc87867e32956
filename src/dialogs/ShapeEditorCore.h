// Everything of a shape's edit window that needs no window: the field values
// as last exchanged, their texts and validation, and the actions of the
// window's buttons and spins. The editor is bound to the document its shape
// lives in and acts on that document alone, whichever model is active. Its
// table of fields comes from the shape's descriptor, so one controller
// serves every shape class.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "shapes/ShapeEditorDescriptor.h"

class Blob;
class CKovDoc;
struct ShapeCatalogueEntry;

class ShapeEditorCore {
public:
    // Shown in the status bar when new values would need more vertices than
    // a mesh holds; the shape keeps its old values and mesh.
    static constexpr const char* kKeptOldMeshText =
        "The values need more than 65535 vertices; the shape keeps its old mesh.";

    ShapeEditorCore(const ShapeEditorDescriptor& descriptor, CKovDoc* doc);

    const ShapeEditorDescriptor& Descriptor() const { return *descriptor_; }
    // The catalogue row of the shape's class (captions of the edit and pose windows).
    const ShapeCatalogueEntry* Entry() const { return entry_; }
    std::string Caption() const;
    std::string TransformTitle() const;

    Blob* Shape() const { return shape_; }
    CKovDoc* Document() const { return doc_; }
    // The window goes or its document does: nothing is reached any more.
    void ForgetShape() { shape_ = nullptr; }
    void ForgetDocument() { doc_ = nullptr; }

    // ---- the fields
    // One value per descriptor field, in table order, and the axis choice.
    std::vector<double> values;
    int axis = 0;
    // Copies the shape's parameters into the fields and remembers the shape.
    void LoadFromShape(Blob& shape);
    std::string FieldText(std::size_t field) const;
    // Reads the texts in table order, each checked against its range; at
    // the first that fails, the prompt is shown and its index returned (the
    // fields before it keep their new values). -1 when every field passed.
    int ExchangeIn(const std::vector<std::string>& texts);

    // ---- the actions
    // The fields into the shape (a facet count clamped to its 16 bits), then
    // the shape is rebuilt. Values that would pass the vertex limit are put
    // back, the old mesh is rebuilt and the status bar says so: false then.
    bool ApplyToShape();
    // ApplyToShape, the document marked modified and redrawn. False when
    // nothing was applied or when the shape went while the views redrew.
    bool Apply();
    // Update: the fields are read and, when all pass, applied. The index of
    // a failing field, else -1.
    int OnUpdate(const std::vector<std::string>& texts);
    // A spin of field by delta (−1 up, +1 down): value −= delta × the
    // document's increment for the field's kind, a facet field kept at its
    // floor, then Apply. False when the field has no spin.
    bool OnSpin(std::size_t field, int delta);
    // The axis buttons: the fields are read as Update reads them and, when
    // they pass, applied with the new axis. The failing field, else -1.
    int OnAxis(int newAxis, const std::vector<std::string>& texts);
    // The material chosen for the shape (an index of the document's list).
    void SetMaterial(int index);
    // The pose of the transform window: the shape's position and angles, then Apply.
    void ApplyPose(const Vector& position, const Vector& anglesDeg);

    // ---- the file buttons (the path chosen in the window)
    // Load Shape of the outline shapes: the outline is replaced, applied and
    // reported in the status bar; false (outline unchanged) when the file
    // gave no outline.
    bool LoadOutline(const std::string& path);
    // The Custom window's importers; each applies the shape when it read.
    bool ImportUsr(const std::string& path);
    bool ImportStl(const std::string& path);
    bool ImportIges(const std::string& path, const std::function<bool(const std::vector<std::string>&)>& accept);

private:
    void ReadShape(const Blob& shape, std::vector<double>& out, int& outAxis) const;
    void WriteShape(Blob& shape, const std::vector<double>& in, int inAxis) const;
    float Increment(ShapeFieldKind kind) const;

    const ShapeEditorDescriptor* descriptor_;
    const ShapeCatalogueEntry* entry_;
    CKovDoc* doc_;
    Blob* shape_ = nullptr;
};
