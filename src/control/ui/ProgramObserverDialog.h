// The "Control Program Observer" window of one run: the form over
// ProgramObserverState. The run makes it, the document keeps it in its
// observer slot, and it goes when the run ends; the user cannot close it.
// When the document destroys it under the running program, the run hears
// of it and ends without touching it again.
#pragma once

#include "control/Language.h"
#include "control/ProgramObserverState.h"

#include <QDialog>

class CKovDoc;
class QListWidget;
class QProgressBar;
class QPushButton;

class ProgramObserverDialog : public QDialog, public Language::ObserverWindow {
public:
    ProgramObserverDialog(Language& interpreter, QWidget* parent);
    ~ProgramObserverDialog() override;

    // ProgramObserver
    void AddLine(const std::string& text) override { state_.AddLine(text); }
    void SetProgress(int position) override { state_.SetProgress(position); }
    void WaitForResume() override { state_.WaitForResume(); }
    // ObserverWindow
    void Activate() override;
    void DestroyWindow() override;

    void OnPause() { state_.OnPause(); }
    void OnAbort() { state_.OnAbort(); }
    // Esc and the close box do nothing.
    void reject() override {}

    const ProgramObserverState& State() const { return state_; }
    QListWidget* MessageList() const { return list_; }
    QProgressBar* Progress() const { return progress_; }
    QPushButton* PauseButton() const { return pause_; }
    QPushButton* AbortButton() const { return abort_; }

    // The observer factory the application installs: a window per run, on
    // the active main window.
    static Language::ObserverWindow* Make(Language& interpreter);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Show();

    ProgramObserverState state_;
    QListWidget* list_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* abort_ = nullptr;
    bool destroyed_ = false;
};
