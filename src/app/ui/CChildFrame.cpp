/*
 * Keeps a shared pointer to the one floating frame and stacks the other frames beneath it.
 * OnFloatViewOnTop moves that role between frames; later stacking changes arrive in event(), which
 * puts the frame back under the floating one. OnCreated has to run before ShowInitially, because
 * it decides whether this frame opens maximised.
 */
#include "app/ui/CChildFrame.h"

#include "app/ui/CommandIds.h"

#include <QEvent>

QPointer<CChildFrame> CChildFrame::floatingFrame_;
bool CChildFrame::maximizeFirstChild_ = true;

namespace {
// Set while a frame moves itself behind the floating one, so the move does
// not start another.
bool g_restacking = false;
}  // namespace

CChildFrame::CChildFrame(ShellDocument& doc, QWidget* parent) : ShellChildFrame(doc, parent) {}

CChildFrame::~CChildFrame() = default;

void CChildFrame::ResetClassState() {
    floatingFrame_ = nullptr;
    maximizeFirstChild_ = true;
}

void CChildFrame::OnCreated() {
    if (maximizeFirstChild_) {
        showMaximized_ = true;
        maximizeFirstChild_ = false;
    }
}

void CChildFrame::ShowInitially() {
    if (showMaximized_) {
        showMaximized();
    } else {
        show();
    }
}

void CChildFrame::OnFloatViewOnTop() {
    if (floating_) {
        // Stops floating; its place among the windows stays as it is.
        floating_ = 0;
        floatingFrame_ = nullptr;
        return;
    }
    CChildFrame* previous = floatingFrame_;
    if (previous == this) previous = nullptr;
    // The previous frame loses its own flag as well, or two frames would show the command as
    // checked.
    if (previous) previous->floating_ = 0;
    floating_ = 1;
    floatingFrame_ = this;
    // Qt sends ZOrderChange from within raise() and stackUnder(), so the guard must be up before
    // the first of them.
    g_restacking = true;
    raise();
    if (previous) previous->stackUnder(this);
    g_restacking = false;
}

void CChildFrame::StayBehindFloating() {
    CChildFrame* floating = floatingFrame_;
    // A destroyed floating frame reads as null through the QPointer, and one that is closing no
    // longer holds the others down.
    if (g_restacking || !floating || floating == this || floating->IsClosing()) return;
    g_restacking = true;
    stackUnder(floating);
    g_restacking = false;
}

bool CChildFrame::event(QEvent* event) {
    bool result = ShellChildFrame::event(event);
    if (event->type() == QEvent::ZOrderChange) StayBehindFloating();
    return result;
}

bool CChildFrame::UpdateCommand(int id, CommandState& state) {
    if (id == cmd::kFloatViewOnTop) {
        state.enabled = true;
        state.checked = floating_ != 0;
        return true;
    }
    return ShellChildFrame::UpdateCommand(id, state);
}

bool CChildFrame::RunCommand(int id) {
    if (id == cmd::kFloatViewOnTop) {
        OnFloatViewOnTop();
        return true;
    }
    return ShellChildFrame::RunCommand(id);
}
