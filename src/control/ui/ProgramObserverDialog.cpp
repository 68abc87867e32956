/*
 * Shows a running control program's lines and progress in a modeless window with a pause and an
 * abort button. The state object holds what is shown and calls back through the two handlers set
 * in the constructor; Show then copies the state into the widgets. DestroyWindow ends the window:
 * it lets go of the state, informs the interpreter and schedules the deletion. Until then
 * closeEvent refuses to close it.
 */
#include "control/ui/ProgramObserverDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

ProgramObserverDialog::ProgramObserverDialog(Language& interpreter, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Control Program Observer"));
    setModal(false);
    state_.interpreter = &interpreter;
    auto* layout = new QGridLayout(this);
    list_ = new QListWidget(this);
    layout->addWidget(list_, 0, 0, 1, 2);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    layout->addWidget(progress_, 1, 0, 1, 2);
    pause_ = new QPushButton(this);
    abort_ = new QPushButton(this);
    // Otherwise Enter could press one of the buttons in a dialog.
    pause_->setAutoDefault(false);
    abort_->setAutoDefault(false);
    layout->addWidget(pause_, 2, 0);
    layout->addWidget(abort_, 2, 1);
    connect(pause_, &QPushButton::clicked, this, [this] { OnPause(); });
    connect(abort_, &QPushButton::clicked, this, [this] { OnAbort(); });
    state_.onChange = [this] { Show(); };
    state_.activate = [this] { Activate(); };
    // Gives the buttons their first captions, so it must follow the creation of all widgets.
    Show();
}

// Also runs after DestroyWindow, so Release has to bear a second call.
ProgramObserverDialog::~ProgramObserverDialog() { state_.Release(); }

Language::ObserverWindow* ProgramObserverDialog::Make(Language& interpreter) {
    QWidget* parent = QApplication::activeWindow();
    // A main window is preferred as parent; the active window, which may be null, serves only when
    // there is none.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QMainWindow")) {
            parent = top;
            break;
        }
    }
    auto* window = new ProgramObserverDialog(interpreter, parent);
    window->show();
    return window;
}

void ProgramObserverDialog::Show() {
    if (list_->count() < static_cast<int>(state_.lines.size())) {
        // Adds only the lines not yet listed: with 3 rows and 5 lines, indexes 3 and 4. Rows
        // already shown are not updated.
        for (int i = list_->count(); i < static_cast<int>(state_.lines.size()); ++i)
            list_->addItem(QString::fromStdString(state_.lines[static_cast<std::size_t>(i)]));
        list_->setCurrentRow(list_->count() - 1);
    }
    progress_->setValue(state_.progress);
    pause_->setText(QString::fromStdString(state_.pauseButtonText));
    abort_->setText(QString::fromStdString(state_.abortButtonText));
    pause_->setEnabled(state_.buttonsEnabled);
    abort_->setEnabled(state_.buttonsEnabled);
}

void ProgramObserverDialog::Activate() {
    show();
    raise();
    activateWindow();
}

void ProgramObserverDialog::DestroyWindow() {
    if (destroyed_) return;
    // Set before the interpreter is told, so a call back into this method returns at once.
    destroyed_ = true;
    state_.Release();
    hide();
    // When the document destroys the window under the running program, the
    // run is told, so it touches the window no more (a run that ends the
    // window itself has let go of it already and ignores this).
    if (state_.interpreter != nullptr) state_.interpreter->ObserverWindowClosed();
    // Deletion waits for the event loop, so callers still running in this object can return first.
    deleteLater();
}

void ProgramObserverDialog::closeEvent(QCloseEvent* event) {
    // The window closes when its run ends, never by the user.
    if (!destroyed_) event->ignore();
    else QDialog::closeEvent(event);
}
