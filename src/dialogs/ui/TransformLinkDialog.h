// The modal choice of the transform link: "No Connection", "Receive" or
// "Send" and the "Update Rate (sec)". The caller seeds both fields; OK
// reads them back and stays open with the prompt when the rate is no number.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

class TransformLinkDialog : public QDialog {
    Q_OBJECT
public:
    explicit TransformLinkDialog(QWidget* parent);

    float rate = 0.0f;  // seconds
    int mode = -1;      // 0 none, 1 receive, 2 send, -1 no button set

    QRadioButton* ModeButton(int index) const { return modes_[index]; }
    QLineEdit* RateField() const { return rateField_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* modes_[3] = {};
    QLineEdit* rateField_ = nullptr;
};
