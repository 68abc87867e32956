#include "app/ui/CChildFrame.h"

#include "app/ui/CommandIds.h"
#include "view/ui/CKovView.h"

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
    if (previous) previous->floating_ = 0;
    floating_ = 1;
    floatingFrame_ = this;
    g_restacking = true;
    raise();
    if (previous) previous->stackUnder(this);
    g_restacking = false;
}

void CChildFrame::StayBehindFloating() {
    CChildFrame* floating = floatingFrame_;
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

namespace {

// The model view's commands that the view serves so far.
using ViewCommand = void (CKovView::*)();
ViewCommand FindViewCommand(int id) {
    switch (id) {
        case cmd::kViewAutoscale: return &CKovView::OnViewAutoscale;
        case cmd::kViewTop: return &CKovView::OnViewTop;
        case cmd::kViewFront: return &CKovView::OnViewFront;
        case cmd::kViewSide: return &CKovView::OnViewSide;
        case cmd::kViewOblique: return &CKovView::OnViewOblique;
        case cmd::kObjectDelete: return &CKovView::OnObjectDelete;
        default: return nullptr;
    }
}

}  // namespace

bool CChildFrame::UpdateCommand(int id, CommandState& state) {
    if (id == cmd::kFloatViewOnTop) {
        state.enabled = true;
        state.checked = floating_ != 0;
        return true;
    }
    if (FindViewCommand(id) && dynamic_cast<CKovView*>(GetView())) {
        state.enabled = true;
        return true;
    }
    return ShellChildFrame::UpdateCommand(id, state);
}

bool CChildFrame::RunCommand(int id) {
    if (id == cmd::kFloatViewOnTop) {
        OnFloatViewOnTop();
        return true;
    }
    if (ViewCommand command = FindViewCommand(id)) {
        if (auto* view = dynamic_cast<CKovView*>(GetView())) {
            (view->*command)();
            return true;
        }
    }
    return ShellChildFrame::RunCommand(id);
}
