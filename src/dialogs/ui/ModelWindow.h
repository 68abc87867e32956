// The base of every modeless window that acts on one model document: it is
// bound to the document it was opened for (never the active one), closes
// when that document's contents go, and keeps the document's slot for its
// kind honest: the slot is cleared when this window goes, and only when it
// holds this window. A window kept in a slot is created with that slot;
// windows made anew by each command pass none.
#pragma once

#include "document/CKovDoc.h"
#include "document/ToolWindowHooks.h"

#include <QDialog>
#include <QPointer>
#include <functional>

template <class Interface = ToolWindow>
class ModelWindow : public QDialog, public Interface {
public:
    // slot, when given, is the document's slot this window is kept in; the
    // window stores itself there.
    ModelWindow(CKovDoc& doc, Interface** slot, QWidget* parent) : QDialog(parent), doc_(&doc), slot_(slot) {
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(false);
        doc.AddBoundWindow(this);
        if (slot_) *slot_ = this;
    }
    ~ModelWindow() override { Unbind(); }

    // The document this window was opened for; null once it has gone.
    CKovDoc* Document() const { return doc_; }

    // The document closes the window: it lets go of the document at once and
    // is deleted from the event loop.
    void DestroyWindow() override {
        Unbind();
        hide();
        deleteLater();
    }

protected:
    void Unbind() {
        if (!doc_) return;
        if (slot_ && *slot_ == this) *slot_ = nullptr;
        doc_->RemoveBoundWindow(this);
        doc_ = nullptr;
    }

private:
    CKovDoc* doc_;
    Interface** slot_;
};

// Activates the window in the slot when one is open; otherwise make() creates
// one (which stores itself in the slot) and it is shown. True when a new
// window was made.
template <class Interface, class Make>
bool ShowToolWindow(Interface*& slot, Make make) {
    if (slot) {
        if (auto* widget = dynamic_cast<QWidget*>(slot)) {
            widget->show();
            widget->raise();
            widget->activateWindow();
        }
        return false;
    }
    QWidget* made = make();
    if (made) {
        made->show();
        made->raise();
        made->activateWindow();
    }
    return made != nullptr;
}
