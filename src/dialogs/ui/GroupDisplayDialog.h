// "Group Display": the modal list that shows or hides the objects of the
// chosen groups; Show and Hide act on every selected line, Done closes.
#pragma once

#include <QDialog>

class CKovDoc;
class QListWidget;
class QPushButton;

// "Group Display": Show and Hide act on every selected group, Done closes.
class GroupDisplayDialog : public QDialog {
    Q_OBJECT
public:
    GroupDisplayDialog(CKovDoc& doc, QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }
    QPushButton* Button(const char* caption) const;

private:
    void Apply(bool show);
    CKovDoc& doc_;
    QListWidget* list_ = nullptr;
};
