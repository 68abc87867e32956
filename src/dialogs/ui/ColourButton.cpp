/*
 * Lets a button edit a colour that belongs to its creator, through a pointer that must stay valid
 * as long as the button can be clicked.
 */
#include "dialogs/ui/ColourButton.h"

#include <QColorDialog>

// 0x00FF8000 gives red 0, green 128 and blue 255; the top byte is ignored.
QColor ToQColor(std::uint32_t rgb) { return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)); }

std::uint32_t FromQColor(const QColor& colour) {
    return std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8) | (std::uint32_t(colour.blue()) << 16);
}

ColourButton::ColourButton(const char* text, std::uint32_t* colour, QWidget* parent)
    : QPushButton(text, parent), colour_(colour) {
    connect(this, &QPushButton::clicked, this, [this] { Choose(); });
}

void ColourButton::Choose() {
    QColorDialog dialog(ToQColor(*colour_), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling leaves the colour untouched.
    if (dialog.exec() == QDialog::Accepted) *colour_ = FromQColor(dialog.currentColor());
}
