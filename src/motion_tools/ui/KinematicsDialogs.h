// The kinematic inspection windows, each the form over its working part:
// the Denavit–Hartenberg table, the Jacobian and the Robustness Tracker.
// Each is its document's tool window of its kind.
#pragma once

#include "dialogs/ui/ModelWindow.h"
#include "motion_tools/DhParameters.h"
#include "motion_tools/KinematicsTools.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SpinButton;

// Holds its DhParameters by value, so the working table belongs to this window and is destroyed
// with it.
class DhParametersDialog : public ModelWindow<RefreshToolWindow> {
public:
    DhParametersDialog(CKovDoc& doc, QWidget* parent);

    void Refresh() override;
    void OnOK();
    void OnSpinLink(int delta);
    void OnSpinParameter(int which, int delta);
    void OnSelectLink(int row);
    void OnInsertBefore();
    void OnAddAfter();
    void OnRemoveLink();
    void OnBuildDefault();
    // The inherited accept is not called, so confirming does what OnOK does and closes the window
    // only if OnOK does that.
    void accept() override { OnOK(); }

    // Refers to a member of this window, so the reference must not be kept longer than the dialog.
    DhParameters& Core() { return core_; }
    QListWidget* LinkList() const { return list_; }
    // 0 alpha, 1 a, 2 d, 3 theta.
    QLineEdit* Field(int which) const { return fields_[std::size_t(which)]; }
    // Takes the same 0 to 3 order as Field. The index is not checked: a value outside that range
    // reads past the array, and -1 becomes a huge index in the cast.
    SpinButton* ParameterSpin(int which) const { return spins_[std::size_t(which)]; }
    SpinButton* LinkSpin() const { return linkSpin_; }
    QCheckBox* RegenerateBox() const { return regenerate_; }

private:
    void ShowFields();
    bool ReadFields();

    DhParameters core_;
    QListWidget* list_ = nullptr;
    std::array<QLineEdit*, 4> fields_{};
    std::array<SpinButton*, 4> spins_{};
    SpinButton* linkSpin_ = nullptr;
    QRadioButton* revolute_ = nullptr;
    QRadioButton* prismatic_ = nullptr;
    QCheckBox* regenerate_ = nullptr;
    bool showing_ = false;
};

class JacobianDialog : public ModelWindow<RefreshToolWindow> {
public:
    JacobianDialog(CKovDoc& doc, QWidget* parent);
    void Refresh() override;
    // Confirming only runs Refresh again; the inherited accept, which would close the window, is
    // not called.
    void accept() override { Refresh(); }
    QPlainTextEdit* Text() const { return text_; }

private:
    QPlainTextEdit* text_ = nullptr;
};

class RobustnessDialog : public ModelWindow<RobustnessToolWindow> {
public:
    RobustnessDialog(CKovDoc& doc, QWidget* parent);
    // Overrides the base window's hook, so a caller holding only a RobustnessToolWindow can
    // deliver samples here.
    void AddSample(float robustness) override;
    void OnReset();
    void OnTruss();

    RobustnessTracker& Core() { return core_; }
    // 0 minimum, 1 maximum, 2 average, 3 current, 4 samples.
    QLineEdit* Field(int i) const { return fields_[std::size_t(i)]; }
    QCheckBox* TrussBox() const { return truss_; }
    QPushButton* ResetButton() const { return reset_; }

private:
    void ShowFields();

    RobustnessTracker core_;
    // The slots follow the order given at Field and stay null until they are assigned.
    std::array<QLineEdit*, 5> fields_{};
    QCheckBox* truss_ = nullptr;
    QPushButton* reset_ = nullptr;
};
