/*
 * Edits one shape through a descriptor whose fields get and set its numbers. LoadFromShape copies
 * the shape into values and axis and has to run first, since the changing actions do nothing while
 * shape_ is null. Updates, spins and axis changes alter those copies; ApplyToShape writes them
 * back and regenerates, restoring the former numbers when the mesh is refused. Apply adds the
 * modified flag and the redraw. Pose, outline and import changes go straight into the shape and
 * then share Apply.
 */
#include "dialogs/ShapeEditorCore.h"

#include <algorithm>
#include <cmath>

#include "dialogs/FieldExchange.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "shapes/Custom.h"
#include "shapes/CustomImport.h"
#include "shapes/Extrusion.h"
#include "shapes/OutlineFile.h"
#include "shapes/Rotation.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeFamily.h"

ShapeEditorCore::ShapeEditorCore(const ShapeEditorDescriptor& descriptor, CKovDoc* doc)
    : descriptor_(&descriptor), entry_(FindShapeEntry(descriptor.className)), doc_(doc) {
    values.assign(descriptor.fields.size(), 0.0);
}

// A class without a catalogue entry falls back to its class name.
std::string ShapeEditorCore::Caption() const { return entry_ ? entry_->editCaption : descriptor_->className; }

std::string ShapeEditorCore::TransformTitle() const {
    return entry_ ? entry_->transformTitle : std::string(descriptor_->className) + " Position";
}

