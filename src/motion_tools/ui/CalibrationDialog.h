// The modal "Extrinsic Calibration" window: the form over CalibrationFit on
// one document's robot. Its buttons are disabled while a fit runs; Esc (or
// anything else that raises the stop flag) ends the fit.
#pragma once

#include "motion_tools/CalibrationFit.h"

#include <QDialog>
#include <array>

class CKovDoc;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CalibrationDialog : public QDialog {
public:
    CalibrationDialog(CKovDoc& doc, QWidget* parent);

    void OnBrowse();
    void OnCalculate();
    void OnApplyResults();
    void OnCancelRestore();
    // Enter only reads the fields; Esc closes without restoring anything, or
    // stops a fit in progress.
    void accept() override { ReadFields(); }
    void reject() override;

    CalibrationFit& Fit() { return fit_; }
    QLineEdit* DataFileField() const { return file_; }
    QListWidget* ResultList() const { return list_; }
    QRadioButton* GroupMode() const { return groupMode_; }
    QPushButton* Button(const char* caption) const;

private:
    bool ReadFields();
    void ShowFields();
    void ShowList();
    void EnableButtons(bool enabled);

    CalibrationFit fit_;
    QListWidget* list_ = nullptr;
    QLineEdit* file_ = nullptr;
    // stopping, translation, rotation, fail gain, iterations before update
    std::array<QLineEdit*, 5> fields_{};
    QCheckBox* updateGraphics_ = nullptr;
    QRadioButton* baseMode_ = nullptr;
    QRadioButton* groupMode_ = nullptr;
    std::vector<QPushButton*> buttons_;
};
