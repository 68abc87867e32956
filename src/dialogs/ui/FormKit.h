// Small pieces the dialog forms share: push buttons named after their
// captions, a list filled from lines, a new window brought to the front.
#pragma once

#include <string>
#include <vector>

class QBoxLayout;
class QListWidget;
class QPushButton;
class QWidget;

// A button that is never the default, appended to the row; found again by
// its caption as the object name.
QPushButton* AddButton(QWidget* owner, QBoxLayout* row, const char* caption);
// The list holds the lines, the one at selected (none when out of range)
// current; the list's signals stay quiet meanwhile.
void FillList(QListWidget* list, const std::vector<std::string>& lines, int selected = -1);
// Shows the window above the others, active.
void ShowInFront(QWidget* window);
