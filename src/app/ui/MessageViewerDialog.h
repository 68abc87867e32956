// The message viewer: every line of a text file as one entry of a list, in
// file order, scrollable sideways for long lines. A file that cannot be
// opened is reported and leaves the list empty.
#pragma once

#include <QDialog>
#include <string>

class QListWidget;

class MessageViewerDialog : public QDialog {
    Q_OBJECT
public:
    MessageViewerDialog(const std::string& fileName, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    // Fills the list (the box when the file does not open), then runs the
    // dialog.
    int exec() override;
    void OnInitDialog();

private:
    std::string fileName_;
    QListWidget* list_ = nullptr;
    bool initialised_ = false;
};
