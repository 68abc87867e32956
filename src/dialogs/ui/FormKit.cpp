/*
 * Helpers without state of their own that create a named button, refill a list and bring a window
 * forward.
 */
#include "dialogs/ui/FormKit.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

QPushButton* AddButton(QWidget* owner, QBoxLayout* row, const char* caption) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(caption);
    button->setAutoDefault(false);
    // Without a row the button still belongs to owner, but placing it is left to the caller.
    if (row != nullptr) row->addWidget(button);
    return button;
}

void FillList(QListWidget* list, const std::vector<std::string>& lines, int selected) {
    // Must come before clear(), which would already signal a change of the current row.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
    if (selected >= 0 && selected < list->count()) list->setCurrentRow(selected);
}

void ShowInFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}
