/*
 * Keeps one percentage and derives every figure from it. A slider move stores the new value and
 * calls Refresh, which rewrites the labels, while Percentage and ImageSize read the same value.
 * Cancel does not restore the starting percentage, so the caller must check the dialog's result
 * before using it.
 */
#include "view/ui/PrintResolutionDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

// Clamped before the slider exists, so 0 becomes 1 and 250 becomes 100, and the stored value
// agrees with the slider's range.
PrintResolutionDialog::PrintResolutionDialog(PrintSize target, int percentage, QWidget* parent)
    : QDialog(parent), target_(target), percentage_(std::clamp(percentage, 1, 100)) {
    setWindowTitle("Choose Printing Resolution");
    auto* layout = new QVBoxLayout(this);
    slider_ = new QSlider(Qt::Horizontal, this);
    // At least one per cent: an image of no pixels prints nothing.
    slider_->setRange(1, 100);
    slider_->setValue(percentage_);
    layout->addWidget(slider_);
    auto* form = new QFormLayout;
    percent_ = new QLabel(this);
    pixels_ = new QLabel(this);
    depth_ = new QLabel(this);
    spool_ = new QLabel(this);
    form->addRow("Resolution:", percent_);
    form->addRow("Image size:", pixels_);
    form->addRow("Colour depth:", depth_);
    form->addRow("Spool size:", spool_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Connected after setValue, so the starting value raises no call here; the Refresh below fills
    // the labels the first time.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        percentage_ = value;
        Refresh();
    });
    Refresh();
}

void PrintResolutionDialog::Refresh() {
    // Worked out once, so the pixel and spool texts describe the same image.
    const PrintSize image = ImageSize();
    percent_->setText(QString::fromStdString(PrintPercentageText(percentage_)));
    pixels_->setText(QString::fromStdString(PrintPixelSizeText(image)));
    depth_->setText(QString::fromStdString(PrintDepthText()));
    spool_->setText(QString::fromStdString(PrintSpoolSizeText(image)));
}
