// The product picture shown over the main frame for a few seconds: a
// frameless window of the picture's size, centred, that closes itself on
// its timer only (keys and clicks leave it alone). There is at most one;
// it is shown only while showing is enabled.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 317;
    static constexpr int kShowMilliseconds = 3750;

    static void Enable(bool enable) { enabled_ = enable; }
    static bool IsEnabled() { return enabled_; }
    // Shows the splash window owned by the parent, unless showing is off or
    // one is already shown.
    static void Show(QWidget* parent);
    // The one splash window, or null.
    static SplashWindow* Current() { return current_; }
    // Closes the splash window and repaints the main window at once.
    void Hide();

    ~SplashWindow() override;

    // The picture: drawn here, the product's name and version on a gradient.
    static QPixmap MakePicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit SplashWindow(QWidget* parent);

    QPixmap picture_;
    QTimer timer_;
    static bool enabled_;
    static QPointer<SplashWindow> current_;
};
