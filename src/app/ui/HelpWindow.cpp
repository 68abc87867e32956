/*
 * Shows manual pages in a single top-level browser window that is made on the first request and
 * reused until it is closed. Each request picks the page source again, then loads the page and
 * raises the window. Closing deletes the window, and the next request builds a new one with an
 * empty history.
 */
#include "app/ui/HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "control/HelpTopic.h"

namespace {

// The QPointer turns null by itself when the window is deleted, so a closed window is never
// reached through a dangling pointer.
QPointer<HelpWindow>& TheWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

// The program's own copy of the manual.
constexpr const char* kBuiltInFolder = "qrc:/help/";

}  // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Armivo Help");
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton("Contents", this);
    auto* back = new QPushButton("Back", this);
    auto* forward = new QPushButton("Forward", this);
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    layout->addLayout(buttons);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
    // home() returns to the first page of the history, which is why ShowPage loads the contents
    // page into a new window before the page asked for.
    connect(contents, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // The browser's signals report only later changes in the history, so both buttons start out
    // disabled by hand.
    back->setEnabled(false);
    forward->setEnabled(false);
    resize(720, 640);
}

HelpWindow* HelpWindow::Instance() { return TheWindow().data(); }

HelpWindow* HelpWindow::ShowPage(const std::string& helpFolder, const std::string& page) {
    // The base must end in a slash, or resolving would replace its last folder. With qrc:/help/,
    // "language.html#jmove" becomes qrc:/help/language.html#jmove.
    QUrl base;
    const QString folder = QString::fromStdString(helpFolder);
    if (!folder.isEmpty() && QFileInfo(folder + kHelpContentsPage).isFile())
        base = QUrl::fromLocalFile(QDir(folder).absolutePath() + "/");
    else
        base = QUrl(kBuiltInFolder);
    if (!TheWindow()) {
        TheWindow() = new HelpWindow;
        TheWindow()->browser_->setSource(base.resolved(QUrl(kHelpContentsPage)));
    }
    HelpWindow* window = TheWindow();
    window->browser_->setSource(base.resolved(QUrl(QString::fromStdString(page))));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QUrl HelpWindow::CurrentPage() const { return browser_->source(); }
