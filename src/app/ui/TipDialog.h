// The Tip of the Day: one tip of the tips file at a time, "&Next Tip" for
// the following one, and the show-on-start-up choice, which "&Close" stores.
// Where it stopped is remembered when the dialog goes.
#pragma once

#include "app/TipReader.h"

#include <QDialog>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

class TipDialog : public QDialog {
    Q_OBJECT
public:
    TipDialog(const std::string& tipsPath, QWidget* parent = nullptr);
    ~TipDialog() override;

    QString TipText() const;
    QPushButton* NextButton() const { return next_; }
    QCheckBox* StartUpBox() const { return startUp_; }

    void OnNextTip();
    // "&Close": the framework's OK, then the choice goes to the profile.
    void accept() override;

private:
    std::unique_ptr<TipReader> reader_;
    QLabel* tip_ = nullptr;
    QCheckBox* startUp_ = nullptr;
    QPushButton* next_ = nullptr;
};
