/*
 * Carries out the host calls through Qt widgets, the event loop, the clipboard and one shared
 * settings object. Text crosses between std::string and QString as UTF-8 in both directions.
 * PumpMessages and WaitForEvents share pumpDepth_, which stays raised while they handle events.
 * The message boxes and the clipboard need a QApplication to exist first.
 */
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QSettings>

namespace platform {

namespace {

// Built on the first call and then shared, so a read sees what an earlier write stored.
QSettings& Profile() {
    static QSettings settings("Tavrin", "Velmor");
    return settings;
}

// QSettings takes the slash as a group separator: section "View" and key "Zoom" give "View/Zoom",
// the key Zoom in the group View.
QString KeyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

}  // namespace

// TickCount counts from here; the elapsed time of a timer that was never started is undefined.
QtHost::QtHost() { clock_.start(); }

Answer QtHost::MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(caption.empty() ? std::string(kAppTitle) : caption));
    box.setText(QString::fromStdString(text));
    switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
        case Buttons::Ok: set = QMessageBox::Ok; break;
        case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
        case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
        case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
        case Buttons::AbortRetryIgnore: set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    }
    box.setStandardButtons(set);
    switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Retry: return Answer::Retry;
        case QMessageBox::Abort: return Answer::Abort;
        case QMessageBox::Ignore: return Answer::Ignore;
        default: break;
    }
    // Closed with the window's close button: the box's escape answer.
    return (buttons == Buttons::Ok) ? Answer::Ok : (buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
}

void QtHost::SetStatusText(const std::string& text) {
    // The QPointer turns null when the status bar is destroyed, so a late text is dropped.
    if (statusBar_) statusBar_->showMessage(QString::fromStdString(text));
}

void QtHost::PumpMessages() {
    // A counter and not a flag, because a handler run by processEvents may pump again: the depth
    // then goes 1, 2, 1, 0 and stays above 0 until the outer call ends.
    ++pumpDepth_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --pumpDepth_;
}

void QtHost::WaitForEvents() {
    // A wait is a pump too: nothing may be deleted under the loop that waits.
    ++pumpDepth_;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    --pumpDepth_;
}

void QtHost::Beep() { QApplication::beep(); }

// The cast keeps the low 32 bits, so the count starts again from 0 after 2^32 ms, about 49.7 days.
// An unsigned difference of two readings stays right across that point.
std::uint32_t QtHost::TickCount() { return static_cast<std::uint32_t>(clock_.elapsed()); }

std::optional<std::string> QtHost::GetClipboardText() {
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return std::nullopt;
    QString text = clip->text();
    // A null QString means there is no text, while an empty one is passed on as "".
    if (text.isNull()) return std::nullopt;
    return text.toStdString();
}

bool QtHost::SetClipboardText(const std::string& text) {
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return false;
    clip->setText(QString::fromStdString(text));
    return true;
}

int QtHost::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) {
    bool ok = false;
    // A stored value that does not convert, such as "abc", clears ok and gives the default.
    int v = Profile().value(KeyOf(section, key), defaultValue).toInt(&ok);
    return ok ? v : defaultValue;
}

std::string QtHost::GetProfileString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) {
    return Profile().value(KeyOf(section, key), QString::fromStdString(defaultValue)).toString().toStdString();
}

bool QtHost::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    Profile().setValue(KeyOf(section, key), value);
    // setValue alone may leave the value in memory; sync writes it out, so that status can report
    // a failed write.
    Profile().sync();
    return Profile().status() == QSettings::NoError;
}

bool QtHost::WriteProfileString(const std::string& section, const std::string& key, const std::string& value) {
    Profile().setValue(KeyOf(section, key), QString::fromStdString(value));
    Profile().sync();
    return Profile().status() == QSettings::NoError;
}

}  // namespace platform
