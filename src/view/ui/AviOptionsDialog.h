// "AVI Capture Parameters": the playback frame rate (1 to 30) and the output
// size of a movie, 0 meaning the window's size.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

class AviOptionsDialog : public QDialog {
    Q_OBJECT
public:
    AviOptionsDialog(unsigned frameRate, unsigned width, unsigned height, bool compress, QWidget* parent = nullptr);

    unsigned FrameRate() const { return frameRate_; }
    unsigned OutputWidth() const { return width_; }
    unsigned OutputHeight() const { return height_; }
    bool Compress() const { return compress_; }

    QLineEdit* FrameRateField() const { return rateField_; }
    QLineEdit* WidthField() const { return widthField_; }
    QLineEdit* HeightField() const { return heightField_; }

    void accept() override;

private:
    unsigned frameRate_;
    unsigned width_;
    unsigned height_;
    bool compress_;
    QLineEdit* rateField_ = nullptr;
    QLineEdit* widthField_ = nullptr;
    QLineEdit* heightField_ = nullptr;
    QCheckBox* compressBox_ = nullptr;
};
