// The system-parameters launcher of the model view: the sheet is filled
// from this view's document, the view and the application, run modally,
// and on OK its fields are applied back.
#include <QPointer>

#include "dialogs/SystemParameters.h"
#include "dialogs/ui/CMonsterPropSheet.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "view/ui/CKovView.h"
#include "view/ui/SystemParametersShell.h"

namespace {

SystemParametersShell* g_shell = nullptr;

// What OK changes outside the document: this view and the application.
class LauncherTarget : public SystemParametersTarget {
public:
    explicit LauncherTarget(CKovView& view) : view_(&view) {}
    void SetRenderMode(std::uint8_t mode) override {
        if (view_) view_->RenderMode = mode;
    }
    void SetAutoOpen(int autoOpen) override {
        if (g_shell) g_shell->SetAutoOpen(autoOpen);
    }
    void SetLabelAxes(std::uint8_t labelAxes) override {
        if (view_) view_->labelAxes = labelAxes;
    }
    void ShowBars(bool mainToolBar, bool drawToolBar, bool statusBar) override {
        if (g_shell) g_shell->ShowBars(mainToolBar, drawToolBar, statusBar);
    }
    void RepaintView() override {
        if (view_) view_->Repaint();
    }

private:
    QPointer<CKovView> view_;
};

}  // namespace

SystemParametersShell* GetSystemParametersShell() { return g_shell; }
void SetSystemParametersShell(SystemParametersShell* shell) { g_shell = shell; }

void CKovView::EditSystemParameters(int page) {
    CKovDoc* doc = GetDocument();
    if (doc == nullptr) return;
    // One sheet at a time: a second one would edit the same fields twice.
    if (CMonsterPropSheet::Current() != nullptr) {
        platform::GetHost().Beep();
        return;
    }
    CMonsterPropSheet sheet(doc->robot.LinkCount());
    sheet.SetActivePage(page);
    ViewSettings view;
    view.renderMode = RenderMode;
    view.labelAxes = labelAxes;
    view.currentAngles = Camera().viewAngles;
    const ShellSettings shell = g_shell ? g_shell->CurrentShellSettings() : ShellSettings();
    sheet.fields = FillSystemParameters(*doc, view, shell);
    sheet.SetDocument(doc);
    QPointer<CKovView> alive(this);
    if (sheet.exec() != QDialog::Accepted || !alive) return;
    LauncherTarget target(*this);
    ApplySystemParameters(sheet.fields, *doc, target);
}
