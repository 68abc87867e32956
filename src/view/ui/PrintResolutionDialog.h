// "Choose Printing Resolution": a slider over the percentage of the page's
// resolution the model is printed at, with the image size, colour depth and
// spool size it gives. The figures and texts come from the print layout.
#pragma once

#include <QDialog>

#include "view/PrintLayout.h"

class QLabel;
class QSlider;

class PrintResolutionDialog : public QDialog {
    Q_OBJECT
public:
    PrintResolutionDialog(PrintSize target, int percentage, QWidget* parent = nullptr);

    int Percentage() const { return percentage_; }
    PrintSize ImageSize() const { return PrintImageSize(target_, percentage_); }
    QSlider* Slider() const { return slider_; }
    QLabel* PixelSizeLabel() const { return pixels_; }
    QLabel* SpoolSizeLabel() const { return spool_; }

private:
    void Refresh();

    PrintSize target_;
    int percentage_;
    QSlider* slider_ = nullptr;
    QLabel* percent_ = nullptr;
    QLabel* pixels_ = nullptr;
    QLabel* depth_ = nullptr;
    QLabel* spool_ = nullptr;
};
