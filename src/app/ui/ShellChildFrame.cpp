#include "app/ui/ShellChildFrame.h"

#include "app/DocumentTitles.h"
#include "app/ui/CKovApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/ShellDocument.h"
#include "platform/StopFlag.h"

#include <QCloseEvent>
#include <QTimer>

namespace {
constexpr int kCloseRetryMs = 50;
}

ShellChildFrame::ShellChildFrame(ShellDocument& doc, QWidget* parent) : QMdiSubWindow(parent), doc_(&doc) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Maximising or restoring changes how the main window names this one.
    // The area sets a title of its own then, which the main frame replaces
    // once the change is through.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [] {
        CKovApp* app = CKovApp::Instance();
        if (CMainFrame* main = app ? app->MainFrame() : nullptr) {
            QTimer::singleShot(0, main, &CMainFrame::OnUpdateFrameTitle);
        }
    });
}

ShellChildFrame::~ShellChildFrame() = default;

ShellDocument* ShellChildFrame::GetDocument() const { return doc_.data(); }

void ShellChildFrame::SetWindowNumber(int number) {
    windowNumber_ = number;
    if (doc_) setWindowTitle(QString::fromStdString(FrameTitle(doc_->GetTitle(), number)));
}

bool ShellChildFrame::UpdateCommand(int, CommandState&) { return false; }

bool ShellChildFrame::RunCommand(int) { return false; }

void ShellChildFrame::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (CKovApp::InsideLongOperation()) {
        // The operation may still use this window or its document: ask it to
        // stop and close once it has returned.
        platform::StopFlag::Set();
        event->ignore();
        QTimer::singleShot(kCloseRetryMs, this, [this] { close(); });
        return;
    }
    ShellDocument* doc = doc_;
    if (!doc) {
        event->accept();
        return;
    }
    std::vector<ShellChildFrame*> frames = doc->Frames();
    const bool last = frames.size() == 1 && frames.front() == this;
    if (last && !doc->SaveModified()) {
        event->ignore();
        return;
    }
    closing_ = true;
    event->accept();
    if (last) {
        if (CKovApp* app = CKovApp::Instance()) app->CloseDocument(*doc);
    } else {
        doc->UpdateFrameCounts();
    }
}
