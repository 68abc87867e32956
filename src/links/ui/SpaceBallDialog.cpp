/*
 * Shows a modal form over a SpaceBallProperties object that the caller owns and must keep alive as
 * long as the dialog. The constructor copies the current values into text fields and check boxes;
 * from then on the widgets hold the edits. On OK, accept() parses them into a copy, checks it, and
 * only then writes the copy back, so Cancel or a refused OK leaves the caller's object as it was.
 */
#include "links/ui/SpaceBallDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/FieldExchange.h"
#include "platform/Host.h"

SpaceBallDialog::SpaceBallDialog(SpaceBallProperties& properties, QWidget* parent)
    : QDialog(parent), properties_(properties) {
    setWindowTitle(SpaceBallProperties::kCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(properties.status), this));
    auto* form = new QFormLayout;
    auto field = [this](double value) {
        return new QLineEdit(QString::fromStdString(FieldExchange::DoubleText(value)), this);
    };
    translation_ = field(properties.translationGain);
    rotation_ = field(properties.rotationGain);
    zoom_ = field(properties.zoomGain);
    port_ = new QLineEdit(QString::number(properties.port), this);
    form->addRow("Translation Gain", translation_);
    form->addRow("Rotation Gain", rotation_);
    form->addRow("Zoom Gain", zoom_);
    form->addRow(SpaceBallProperties::kPortLabel, port_);
    layout->addLayout(form);
    auto check = [this, layout](const char* caption, bool on) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setChecked(on);
        layout->addWidget(box);
        return box;
    };
    applyTranslations_ = check(SpaceBallProperties::kApplyTranslations, properties.applyTranslations);
    applyRotations_ = check(SpaceBallProperties::kApplyRotations, properties.applyRotations);
    dominant_ = check(SpaceBallProperties::kOnlyApplyDominantComponent, properties.onlyApplyDominantComponent);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SpaceBallDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void SpaceBallDialog::accept() {
    // Starts from the current properties, so members the form has no widget for keep their values
    // when the copy is written back.
    SpaceBallProperties edited = properties_;
    FieldExchange exchange;
    exchange.ReadDouble(translation_->text().toStdString(), edited.translationGain);
    exchange.ReadDouble(rotation_->text().toStdString(), edited.rotationGain);
    exchange.ReadDouble(zoom_->text().toStdString(), edited.zoomGain);
    exchange.ReadInt(port_->text().toStdString(), edited.port, 1, 13);
    // Returning without QDialog::accept() keeps the dialog open with the typed text still in the
    // fields, ready to be corrected.
    if (!exchange.Ok()) return;
    edited.applyTranslations = applyTranslations_->isChecked();
    edited.applyRotations = applyRotations_->isChecked();
    edited.onlyApplyDominantComponent = dominant_->isChecked();
    const std::string problem = edited.Problem();
    if (!problem.empty()) {
        platform::GetHost().MessageBox(problem, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Warning);
        return;
    }
    // The write through the reference comes before QDialog::accept(), which ends the dialog, so
    // code that waits for its result finds the new values in place.
    properties_ = edited;
    QDialog::accept();
}
