// The modeless edit window of a shape: one form for every shape class,
// laid out from the shape's descriptor (a field with its spin per row, in
// the group boxes the descriptor names) with the buttons Update, Transform
// and Material, plus the buttons of the shapes whose window differs. The
// form only maps its widgets to ShapeEditorCore. It is bound to the
// document of its shape, closes with it, and takes its transform window
// with it when it goes.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

#include "dialogs/ShapeEditorCore.h"
#include "dialogs/TransformDialogCore.h"
#include "dialogs/ui/ModelWindow.h"
#include "dialogs/ui/TransformDialog.h"
#include "scene/Blob.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class SpinButton;

class ShapeEditor : public ModelWindow<ToolWindow>, public Blob::EditDialog, public TransformDialogOwner {
    Q_OBJECT
public:
    ShapeEditor(const ShapeEditorDescriptor& descriptor, Blob& shape, CKovDoc& doc, QWidget* parent = nullptr);
    ~ShapeEditor() override;

    ShapeEditorCore& Core() { return core_; }

    // Blob::EditDialog and ToolWindow.
    void Activate() override;
    // Closes the transform window (without its notification), lets go of
    // the shape and the document, and goes from the event loop.
    void DestroyWindow() override;
    // The transform window's pose (wParam 0) or its closing (wParam 1).
    void OnTransformNotify(std::uint32_t message, std::uint32_t wParam) override;

    // ---- the controls, for tests
    QLineEdit* Field(std::size_t i) const { return fields_.at(i); }
    SpinButton* Spin(std::size_t i) const { return spins_.at(i); }
    QPushButton* Button(const QString& text) const;
    QRadioButton* AxisButton(int axis) const { return axis == 0 ? aboutX_ : aboutY_; }
    TransformDialog* Transform() const { return transform_.data(); }

    // ---- the buttons
    void OnUpdate();
    void OnMaterial();
    void OnTransform();
    void OnLoadShape();
    void OnImportUsr();
    void OnImportStl();
    void OnImportIges();
    void OnAxis(int axis);
    void OnSpin(std::size_t field, int delta);

    void accept() override { OnUpdate(); }
    void reject() override { DestroyWindow(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<std::string> TypedTexts() const;
    // The fields show the values as last exchanged.
    void ShowFields();
    void FocusField(int field);
    // The open-file dialog with the classic filter; "" when cancelled or when
    // the shape went while it was open.
    std::string AskOpenFile(const char* classicFilter, const QString& suffix, const QString& initialName);
    bool Alive() const { return core_.Shape() != nullptr; }

    ShapeEditorCore core_;
    std::vector<QLineEdit*> fields_;
    std::vector<SpinButton*> spins_;
    QRadioButton* aboutX_ = nullptr;
    QRadioButton* aboutY_ = nullptr;
    QPointer<TransformDialog> transform_;
    bool destroyed_ = false;
};

// Registers the editor of every shape class as its class's opener.
// findDocument names the document a shape lives in (null: none, and no
// editor opens); parent gives the window editors open over.
void InstallShapeEditors(std::function<CKovDoc*(Blob& shape)> findDocument, std::function<QWidget*()> parent);
void RemoveShapeEditors();
