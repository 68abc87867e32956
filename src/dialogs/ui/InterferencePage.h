// The sheet's "Interference Checking" page: the form over
// InterferencePageCore, which edits the document's interference pairs in
// place, and the four global options, which are the sheet's fields.
#pragma once

#include "dialogs/InterferencePageCore.h"
#include "dialogs/SystemParameters.h"
#include "dialogs/ui/PropertyPage.h"

class QCheckBox;
class QLabel;
class QListWidget;

class InterferencePage : public PropertyPage, public InterferencePageCore {
public:
    explicit InterferencePage(SystemParameters& fields, QWidget* parent = nullptr);

    bool OnKillActive() override;
    QListWidget* List() const { return list_; }
    QLabel* GroupALine() const { return groupA_; }
    QLabel* GroupBLine() const { return groupB_; }

protected:
    void OnInitDialog() override;

private:
    void FillList();
    void ShowCheck();
    std::vector<std::string> TakeControls();

    SystemParameters& f_;
    QListWidget* list_ = nullptr;
    QCheckBox* active_ = nullptr;
    QLabel* groupA_ = nullptr;
    QLabel* groupB_ = nullptr;
    FieldEdits edits_;
    std::array<QCheckBox*, 4> globals_{};
    bool refilling_ = false;
};
