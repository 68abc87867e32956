// The modal material chooser: one list entry per material of the document,
// in order, so the chosen entry's position is the material's index. OK is
// enabled only while an entry is selected, so no caller ever receives an
// index outside the document's material list.
#pragma once

#include <QDialog>
#include <functional>

#include "dialogs/MaterialChooser.h"

class QListWidget;
class QPushButton;

class MaterialDialog : public QDialog, public MaterialChooser {
    Q_OBJECT
public:
    explicit MaterialDialog(QWidget* parent = nullptr);

    // Shows the settings sheet of the active model view on the given page
    // and returns when it has closed; set by whoever provides the sheet.
    using SheetLauncher = std::function<void(int page)>;
    static void SetSheetLauncher(SheetLauncher launcher);
    static bool HasSheetLauncher();
    static constexpr int kMaterialInventoryPage = 6;

    QListWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* MaterialsButton() const { return materials_; }

    // Empties the list and adds every material's name in list order.
    void FillList();
    void OnMaterials();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EnableOk();

    QListWidget* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* materials_ = nullptr;
};
