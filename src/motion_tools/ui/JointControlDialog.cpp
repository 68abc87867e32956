/*
 * Moves joint values between the edit fields and a core object that applies them to the document.
 * Enter reads the fields before applying them; a refresh, a paste or a spin changes the core's
 * values first and then overwrites the fields. Refresh and the command handlers do nothing when
 * there is no document.
 */
#include "motion_tools/ui/JointControlDialog.h"

#include "dialogs/FieldExchange.h"
#include "dialogs/ui/SpinButton.h"
#include "foundation/ClipboardText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

JointControlDialog::JointControlDialog(CKovDoc& doc, QWidget* parent)
    : ModelWindow<RefreshToolWindow>(doc, &doc.jointControlWindow, parent) {
    setWindowTitle(QStringLiteral("Joint Control"));
    core_.document = &doc;
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < JointControl::kFields; ++i) {
        layout->addWidget(new QLabel(QStringLiteral("Joint %1").arg(i + 1), this), i, 0);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("joint%1").arg(i + 1));
        layout->addWidget(field, i, 1);
        auto* spin = new SpinButton(this);
        layout->addWidget(spin, i, 2);
        // Joints are numbered from 1 and the arrays from 0, so the first row, with i = 0, steps
        // joint 1.
        connect(spin, &SpinButton::Spun, this, [this, i](int delta) { OnSpinJoint(i + 1, delta); });
        connect(field, &QLineEdit::returnPressed, this, [this] { OnOK(); });
        fields_[std::size_t(i)] = field;
        spins_[std::size_t(i)] = spin;
    }
    copy_ = new QPushButton(QStringLiteral("Copy"), this);
    paste_ = new QPushButton(QStringLiteral("Paste"), this);
    // Keeps Enter in a field from clicking Copy or Paste as well as applying the values.
    copy_->setAutoDefault(false);
    paste_->setAutoDefault(false);
    layout->addWidget(copy_, JointControl::kFields, 0);
    layout->addWidget(paste_, JointControl::kFields, 1);
    connect(copy_, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(paste_, &QPushButton::clicked, this, [this] { OnPaste(); });
}

void JointControlDialog::Refresh() {
    if (!Document()) return;
    core_.Refresh();
    ShowFields();
}

void JointControlDialog::ShowFields() {
    for (int i = 0; i < JointControl::kFields; ++i)
        fields_[std::size_t(i)]->setText(QString::fromStdString(FieldExchange::FloatText(core_.values[std::size_t(i)])));
}

bool JointControlDialog::ReadFields() {
    FieldExchange exchange;
    for (int i = 0; i < JointControl::kFields; ++i)
        exchange.ReadFloat(fields_[std::size_t(i)]->text().toStdString(), core_.values[std::size_t(i)]);
    return exchange.Ok();
}

void JointControlDialog::OnOK() {
    if (!Document() || !ReadFields()) return;
    core_.Apply();
}

void JointControlDialog::OnCopy() {
    if (!Document()) return;
    CopyTextToClipboard(core_.CopyText());
}

void JointControlDialog::OnPaste() {
    if (!Document()) return;
    // The extra byte leaves room for the terminating zero. The buffer starts zeroed, so it is an
    // empty string if nothing is written to it.
    char buffer[JointControl::kPasteLimit + 1] = {};
    GetTextFromClipboard(buffer, sizeof buffer);
    core_.Paste(buffer);
    ShowFields();
}

void JointControlDialog::OnSpinJoint(int n, int delta) {
    if (!Document()) return;
    // The sign is turned round: a delta of -1 steps the joint by +1. The fields are not read
    // first, so text typed without Enter is replaced by ShowFields.
    core_.StepJoint(n, -delta);
    ShowFields();
}
