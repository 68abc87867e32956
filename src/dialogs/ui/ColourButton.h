// A push button that opens the platform's colour chooser (fully opened) at
// a 32-bit RGB colour (red in the low byte) and keeps the chosen one.
#pragma once

#include <QPushButton>
#include <cstdint>

class ColourButton : public QPushButton {
public:
    ColourButton(const char* text, std::uint32_t* colour, QWidget* parent = nullptr);
    // The colour chooser; OK puts the chosen colour into the field only.
    void Choose();

private:
    std::uint32_t* colour_;
};

// A 32-bit RGB colour (red in the low byte) and back.
QColor ToQColor(std::uint32_t rgb);
std::uint32_t FromQColor(const QColor& colour);
