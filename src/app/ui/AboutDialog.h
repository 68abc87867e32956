// The About box: the product title with its version and build, the
// computer's total physical memory and the free space of the current
// directory's file system, and a button that shows the splash window again.
#pragma once

#include <QDialog>

class QLabel;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QString TitleText() const;
    QString MemoryText() const;
    QString DiskText() const;

    void OnSplashScreen();

private:
    QLabel* title_ = nullptr;
    QLabel* memory_ = nullptr;
    QLabel* disk_ = nullptr;
};
