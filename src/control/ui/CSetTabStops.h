// The "Set Tab Stops" dialog: the tab stops in characters, 1 to 16. OK with
// a value outside the range prompts and keeps the dialog open.
#pragma once

#include <QDialog>

class QLineEdit;

class CSetTabStops : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinimum = 1;
    static constexpr int kMaximum = 16;

    explicit CSetTabStops(int tabStops, QWidget* parent = nullptr);

    int TabStops() const { return tabStops_; }
    QLineEdit* Field() const { return field_; }

    void accept() override;

private:
    int tabStops_;
    QLineEdit* field_ = nullptr;
};
