// A spin button beside an edit field: two small arrow buttons that report
// their change as the system's spins do, −1 for up and +1 for down, so an
// owner steps its value by value −= delta × increment.
#pragma once

#include <QWidget>

class QToolButton;

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void Spun(int delta);

private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};
