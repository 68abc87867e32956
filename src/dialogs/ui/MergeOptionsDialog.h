// The modal "Model Merge Options" window: seven check boxes in the order the
// merge reads them, grouped under "Environment" and "Robot".
#pragma once

#include "dialogs/MergeOptionsDialogCore.h"

#include <QDialog>
#include <array>

class QCheckBox;

class MergeOptionsDialog : public QDialog, public MergeOptionsDialogCore {
    Q_OBJECT
public:
    explicit MergeOptionsDialog(QWidget* parent = nullptr);
    QCheckBox* Box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QCheckBox*, 7> boxes_{};
};