void ShapeEditorCore::ReadShape(const Blob& shape, std::vector<double>& out, int& outAxis) const {
    out.resize(descriptor_->fields.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = descriptor_->fields[i].get(shape);
    outAxis = ShapeAxis(shape);
}

void ShapeEditorCore::WriteShape(Blob& shape, const std::vector<double>& in, int inAxis) const {
    for (std::size_t i = 0; i < descriptor_->fields.size() && i < in.size(); ++i) descriptor_->fields[i].set(shape, in[i]);
    if (descriptor_->axisChoice) SetShapeAxis(shape, inAxis);
    // This hook runs last so that it sees all the new field values and the new axis.
    if (descriptor_->finishApply) descriptor_->finishApply(shape);
}

void ShapeEditorCore::LoadFromShape(Blob& shape) {
    // Only the address is held, so the shape must stay alive for as long as shape_ points at it.
    shape_ = &shape;
    ReadShape(shape, values, axis);
}

std::string ShapeEditorCore::FieldText(std::size_t field) const {
    if (field >= values.size()) return std::string();
    if (descriptor_->fields[field].IsInteger()) return FieldExchange::IntText(static_cast<int>(values[field]));
    return FieldExchange::FloatText(static_cast<float>(values[field]));
}

int ShapeEditorCore::ExchangeIn(const std::vector<std::string>& texts) {
    FieldExchange exchange;
    for (std::size_t i = 0; i < descriptor_->fields.size(); ++i) {
        const ShapeField& f = descriptor_->fields[i];
        const std::string& text = i < texts.size() ? texts[i] : std::string();
        if (f.IsInteger()) {
            int v = static_cast<int>(values[i]);
            const bool ok = f.ranged ? exchange.ReadInt(text, v, static_cast<int>(f.minimum), static_cast<int>(f.maximum))
                                     : exchange.ReadInt(text, v);
            // The index of the bad field is returned. Fields before it are already in values, but
            // the shape is untouched: a failure at field 2 leaves 0 and 1 with their new numbers.
            if (!ok) return static_cast<int>(i);
            values[i] = v;
        } else {
            float v = static_cast<float>(values[i]);
            const bool ok = f.ranged ? exchange.ReadFloat(text, v, static_cast<float>(f.minimum),
                                                          static_cast<float>(f.maximum))
                                     : exchange.ReadFloat(text, v);
            if (!ok) return static_cast<int>(i);
            values[i] = v;
        }
    }
    return -1;
}

bool ShapeEditorCore::ApplyToShape() {
    if (!shape_) return false;
    std::vector<double> old;
    int oldAxis = 0;
    // The old numbers have to come from the shape, because values already holds the edited ones.
    ReadShape(*shape_, old, oldAxis);
    WriteShape(*shape_, values, axis);
    bool refused = false;
    {
        // The shape predicts its vertex count before it builds anything.
        OversizeProbe probe;
        // The probe must exist while the mesh is regenerated and be asked before the block ends;
        // it is gone by the time the old mesh is rebuilt below.
        shape_->Regenerate();
        refused = probe.Refused();
    }
    if (!refused) return true;
    // Only the shape goes back to the old numbers; values and axis keep the refused ones.
    WriteShape(*shape_, old, oldAxis);
    shape_->Regenerate();
    platform::GetHost().SetStatusText(kKeptOldMeshText);
    return false;
}

bool ShapeEditorCore::Apply() {
    if (!shape_ || !doc_) return false;
    if (!ApplyToShape()) return false;
    doc_->SetModifiedFlag(true);
    doc_->Redraw();
    // The redraw lets the window's events run: the shape (and with it this
    // window) may have gone meanwhile.
    return shape_ != nullptr && doc_ != nullptr;
}

int ShapeEditorCore::OnUpdate(const std::vector<std::string>& texts) {
    const int failed = ExchangeIn(texts);
    // A result of -1 says only that the texts were read, not that the shape accepted the new mesh.
    if (failed < 0) Apply();
    return failed;
}

// Reads doc_ unchecked, so a caller must have tested it, as OnSpin does.
float ShapeEditorCore::Increment(ShapeFieldKind kind) const {
    switch (kind) {
        case ShapeFieldKind::Length: return doc_->preferences.positionIncrement;
        case ShapeFieldKind::Angle: return doc_->preferences.rotationIncrement;
        case ShapeFieldKind::Facets: return static_cast<float>(doc_->preferences.facetIncrement);
    }
    return 0.0f;
}

bool ShapeEditorCore::OnSpin(std::size_t field, int delta) {
    if (field >= values.size() || !descriptor_->fields[field].spin || !doc_ || !shape_) return false;
    const ShapeField& f = descriptor_->fields[field];
    double v = values[field];
    if (f.IsInteger()) {
        v -= static_cast<double>(delta) * static_cast<double>(Increment(f.kind));
        // The floor catches steps that go too low: with a floor of 3 and an increment of 2, delta
        // 1 takes 4 to 2, which becomes 3. The upper limit on the next line applies only to ranged
        // fields of descriptors with unsignedFacets.
        if (f.floor != ShapeField::kNoFloor && v < f.floor) v = f.floor;
        if (descriptor_->unsignedFacets && f.ranged) v = std::min(v, f.maximum);
    } else {
        // Single precision, as the field holds it.
        v = static_cast<double>(static_cast<float>(v) - static_cast<float>(delta) * Increment(f.kind));
    }
    values[field] = v;
    Apply();
    // True means the spin was taken, whatever Apply returned.
    return true;
}

int ShapeEditorCore::OnAxis(int newAxis, const std::vector<std::string>& texts) {
    // The typed texts are taken before the axis changes, so pending edits are applied with it; a
    // bad text leaves the old axis in place.
    const int failed = ExchangeIn(texts);
    if (failed >= 0) return failed;
    axis = newAxis != 0 ? 1 : 0;
    Apply();
    return -1;
}

void ShapeEditorCore::SetMaterial(int index) {
    if (!shape_ || !doc_ || index < 0 || static_cast<std::size_t>(index) >= doc_->materials.size()) return;
    // The material goes straight onto the shape without ApplyToShape, so no mesh is regenerated
    // here and there is no refusal to undo.
    shape_->material = static_cast<std::uint16_t>(index);
    doc_->SetModifiedFlag(true);
    doc_->Redraw();
}

void ShapeEditorCore::ApplyPose(const Vector& position, const Vector& anglesDeg) {
    if (!shape_) return;
    shape_->position = position;
    shape_->orientation = anglesDeg;
    Apply();
}

bool ShapeEditorCore::LoadOutline(const std::string& path) {
    Outline* outline = nullptr;
    // A dynamic_cast of a null pointer gives null, so a missing shape and a shape without an
    // outline both end in the false return below.
    if (auto* extrusion = dynamic_cast<Extrusion*>(shape_)) outline = &extrusion->outline;
    if (auto* rotation = dynamic_cast<Rotation*>(shape_)) outline = &rotation->outline;
    if (!outline || !LoadOutlineFile(path, *outline)) return false;
    // The count is taken before Apply, because its redraw may let the shape go and the outline
    // with it.
    const std::size_t count = outline->size();
    if (Apply()) platform::GetHost().SetStatusText(OutlineLoadedText(count));
    // True says that the file was loaded; the status text appears only when Apply succeeded too.
    return true;
}

bool ShapeEditorCore::ImportUsr(const std::string& path) {
    auto* custom = dynamic_cast<Custom*>(shape_);
    if (!custom || !ImportUsrFile(*custom, path)) return false;
    // The text is built before Apply for the same reason as the outline count: custom may no
    // longer exist afterwards.
    const std::string text = UsrLoadedText(*custom);
    if (Apply()) platform::GetHost().SetStatusText(text);
    return true;
}

bool ShapeEditorCore::ImportStl(const std::string& path) {
    auto* custom = dynamic_cast<Custom*>(shape_);
    if (!custom || !ImportStlFile(*custom, path)) return false;
    // The import has already changed the shape; Apply writes the edited fields over it and
    // regenerates. Its result is dropped, so true means only that the import succeeded.
    Apply();
    return true;
}

bool ShapeEditorCore::ImportIges(const std::string& path,
                                 const std::function<bool(const std::vector<std::string>&)>& accept) {
    auto* custom = dynamic_cast<Custom*>(shape_);
    if (!custom || !ImportIgesFile(*custom, path, accept)) return false;
    Apply();
    return true;
}
