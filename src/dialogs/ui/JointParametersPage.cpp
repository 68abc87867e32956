/*
 * Shows one joint at a time and moves the user's entries between the controls and the inherited
 * core. The joint type and the enforce flag travel through the core's fields, while the numbers
 * are passed as texts for the core to read. TakeChecks therefore has to run before each store or
 * spin, and ShowFieldsInControls after a joint has been loaded.
 */
#include "dialogs/ui/JointParametersPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/FieldExchange.h"
#include "dialogs/ui/SpinButton.h"

JointParametersPage::JointParametersPage(QWidget* parent) : PropertyPage("Joint Parameters", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* joint = new QGroupBox("Joint", this);
    auto* jointLayout = new QHBoxLayout(joint);
    number_ = new QLineEdit(joint);
    number_->setObjectName("Joint");
    number_->setReadOnly(true);
    spin_ = new SpinButton(joint);
    jointLayout->addWidget(number_);
    jointLayout->addWidget(spin_);
    layout->addWidget(joint);

    auto* type = new QGroupBox("Type", this);
    auto* typeLayout = new QHBoxLayout(type);
    revolute_ = new QRadioButton("Revolute", type);
    prismatic_ = new QRadioButton("Prismatic", type);
    revolute_->setObjectName("Revolute");
    prismatic_->setObjectName("Prismatic");
    auto* group = new QButtonGroup(this);
    group->addButton(revolute_);
    group->addButton(prismatic_);
    typeLayout->addWidget(revolute_);
    typeLayout->addWidget(prismatic_);
    layout->addWidget(type);

    const NumberFields fields = Fields();
    auto* form = new QFormLayout;
    edits_.AddRows(form, fields, this);
    layout->addLayout(form);
    auto* conversion = new QLabel("Value = Offset + Scale x User Value", this);
    layout->addWidget(conversion);
    enforce_ = MakeCheck("Enforce", this);
    layout->addWidget(enforce_);
    layout->addStretch();
    connect(spin_, &SpinButton::Spun, this, [this](int delta) { OnSpin(delta); });
}

void JointParametersPage::ShowFieldsInControls() {
    number_->setText(QString::fromStdString(FieldExchange::IntText(jointNumber)));
    // In an exclusive group, unchecking the checked button has no effect; checking the other one
    // is what clears it. Going from revolute to prismatic, this line changes nothing and the next
    // one switches both buttons.
    revolute_->setChecked(jointType == kRevolute);
    prismatic_->setChecked(jointType == kPrismatic);
    enforce_->setChecked(enforce != 0);
    edits_.Show(Fields());
}

// If neither radio button is checked, jointType keeps its value.
void JointParametersPage::TakeChecks() {
    if (revolute_->isChecked()) jointType = kRevolute;
    if (prismatic_->isChecked()) jointType = kPrismatic;
    enforce = enforce_->isChecked() ? 1 : 0;
}

void JointParametersPage::OnInitDialog() {
    // Joints count from 1 here, and the number has to be set before LoadJoint, which is given no
    // argument.
    jointNumber = 1;
    LoadJoint();
    ShowFieldsInControls();
}

bool JointParametersPage::Store() {
    TakeChecks();
    return StoreJoint(edits_.Texts());
}

void JointParametersPage::OnSpin(int delta) {
    TakeChecks();
    // The base is named because this class's OnSpin hides it. When it returns false the controls
    // are not rewritten, so the typed texts stay for correction.
    if (JointPageCore::OnSpin(delta, edits_.Texts())) ShowFieldsInControls();
}

// Leaving the page stores the joint shown, as OK and Cancel will: a joint
// whose fields do not read keeps the user on the page.
bool JointParametersPage::OnKillActive() { return Store(); }
void JointParametersPage::OnOK() { Store(); }
void JointParametersPage::OnCancel() { Store(); }

// Shares its tab title with JointParametersPage; the object name tells the two pages apart.
NoRobotPage::NoRobotPage(QWidget* parent) : PropertyPage("Joint Parameters", parent) {
    setObjectName("No Robot");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("No Robot Defined", this));
    layout->addStretch();
}
