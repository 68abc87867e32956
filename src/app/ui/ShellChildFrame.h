// The window frame of one view of a document inside the main frame's MDI
// area. Closing the last frame of a document asks to save it and then closes
// the document; closing another frame only removes that view. While a long
// operation is running (the message pump is active) a close raises the stop
// flag and is carried out once the operation has returned.
#pragma once

#include "app/ui/CommandTarget.h"
#include "app/ui/DocTemplate.h"

#include <QMdiSubWindow>
#include <QPointer>

class ShellDocument;

class ShellChildFrame : public QMdiSubWindow, public CommandTarget {
    Q_OBJECT
public:
    ShellChildFrame(ShellDocument& doc, QWidget* parent = nullptr);
    ~ShellChildFrame() override;

    ShellDocument* GetDocument() const;
    // The kind of view the frame shows (a joint graph shows a model document).
    DocTemplate::Kind ViewKind() const { return viewKind_; }
    void SetViewKind(DocTemplate::Kind kind) { viewKind_ = kind; }
    // The view the frame holds.
    QWidget* GetView() const { return widget(); }

    // The frame is on its way out: it no longer counts as one of the
    // document's frames.
    bool IsClosing() const { return closing_; }
    void MarkClosing() { closing_ = true; }

    // Its title from the document's title and its window number.
    void SetWindowNumber(int number);

    // Called once the frame has been added to the MDI area, before it is shown.
    virtual void OnCreated() {}
    // Shows the frame for the first time.
    virtual void ShowInitially() { show(); }

    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<ShellDocument> doc_;
    DocTemplate::Kind viewKind_ = DocTemplate::Kind::Model;
    bool closing_ = false;
    int windowNumber_ = 0;
};
