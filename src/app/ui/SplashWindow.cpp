/*
 * Draws the product picture in code and shows it in a frameless window that stays on top until its
 * time is up. Show creates the window and records it in the static current_; the constructor
 * places it and starts a single-shot timer, whose timeout runs Hide. Hide closes the window, Qt
 * deletes it once control is back in the event loop, and the destructor clears current_ so that
 * Show can make another.
 */
#include "app/ui/SplashWindow.h"

#include "app/ui/CKovApp.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

bool SplashWindow::enabled_ = true;
QPointer<SplashWindow> SplashWindow::current_;

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), picture_(MakePicture()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    // The picture is made in the initialiser list, so its size (520 by 317) is known here and the
    // centring below can rely on width() and height().
    setFixedSize(picture_.size());
    setWindowTitle(CKovApp::kMainTitle);

    // Centred over a visible owner, else on the screen.
    QRect around;
    if (parent && parent->isVisible()) {
        around = parent->window()->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        around = screen->availableGeometry();
    }
    // On a 1920 by 1080 area at the origin the centre is (959, 539), so the window goes to (699,
    // 381). With neither owner nor screen the rectangle is invalid and the position is left to the
    // window system.
    if (around.isValid()) move(around.center() - QPoint(width() / 2, height() / 2));

    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::Hide);
    timer_.start(kShowMilliseconds);
}

SplashWindow::~SplashWindow() {
    if (current_ == this) current_ = nullptr;
}

void SplashWindow::Show(QWidget* parent) {
    // current_ stays set until the destructor runs, so a call between Hide and the deferred
    // deletion also does nothing.
    if (!enabled_ || current_) return;
    auto* splash = new SplashWindow(parent);
    current_ = splash;
    splash->show();
}

void SplashWindow::Hide() {
    QWidget* owner = parentWidget();
    // Hide may be called before the time is up; a timer left running would call it again.
    timer_.stop();
    close();
    if (owner) owner->window()->repaint();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

QPixmap SplashWindow::MakePicture() {
    QPixmap pixmap(kWidth, kHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, kHeight);
    background.setColorAt(0, QColor(30, 50, 90));
    background.setColorAt(1, QColor(10, 15, 30));
    // A new pixmap has undefined content, so the gradient must cover all of it before anything
    // else is drawn.
    p.fillRect(pixmap.rect(), background);

    // A stylised arm: base, two links and a gripper.
    p.setPen(QPen(QColor(240, 170, 40), 14, Qt::SolidLine, Qt::RoundCap));
    // The joint points recur in the links, the gripper and the circles below; moving a joint means
    // changing all of them.
    p.drawLine(QPointF(110, 260), QPointF(150, 160));
    p.drawLine(QPointF(150, 160), QPointF(250, 120));
    p.setPen(QPen(QColor(200, 200, 210), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(250, 120), QPointF(275, 105));
    p.drawLine(QPointF(250, 120), QPointF(272, 138));
    p.setBrush(QColor(90, 100, 120));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(70, 255, 80, 22), 4, 4);
    p.setBrush(QColor(240, 240, 240));
    for (QPointF joint : {QPointF(110, 260), QPointF(150, 160), QPointF(250, 120)}) p.drawEllipse(joint, 8, 8);

    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(290, 80, 220, 70), Qt::AlignLeft | Qt::AlignVCenter, CKovApp::kMainTitle);
    QFont small = p.font();
    small.setPixelSize(16);
    small.setBold(false);
    p.setFont(small);
    p.drawText(QRect(292, 150, 220, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString("%1, Build %2").arg(CKovApp::kVersionText).arg(CKovApp::kBuildNumber));
    p.drawText(QRect(292, 178, 220, 48), Qt::AlignLeft | Qt::TextWordWrap,
               "Off-line robot simulation and programming");
    // The return value is made before p's destructor would run, so painting must be ended by hand
    // first.
    p.end();
    return pixmap;
}
