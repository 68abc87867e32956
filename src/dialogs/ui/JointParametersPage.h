// The sheet's "Joint Parameters" page: the form over JointPageCore, which
// writes the robot's links in place as a joint is left, on OK and on Cancel.
#pragma once

#include "dialogs/JointPageCore.h"
#include "dialogs/ui/PropertyPage.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class SpinButton;

class JointParametersPage : public PropertyPage, public JointPageCore {
public:
    explicit JointParametersPage(QWidget* parent = nullptr);

    bool OnKillActive() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSpin(int delta);
    SpinButton* Spin() const { return spin_; }

protected:
    void OnInitDialog() override;

private:
    void ShowFieldsInControls();
    void TakeChecks();
    bool Store();

    QRadioButton* revolute_ = nullptr;
    QRadioButton* prismatic_ = nullptr;
    QLineEdit* number_ = nullptr;
    SpinButton* spin_ = nullptr;
    QCheckBox* enforce_ = nullptr;
    FieldEdits edits_;
};

// Page 7 of the sheet when the robot has no links: the same tab title and
// the single text "No Robot Defined", without fields.
class NoRobotPage : public PropertyPage {
public:
    explicit NoRobotPage(QWidget* parent = nullptr);
};
