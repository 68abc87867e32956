// "PickGroup": the modal group picker. OK gives the chosen group, -1
// without a choice.
#pragma once

#include <QDialog>

class CKovDoc;
class QListWidget;

// "PickGroup": OK gives the chosen group, -1 without a choice.
class PickGroupDialog : public QDialog {
    Q_OBJECT
public:
    PickGroupDialog(CKovDoc& doc, QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }
    // The group chosen when OK was pressed, -1 when none (or cancelled).
    int Selected() const { return selected_; }
    void accept() override;
    // Runs the picker modally on the document: the group, or -1.
    static int Run(CKovDoc& doc, QWidget* parent);

private:
    CKovDoc& doc_;
    QListWidget* list_ = nullptr;
    int selected_ = -1;
};
