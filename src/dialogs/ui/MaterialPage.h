// The sheet's "Material Inventory" page: the form over MaterialPageCore,
// which edits, adds, deletes and reassigns the document's materials in
// place. "Reassign Material" picks the target in the material chooser.
#pragma once

#include "dialogs/MaterialPageCore.h"
#include "dialogs/ui/PropertyPage.h"

class QLineEdit;
class QListWidget;

class MaterialPage : public PropertyPage, public MaterialPageCore {
public:
    explicit MaterialPage(QWidget* parent = nullptr);

    bool OnKillActive() override;
    void OnApply();
    void OnAddNew();
    void OnDelete();
    void OnReassign();
    QListWidget* List() const { return list_; }

protected:
    void OnInitDialog() override;

private:
    void OnChoose(int row);
    // Refills the list with the names and selects the material index.
    void FillList();
    void ShowFieldsInControls();

    QListWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    FieldEdits edits_;
    bool refilling_ = false;
};
