/*
 * The form edits a core object that it holds by reference. The constructor loads the check boxes
 * and the name from the core, and accept writes them back, so a caller reads the outcome from its
 * own core once the dialog closes. The core also supplies the captions, decides which boxes can be
 * used and judges the name.
 */
#include "view/ui/CopyStateDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/Host.h"

CopyStateDialog::CopyStateDialog(CopyStateDialogCore& core, QWidget* parent) : QDialog(parent), core_(core) {
    setWindowTitle(CopyStateDialogCore::kCaption);
    auto* layout = new QVBoxLayout(this);
    auto box = [this, layout](const char* caption, bool checked, bool enabled) {
        auto* check = new QCheckBox(QString::fromLatin1(caption), this);
        check->setChecked(checked);
        check->setEnabled(enabled);
        layout->addWidget(check);
        return check;
    };
    // A disabled box still shows the core's flag, and accept copies it back all the same, so
    // disabling a box does not clear its choice.
    joints_ = box(CopyStateDialogCore::kJoints, core.joints, core.RobotBoxesEnabled());
    base_ = box(CopyStateDialogCore::kBase, core.base, core.RobotBoxesEnabled());
    tool_ = box(CopyStateDialogCore::kTool, core.tool, core.RobotBoxesEnabled());
    view_ = box(CopyStateDialogCore::kView, core.view, true);
    peripherals_ = box(CopyStateDialogCore::kPeripherals, core.peripherals, core.PeripheralBoxEnabled());
    auto* store = new QGroupBox("Store", this);
    auto* form = new QFormLayout(store);
    name_ = new QLineEdit(QString::fromStdString(core.name), store);
    form->addRow(CopyStateDialogCore::kName, name_);
    layout->addWidget(store);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CopyStateDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Finds a box by its displayed text, so the caption must be the same constant the constructor
// used; an unknown caption gives null.
QCheckBox* CopyStateDialog::Box(const char* caption) const {
    for (QCheckBox* check : {joints_, base_, view_, peripherals_, tool_})
        if (check->text() == QString::fromLatin1(caption)) return check;
    return nullptr;
}

void CopyStateDialog::accept() {
    core_.joints = joints_->isChecked();
    core_.base = base_->isChecked();
    core_.tool = tool_->isChecked();
    core_.view = view_->isChecked();
    core_.peripherals = peripherals_->isChecked();
    core_.name = name_->text().toLatin1().toStdString();
    // NameProblem takes no argument and judges the core's own fields, so the form has to be copied
    // over before this call.
    const std::string problem = core_.NameProblem();
    if (!problem.empty()) {
        platform::GetHost().MessageBox(problem, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Warning);
        name_->setFocus();
        return;
    }
    // Reached only with an acceptable name. The base class is named because this override would
    // otherwise call itself.
    QDialog::accept();
}
