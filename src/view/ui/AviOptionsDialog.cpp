/*
 * Shows the capture settings as editable widgets and keeps the accepted values separately in
 * members, which the caller reads once the dialog has closed. Typing changes only the widgets;
 * accept() copies them to the members after all the numbers have passed, and Cancel leaves the
 * members as they were.
 */
#include "view/ui/AviOptionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/FieldExchange.h"

AviOptionsDialog::AviOptionsDialog(unsigned frameRate, unsigned width, unsigned height, bool compress, QWidget* parent)
    : QDialog(parent), frameRate_(frameRate), width_(width), height_(height), compress_(compress) {
    setWindowTitle("AVI Capture Parameters");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Each field gets the dialog as its parent, so Qt deletes it together with the dialog.
    auto field = [this](unsigned value) {
        auto* edit = new QLineEdit(QString::number(value), this);
        return edit;
    };
    rateField_ = field(frameRate);
    widthField_ = field(width);
    heightField_ = field(height);
    form->addRow("Playback Frame Rate", rateField_);
    form->addRow("Output Width", widthField_);
    form->addRow("Output Height", heightField_);
    layout->addLayout(form);
    compressBox_ = new QCheckBox("Create a compressed AVI", this);
    compressBox_->setChecked(compress);
    layout->addWidget(compressBox_);
    auto* note = new QLabel("Frames are recorded uncompressed, at full quality. An output width or height of 0 "
                            "uses the window's size.",
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK leads to this class's accept(), so the checks run before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &AviOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void AviOptionsDialog::accept() {
    FieldExchange exchange;
    // The numbers are read into locals, so a bad height after a good rate leaves every member
    // unchanged.
    int rate = static_cast<int>(frameRate_);
    int height = static_cast<int>(height_);
    int width = static_cast<int>(width_);
    exchange.ReadInt(rateField_->text().toStdString(), rate, 1, 30);
    exchange.ReadInt(heightField_->text().toStdString(), height, 0, 32767);
    exchange.ReadInt(widthField_->text().toStdString(), width, 0, 32767);
    // Returning without calling the base class keeps the dialog open for correction.
    if (!exchange.Ok()) return;
    frameRate_ = static_cast<unsigned>(rate);
    height_ = static_cast<unsigned>(height);
    width_ = static_cast<unsigned>(width);
    compress_ = compressBox_->isChecked();
    // Called last, because it ends the dialog and the members must already hold the new values by
    // then.
    QDialog::accept();
}
