// The Joint Control window: the form over JointControl. It is the document's
// joint-control tool window, refreshed by every robot update; Enter applies
// the six fields, the spins step one joint, Copy and Paste exchange the
// values as text. Esc and the close box close it.
#pragma once

#include "dialogs/ui/ModelWindow.h"
#include "motion_tools/JointControl.h"

#include <array>

class QLineEdit;
class QPushButton;
class SpinButton;

class JointControlDialog : public ModelWindow<RefreshToolWindow> {
public:
    JointControlDialog(CKovDoc& doc, QWidget* parent);

    void Refresh() override;
    void OnOK();
    void OnCopy();
    void OnPaste();
    void OnSpinJoint(int n, int delta);

    QLineEdit* Field(int i) const { return fields_[std::size_t(i)]; }
    SpinButton* Spin(int i) const { return spins_[std::size_t(i)]; }
    QPushButton* CopyButton() const { return copy_; }
    QPushButton* PasteButton() const { return paste_; }
    JointControl& Core() { return core_; }

    void accept() override { OnOK(); }

private:
    void ShowFields();
    // False (after the prompt) when a field is no number.
    bool ReadFields();

    JointControl core_;
    std::array<QLineEdit*, JointControl::kFields> fields_{};
    std::array<SpinButton*, JointControl::kFields> spins_{};
    QPushButton* copy_ = nullptr;
    QPushButton* paste_ = nullptr;
};
