// Saving a top-level window's placement in the profile and restoring it:
// the keys name + "_X", "_Y" (position) and name + "_CX", "_CY" (size) of
// a section. The position is the frame's top left, the size the window's
// own, so a restore puts the window back exactly as it was saved.
#pragma once

#include <string>

class QWidget;

void SaveWindowPlacement(const std::string& section, const std::string& name, const QWidget& window);
// With check on and the whole placement stored, nothing is restored unless
// it lies wholly on the primary screen.
void RestoreWindowPlacement(const std::string& section, const std::string& name, QWidget& window, bool check);
