/*
 * Puts the settings of a calibration fit into a form, runs the fit from it and shows its result
 * lines. ShowFields fills the widgets once, at the end of construction; ReadFields copies them
 * back on Enter and before a calculation. The fit reports list changes through a callback, so
 * lines can appear while Calculate is still at work. Apply Results and Cancel close the window
 * only when the fit's own handler returns true.
 */
#include "motion_tools/ui/CalibrationDialog.h"

#include "dialogs/FieldExchange.h"
#include "dialogs/ui/FileDialogs.h"
#include "platform/StopFlag.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

CalibrationDialog::CalibrationDialog(CKovDoc& doc, QWidget* parent) : QDialog(parent), fit_(doc) {
    setWindowTitle(QStringLiteral("Extrinsic Calibration"));
    auto* layout = new QGridLayout(this);
    list_ = new QListWidget(this);
    layout->addWidget(list_, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Calibration Data File:"), this), 1, 0);
    file_ = new QLineEdit(this);
    layout->addWidget(file_, 1, 1, 1, 2);
    const char* names[5] = {"Stopping Perturbation", "Translation", "Rotation", "Fail Gain",
                            "Iterations before update"};
    for (int i = 0; i < 5; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(names[i]), this), 2 + i, 0);
        fields_[std::size_t(i)] = new QLineEdit(this);
        layout->addWidget(fields_[std::size_t(i)], 2 + i, 1);
    }
    updateGraphics_ = new QCheckBox(QStringLiteral("Update Graphics"), this);
    layout->addWidget(updateGraphics_, 2, 2);
    baseMode_ = new QRadioButton(QStringLiteral("Move Robot Base"), this);
    groupMode_ = new QRadioButton(QStringLiteral("Move Currently Selected Group"), this);
    auto* modes = new QButtonGroup(this);
    modes->addButton(baseMode_, 0);
    modes->addButton(groupMode_, 1);
    layout->addWidget(baseMode_, 3, 2);
    layout->addWidget(groupMode_, 4, 2);
    // The order here gives the columns. Button looks a button up by the same caption, so a caption
    // changed here must be changed where it is asked for as well.
    const std::pair<const char*, void (CalibrationDialog::*)()> buttons[] = {
        {"Browse", &CalibrationDialog::OnBrowse},
        {"Calculate", &CalibrationDialog::OnCalculate},
        {"Apply Results", &CalibrationDialog::OnApplyResults},
        {"Cancel", &CalibrationDialog::OnCancelRestore},
    };
    int column = 0;
    for (const auto& [caption, handler] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        // Push buttons in a dialog are auto-default, so without this Enter in a field would click
        // one of them besides reading the fields.
        button->setAutoDefault(false);
        layout->addWidget(button, 7, column++);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons_.push_back(button);
    }
    // Finds the data file field and the five number fields, so it has to come after they are
    // created.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        connect(field, &QLineEdit::returnPressed, this, [this] { ReadFields(); });
    // Set before Init so that a list change reported from there reaches the window; ShowFields
    // follows Init to show the values it leaves.
    fit_.onList = [this] { ShowList(); };
    fit_.Init();
    ShowFields();
}

// The caption must match exactly; otherwise the result is null.
QPushButton* CalibrationDialog::Button(const char* caption) const {
    for (QPushButton* button : buttons_)
        if (button->text() == QLatin1String(caption)) return button;
    return nullptr;
}

void CalibrationDialog::ShowFields() {
    file_->setText(QString::fromStdString(fit_.dataFile));
    // The order is that of the first four field rows, and ReadFields relies on the same indices.
    const float values[4] = {fit_.stoppingPerturbation, fit_.translationPerturbation, fit_.rotationPerturbation,
                             fit_.failGain};
    for (int i = 0; i < 4; ++i) fields_[std::size_t(i)]->setText(QString::fromStdString(FieldExchange::FloatText(values[i])));
    fields_[4]->setText(QString::number(fit_.iterationsBeforeUpdate));
    updateGraphics_->setChecked(fit_.updateGraphics != 0);
    (fit_.mode == CalibrationFit::kMoveSelectedGroup ? groupMode_ : baseMode_)->setChecked(true);
}

// The data file is taken over even when a number then fails. The iterations, the graphics flag and
// the mode are stored only after Ok(), and OnCalculate does not start the fit on false.
bool CalibrationDialog::ReadFields() {
    FieldExchange exchange;
    fit_.dataFile = file_->text().toStdString();
    exchange.ReadFloat(fields_[0]->text().toStdString(), fit_.stoppingPerturbation);
    exchange.ReadFloat(fields_[1]->text().toStdString(), fit_.translationPerturbation);
    exchange.ReadFloat(fields_[2]->text().toStdString(), fit_.rotationPerturbation);
    exchange.ReadFloat(fields_[3]->text().toStdString(), fit_.failGain);
    // ReadInt works on an int while the fit's count is unsigned, so the value goes through a copy.
    // The lower bound of 0 is there to keep a negative entry from becoming a huge count.
    int iterations = static_cast<int>(fit_.iterationsBeforeUpdate);
    exchange.ReadInt(fields_[4]->text().toStdString(), iterations, 0, 2147483647);
    if (!exchange.Ok()) return false;
    fit_.iterationsBeforeUpdate = static_cast<std::uint32_t>(iterations);
    fit_.updateGraphics = updateGraphics_->isChecked() ? 1 : 0;
    fit_.mode = groupMode_->isChecked() ? CalibrationFit::kMoveSelectedGroup : CalibrationFit::kMoveRobotBase;
    return true;
}

void CalibrationDialog::ShowList() {
    list_->clear();
    for (const std::string& line : fit_.resultList) list_->addItem(QString::fromStdString(line));
    // Making the last line current scrolls the list to it, so the newest result stays in view. An
    // empty list has no row to select.
    if (list_->count() > 0) list_->setCurrentRow(list_->count() - 1);
}

void CalibrationDialog::EnableButtons(bool enabled) {
    for (QPushButton* button : buttons_) button->setEnabled(enabled);
}

void CalibrationDialog::OnBrowse() {
    if (fit_.IsRunning()) return;
    const std::string path = AskOpenFileName(this, "Open", CalibrationFit::kFileFilter, CalibrationFit::kFileExtension).toStdString();
    // The path goes into the field alone; the fit gets it at the next ReadFields. An empty path
    // leaves the field as it was.
    if (!path.empty()) file_->setText(QString::fromStdString(path));
}

void CalibrationDialog::OnCalculate() {
    if (fit_.IsRunning() || !ReadFields()) return;
    // The buttons stay disabled for the whole call, so a click handled during the fit cannot start
    // another one or close the window under it.
    EnableButtons(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fit_.Calculate();
    QApplication::restoreOverrideCursor();
    EnableButtons(true);
}

void CalibrationDialog::OnApplyResults() {
    // Calls done because accept is overridden to read the fields and would leave the window open.
    if (fit_.OnApplyResults()) done(QDialog::Accepted);
}

void CalibrationDialog::OnCancelRestore() {
    if (fit_.OnCancelRestore()) done(QDialog::Rejected);
}

void CalibrationDialog::reject() {
    // Esc during a fit stops the fit (the menu's "Stop!" is out of reach
    // while this window is open) and leaves the window open.
    if (fit_.IsRunning()) {
        // This only raises the flag. The window stays open until the fit has returned, and a
        // further Esc then closes it.
        platform::StopFlag::Set();
        return;
    }
    QDialog::reject();
}
