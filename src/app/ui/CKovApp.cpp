/*
 * Ties the program together: document kinds, main frame, recent files, commands and start-up. The
 * constructor installs the hooks through which other code reaches the windows; InitInstance must
 * come before documents can open, because it creates the main frame that holds them. Closing a
 * document takes it off its template's list at once but deletes it later, and closing_ tracks
 * those still waiting. A spawn request passes through QueueSpawnStep, which waits for quiet, to
 * OpenSpawnFile, which replaces the open documents. The destructor removes the hooks first, then
 * the documents, then the frame.
 */
#include "app/ui/CKovApp.h"

#include "app/ProgramDirectory.h"
#include "control/SpawnRequest.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/CChildFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DocTemplate.h"
#include "app/ui/MessageViewerDialog.h"
#include "app/ui/ShellChildFrame.h"
#include "app/ui/ShellDocument.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/TipDialog.h"
#include "dialogs/ui/MaterialDialog.h"
#include "dialogs/ui/PeripheralInputDialog.h"
#include "dialogs/ui/PickGroupDialog.h"
#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "document/DocumentViews.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/qt/QtHost.h"
#include "control/Language.h"
#include "control/ui/ProgramObserverDialog.h"
#include "dialogs/ui/ShapeEditor.h"
#include "links/PeerInterpreter.h"
#include "motion_tools/ui/CalibrationDialog.h"
#include "motion_tools/ui/JointControlDialog.h"
#include "motion_tools/ui/KinematicsDialogs.h"
#include "motion_tools/ui/PendantDialog.h"
#include "motion_tools/ui/RobotGeneratorDialog.h"
#include "motion_tools/ui/SequenceDialog.h"
#include "view/CommandSteps.h"
#include "view/ui/CKovView.h"
#include "view/ui/SystemParametersShell.h"
#include "view/ui/ViewToolWindows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Set by the constructor, and cleared by the destructor only if it still points to the object
// being destroyed.
CKovApp* g_app = nullptr;
// The wait before a spawn step that found the program busy tries again.
constexpr int kSpawnRetryMs = 50;

// The File New choice between the registered document kinds.
class NewTypeDialog : public QDialog {
public:
    NewTypeDialog(const std::vector<DocTemplate*>& templates, QWidget* parent) : QDialog(parent) {
        setWindowTitle("New");
        auto* layout = new QVBoxLayout(this);
        list_ = new QListWidget(this);
        list_->setObjectName("newTypeList");
        // The label's mnemonic moves to the list (Alt+N); without a buddy
        // the ampersand would show as text.
        auto* label = new QLabel("&New", this);
        label->setBuddy(list_);
        layout->addWidget(label);
        for (DocTemplate* t : templates) list_->addItem(QString::fromStdString(t->GetDocString(DocStringIndex::FileNewName)));
        list_->setCurrentRow(0);
        layout->addWidget(list_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        layout->addWidget(buttons);
    }
    // The row is also the index into the templates passed to the constructor, since they were
    // added in that order. It is -1 when no row is current, so the caller checks the range.
    int Chosen() const { return list_->currentRow(); }

private:
    QListWidget* list_ = nullptr;
};

// Null when the installed host is not the Qt one; callers then go without the status bar, the
// timer and the pump depth.
platform::QtHost* DesktopHost() { return dynamic_cast<platform::QtHost*>(&platform::GetHost()); }

// The cursor of a model view while a zoom box is dragged: a magnifying
// glass whose lens centre is the hot spot.
QCursor MakeZoomCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The glass is drawn twice: the black pen of width 2 over the white one of width 4 leaves a
    // white rim of one pixel on both sides, so the outline shows on dark and light views alike.
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.drawLine(QPointF(9, 12), QPointF(15, 12));
    p.drawLine(QPointF(12, 9), QPointF(12, 15));
    p.end();
    return QCursor(pixmap, 12, 12);
}

// The program's icon: the arm of the splash picture.
QIcon MakeProgramIcon() {
    return QIcon(SplashWindow::MakePicture().copy(60, 90, 230, 200).scaled(32, 32, Qt::KeepAspectRatio,
                                                                          Qt::SmoothTransformation));
}

}  // namespace

// ---------------------------------------------------------------- document services

class CKovApp::Services : public DocumentServices, public SystemParametersShell {
public:
    explicit Services(CKovApp& app) : app_(app) {}

    // Any link of the chain may be missing: no main frame before InitInstance, no active frame, or
    // a document without a model. Each case gives null.
    CKovDoc* ActiveModelDoc() override {
        CMainFrame* main = app_.MainFrame();
        ShellChildFrame* frame = main ? main->ActiveFrame() : nullptr;
        ShellDocument* doc = frame ? frame->GetDocument() : nullptr;
        return doc ? doc->ModelDoc() : nullptr;
    }

    DocumentView* OpenModelView(CKovDoc& doc) override { return OpenFrame(doc, app_.ModelTemplate()); }
    DocumentView* OpenJointGraph(CKovDoc& doc) override { return OpenFrame(doc, app_.JointGraphTemplate()); }

    void TileWindows() override {
        if (CMainFrame* main = app_.MainFrame()) main->MdiArea()->tileSubWindows();
    }

    void CloseFrames(CKovDoc& doc) override {
        if (ShellDocument* shell = app_.FindDocument(&doc)) shell->CloseFrames();
    }

    // ---- the system-parameters sheet
    ShellSettings CurrentShellSettings() override {
        ShellSettings settings;
        settings.autoOpen = app_.AutoOpen();
        if (CMainFrame* main = app_.MainFrame()) {
            // isHidden() asks about the bar itself; isVisible() would also be false while the main
            // window is not shown, and the sheet would then take the bar for switched off.
            settings.mainToolBar = !main->MainToolBar()->isHidden();
            settings.drawToolBar = !main->DrawToolBar()->isHidden();
            settings.statusBar = !main->statusBar()->isHidden();
        }
        return settings;
    }
    void SetAutoOpen(int autoOpen) override { app_.SetAutoOpen(autoOpen); }
    void ShowBars(bool mainToolBar, bool drawToolBar, bool statusBar) override {
        CMainFrame* main = app_.MainFrame();
        if (!main) return;
        main->MainToolBar()->setVisible(mainToolBar);
        main->DrawToolBar()->setVisible(drawToolBar);
        main->statusBar()->setVisible(statusBar);
        for (QWidget* bar : {static_cast<QWidget*>(main->MainToolBar()), static_cast<QWidget*>(main->DrawToolBar()),
                             static_cast<QWidget*>(main->statusBar())})
            bar->update();
    }
    int PickGroup(CKovDoc& doc) override { return PickGroupDialog::Run(doc, app_.MainFrame()); }

    bool AskRobotGenerator(int& joints, float& linkLength) override {
        RobotGeneratorDialog dialog(app_.MainFrame());
        dialog.joints = joints;
        dialog.linkLength = linkLength;
        // The results are copied back only after OK, so a cancelled dialog leaves the caller's
        // joints and linkLength as they were.
        if (dialog.exec() != QDialog::Accepted) return false;
        joints = dialog.joints;
        linkLength = dialog.linkLength;
        return true;
    }

    void RunCalibration(CKovDoc& doc) override {
        CalibrationDialog dialog(doc, app_.MainFrame());
        dialog.exec();
    }

private:
    // Adds another frame on an open document. The result is null when no listed document holds the
    // model, when there is no main frame, when the frame could not be made, or when its view is
    // not a DocumentView. The frame gets its initial update before the view is handed out.
    DocumentView* OpenFrame(CKovDoc& doc, DocTemplate& docTemplate) {
        ShellDocument* shell = app_.FindDocument(&doc);
        CMainFrame* main = app_.MainFrame();
        if (!shell || !main) return nullptr;
        ShellChildFrame* frame = docTemplate.CreateNewFrame(*shell, *main->MdiArea());
        if (!frame) return nullptr;
        docTemplate.InitialUpdateFrame(*frame, *shell);
        return dynamic_cast<DocumentView*>(frame->GetView());
    }

    CKovApp& app_;
};

// ---------------------------------------------------------------- life

CKovApp::CKovApp()
    : services_(std::make_unique<Services>(*this)),
      modelTemplate_(std::make_unique<DocTemplate>(DocTemplate::Kind::Model, kModelDocString)),
      controlTemplate_(std::make_unique<DocTemplate>(DocTemplate::Kind::Control, kControlDocString)),
      graphTemplate_(std::make_unique<DocTemplate>(DocTemplate::Kind::JointGraph, std::string())) {
    // Registered before InstallHooks runs, so code reached through Instance() or the Shell already
    // finds this object.
    g_app = this;
    Shell::Install(this);
    // The model and control kinds are offered by File New and File Open; the
    // joint-graph kind is used only by the model's joint-graph command.
    templates_ = {modelTemplate_.get(), controlTemplate_.get()};
    // These are static members that outlive an application object; without the reset, a second one
    // in the same process would inherit the first one's state.
    CChildFrame::ResetClassState();
    InstallHooks();
}

namespace {

// The controller link's request to mount the camera of the active model view on a group.
void MountViewCamera(CKovDoc& doc, int group) {
    (void)doc;
    CKovView* view = GetActiveModelView();
    if (view == nullptr) return;
    // The group goes into the camera before the update, so that the view works with the new
    // mounting.
    view->Camera().ViewerGroup = group;
    view->OnUpdate(nullptr, 0, nullptr);
}

}  // namespace

// Every hook the core calls the application through is installed here, and
// only here, so the program and the tests run with the same ones.
void CKovApp::InstallHooks() {
    PeerInterpreter::viewCameraHook = &MountViewCamera;
    SetDocumentServices(services_.get());
    SetSystemParametersShell(services_.get());
    MaterialDialog::SetSheetLauncher([](int page) {
        if (CKovView* view = GetActiveModelView()) view->EditSystemParameters(page);
    });
    // The handler only queues the step. A running program may be what asks for it, and opening the
    // spawn file closes the document that program belongs to.
    SpawnRequest::SetSpawnStepHandler([this] { QueueSpawnStep(); });
    // Control programs: the spawned program's run, the observer window of
    // every run, and the model view that view statements move.
    SetProgramRunner([](CKovDoc& doc, const std::string& program) {
        // The local shared pointer keeps the interpreter alive until RunFile returns, even if the
        // robot lets go of its own during the run.
        std::shared_ptr<Language> interpreter = doc.robot.interpreter;
        if (interpreter) interpreter->RunFile(program);
    });
    Language::makeObserverWindow = &ProgramObserverDialog::Make;
    Language::defaultActiveModelView = []() -> ModelViewTarget* { return GetActiveModelView(); };
    // The windows the model view's commands open.
    ViewToolWindowFactories& windows = ToolWindowFactories();
    windows.jointControl = [](CKovDoc& doc, CKovView& view) -> QWidget* {
        auto* window = new JointControlDialog(doc, &view);
        window->Refresh();
        return window;
    };
    windows.pendant = [](CKovDoc& doc, CKovView& view) -> QWidget* { return new PendantDialog(doc, &view); };
    windows.sequence = [](CKovDoc& doc, CKovView& view) -> QWidget* { return new SequenceDialog(doc, &view); };
    windows.dhParameters = [](CKovDoc& doc, CKovView& view) -> QWidget* { return new DhParametersDialog(doc, &view); };
    windows.jacobian = [](CKovDoc& doc, CKovView& view) -> QWidget* { return new JacobianDialog(doc, &view); };
    windows.robustness = [](CKovDoc& doc, CKovView& view) -> QWidget* { return new RobustnessDialog(doc, &view); };
    windows.peripheralInput = [](CKovDoc& doc, CKovView& view) -> QWidget* {
        return new PeripheralInputDialog(doc, &view);
    };
    SetRecoveryFolder(
        (QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/autosave").toStdString());
    // A shape's editor acts on the model the shape lives in, whichever is active.
    InstallShapeEditors(
        [this](Blob& shape) -> CKovDoc* {
            // The shape is looked up by its address in each document's object list, so two equal
            // shapes in different models are told apart. A shape in none of the lists gives null.
            for (ShellDocument* document : Documents()) {
                CKovDoc* doc = document ? document->ModelDoc() : nullptr;
                if (!doc) continue;
                for (const std::unique_ptr<Blob>& object : doc->objects)
                    if (object.get() == &shape) return doc;
            }
            return nullptr;
        },
        [this]() -> QWidget* { return MainFrame(); });
}

// Clears the hooks that capture this object or lead to services_, which would otherwise dangle
// after the destructor. The document services are left in place here: the destructor clears them
// after the documents are deleted, so code that runs during those deletions can still reach them.
void CKovApp::RemoveHooks() {
    RemoveShapeEditors();
    SetSystemParametersShell(nullptr);
    MaterialDialog::SetSheetLauncher(nullptr);
    PeerInterpreter::viewCameraHook = nullptr;
    SpawnRequest::SetSpawnStepHandler(nullptr);
    SetProgramRunner(nullptr);
    Language::makeObserverWindow = nullptr;
    Language::defaultActiveModelView = nullptr;
    ToolWindowFactories() = ViewToolWindowFactories();
    SetRecoveryFolder(std::string());
}

CKovApp::~CKovApp() {
    RemoveHooks();
    if (platform::QtHost* host = DesktopHost()) host->SetTimerHandler(nullptr);
    // Documents first (their frames and views go with them), then the frame.
    for (QPointer<ShellDocument>& doc : closing_) delete doc.data();
    closing_.clear();
    for (DocTemplate* t : {modelTemplate_.get(), controlTemplate_.get(), graphTemplate_.get()}) {
        // The loop runs over a copy, so a document that leaves its template while being deleted
        // cannot disturb it. The joint-graph kind is named here explicitly because templates_ does
        // not hold it.
        std::vector<QPointer<ShellDocument>> docs = t->Documents();
        for (QPointer<ShellDocument>& doc : docs) delete doc.data();
    }
    delete mainFrame_.data();
    SetDocumentServices(nullptr);
    // Another application object may have registered itself since; its registration is then left
    // alone, here and in the Shell.
    if (g_app == this) g_app = nullptr;
    if (Shell::Get() == this) Shell::Install(nullptr);
}

CKovApp* CKovApp::Instance() { return g_app; }

CMainFrame* CKovApp::MainFrame() const { return mainFrame_.data(); }

std::string CKovApp::TitleText() const { return platform::Format("Armivo %s, Build %d", kVersionText, kBuildNumber); }

void CKovApp::SetProgramDirectory(const std::string& directory) {
    programDirectory_ = directory;
    // "/opt/app" becomes "/opt/app/", so file names can be appended directly. An empty directory
    // stays empty, which InitInstance takes as not set yet.
    if (!programDirectory_.empty() && programDirectory_.back() != '/') programDirectory_ += '/';
}

QPrinter& CKovApp::Printer() {
    // Made on first use and then shared, so the choices of the page setup dialog are still there
    // for whoever asks for the printer next.
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void CKovApp::OpenHelp(const std::string& page) {
    if (CMainFrame* main = MainFrame()) main->OpenHelp(page);
}

void CKovApp::SetStatusText(const std::string& text) { platform::GetHost().SetStatusText(text); }

QMdiSubWindow* CKovApp::ActiveFrame() const {
    CMainFrame* main = MainFrame();
    return main ? main->ActiveFrame() : nullptr;
}

bool CKovApp::InsideLongOperation() {
    platform::QtHost* host = DesktopHost();
    return host && host->PumpDepth() > 0;
}

// Returns false after a print request and true once the main window is up. The recent files are
// loaded before the menu is filled from them, and the main frame exists before the start-up
// action, since opening a document without it does nothing.
bool CKovApp::InitInstance(const std::vector<std::string>& arguments) {
    platform::Host& host = platform::GetHost();

    commandLine_ = ParseCommandLine(arguments);
    // Command-line problems are reported on the error stream but do not stop the start.
    for (const std::string& problem : commandLine_.problems) std::fprintf(stderr, "armivo: %s\n", problem.c_str());
    SplashWindow::Enable(commandLine_.showSplash);

    recentFiles_.Load(host);

    CKovView::SetZoomCursor(MakeZoomCursor());
    QApplication::setWindowIcon(MakeProgramIcon());

    // A directory set before this call is kept; otherwise it is worked out from where the
    // executable lies.
    if (programDirectory_.empty()) {
        SetProgramDirectory(::ProgramDirectory(QCoreApplication::applicationDirPath().toStdString()));
    }

    mainFrame_ = new CMainFrame;
    if (platform::QtHost* desktop = DesktopHost()) {
        desktop->SetStatusBar(mainFrame_->statusBar());
        // The host may hold the handler longer than the frame lives. The captured QPointer turns
        // null with the frame, and a late timer request then has no effect.
        QPointer<CMainFrame> frame = mainFrame_;
        desktop->SetTimerHandler([frame](std::uint32_t ms) {
            if (frame) frame->SetTimerPeriod(ms);
        });
    }
    mainFrame_->UpdateRecentFileMenu(recentFiles_);

    autoOpen_ = host.GetProfileInt("Persist", "AutoOpen", 0);
    // The stored path is read only when automatic opening is on; otherwise the decision below gets
    // an empty one.
    std::string lastOpenFile = autoOpen_ != 0 ? host.GetProfileString("Persist", "LastOpenFile", "") : std::string();
    StartupAction action = DecideStartupAction(autoOpen_, lastOpenFile, commandLine_);
    if (action.kind == StartupAction::Kind::PrintFile) {
        // A print request prints and ends the program without showing it.
        RunStartupAction(action);
        return false;
    }
    RunStartupAction(action);

    mainFrame_->show();
    mainFrame_->update();
    // The viewer is modal, so InitInstance does not return until the user has closed it.
    ShowStartupText();
    return true;
}

void CKovApp::ExitInstance() { recentFiles_.Save(platform::GetHost()); }

void CKovApp::RunStartupAction(const StartupAction& action) {
    switch (action.kind) {
        case StartupAction::Kind::Nothing:
            return;
        case StartupAction::Kind::NewDocument:
            OnFileNew();
            return;
        case StartupAction::Kind::OpenFile:
            // A file that cannot be opened has been reported; start-up goes on.
            OpenDocumentFile(action.path);
            return;
        case StartupAction::Kind::PrintFile: {
            ShellDocument* doc = OpenDocumentFile(action.path);
            if (!doc) return;
            if (!mainFrame_->RouteCommand(cmd::kFilePrint)) {
                std::fprintf(stderr, "armivo: printing is not available\n");
            }
            // No save question is asked on this path, so a print request does not stop at a prompt
            // here.
            CloseAllDocuments();
            return;
        }
    }
}

void CKovApp::ShowStartupText() {
    MessageViewerDialog viewer(programDirectory_ + "readme.txt", mainFrame_);
    viewer.exec();
}

// ---------------------------------------------------------------- documents

std::vector<ShellDocument*> CKovApp::Documents() const {
    // The result is a fresh list, so callers may close documents while they walk it. Deleted
    // documents are skipped, and those of the joint-graph kind do not appear because that template
    // is not in templates_.
    std::vector<ShellDocument*> all;
    for (DocTemplate* t : templates_) {
        for (const QPointer<ShellDocument>& doc : t->Documents()) {
            if (doc) all.push_back(doc.data());
        }
    }
    return all;
}

ShellDocument* CKovApp::FindDocument(const CKovDoc* doc) const {
    if (!doc) return nullptr;
    for (ShellDocument* shell : Documents()) {
        if (shell->ModelDoc() == doc) return shell;
    }
    return nullptr;
}

ShellDocument* CKovApp::ActiveDocument() const {
    ShellChildFrame* frame = mainFrame_ ? mainFrame_->ActiveFrame() : nullptr;
    return frame ? frame->GetDocument() : nullptr;
}

void CKovApp::OnFileNew() {
    if (!mainFrame_ || templates_.empty()) return;
    // With a single registered kind no question is asked and this one is used.
    DocTemplate* chosen = templates_.front();
    if (templates_.size() > 1) {
        NewTypeDialog dialog(templates_, mainFrame_);
        if (dialog.exec() != QDialog::Accepted) return;
        int row = dialog.Chosen();
        if (row < 0 || row >= static_cast<int>(templates_.size())) return;
        chosen = templates_[static_cast<std::size_t>(row)];
    }
    OpenNewDocument(*chosen);
}

ShellDocument* CKovApp::OpenNewDocument(DocTemplate& docTemplate) {
    if (!mainFrame_) return nullptr;
    // The empty path asks the template for a new document instead of one read from a file.
    return docTemplate.OpenDocumentFile({}, *mainFrame_->MdiArea());
}

void CKovApp::OnFileOpen() {
    if (!mainFrame_) return;
    QFileDialog dialog(mainFrame_, "Open");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    // A file dialog starts with its first filter selected, so the order of templates_ decides
    // which kind of file is listed at first.
    for (DocTemplate* t : templates_) filters << QString::fromStdString(t->FilterText());
    filters << "All Files (*)";
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenDocumentFile(dialog.selectedFiles().front().toStdString());
}

ShellDocument* CKovApp::OpenDocumentFile(const std::string& path) {
    if (!mainFrame_ || path.empty()) return nullptr;
    // The path is normalised before the comparison, so a second spelling of an open file finds its
    // document instead of opening it twice. New documents get the same normalised form below.
    const std::string full = RecentFileList::Normalise(path);
    for (ShellDocument* doc : Documents()) {
        if (doc->GetPathName() == full) {
            std::vector<ShellChildFrame*> frames = doc->Frames();
            if (!frames.empty()) mainFrame_->MdiArea()->setActiveSubWindow(frames.front());
            return doc;
        }
    }
    // The first template that matches wins, and a file that none recognises is tried as the first
    // registered kind, the model.
    DocTemplate* chosen = templates_.front();
    for (DocTemplate* t : templates_) {
        if (t->MatchesFile(full)) {
            chosen = t;
            break;
        }
    }
    return chosen->OpenDocumentFile(full, *mainFrame_->MdiArea());
}

bool CKovApp::SaveAllModified() {
    // Stops at the first document that refuses. Those asked before it may already have been saved,
    // so false does not mean that nothing was written.
    for (ShellDocument* doc : Documents()) {
        if (!doc->SaveModified()) return false;
    }
    return true;
}

void CKovApp::CloseDocument(ShellDocument& doc) {
    // The document leaves its template now, so Documents() no longer lists it, but the object
    // lives on until the event loop deletes it, because the caller may still be running inside one
    // of its methods or frames. No save question is asked here; callers that want one ask
    // SaveModified first.
    doc.OnCloseDocument();
    doc.Template().RemoveDocument(&doc);
    closing_.emplace_back(&doc);
    // Entries whose documents have been deleted meanwhile are dropped, so the list does not grow
    // with each close.
    std::erase_if(closing_, [](const QPointer<ShellDocument>& d) { return d.isNull(); });
    doc.deleteLater();
    if (mainFrame_) mainFrame_->OnUpdateFrameTitle();
}

void CKovApp::CloseAllDocuments() {
    for (ShellDocument* doc : Documents()) CloseDocument(*doc);
}

void CKovApp::DeleteClosedDocuments() {
    // The list is moved out before the first deletion, so a document closed as a result of one
    // goes into closing_ anew and does not change the list being walked. Call this only when no
    // code of a closed document is still running, as the objects go at once.
    std::vector<QPointer<ShellDocument>> doomed = std::move(closing_);
    closing_.clear();
    for (QPointer<ShellDocument>& doc : doomed) delete doc.data();
}

void CKovApp::AddToRecentFileList(const std::string& path) {
    recentFiles_.Add(path);
    // Saved at each addition and not only in ExitInstance, so the list survives a program that
    // ends abnormally.
    recentFiles_.Save(platform::GetHost());
    if (mainFrame_) mainFrame_->UpdateRecentFileMenu(recentFiles_);
}

void CKovApp::OnFileClose() {
    ShellDocument* doc = ActiveDocument();
    // A refused save question keeps the document open.
    if (!doc || !doc->SaveModified()) return;
    CloseDocument(*doc);
}

void CKovApp::OnFileSave(bool saveAs) {
    ShellDocument* doc = ActiveDocument();
    if (!doc) return;
    if (saveAs) {
        doc->DoSave({}, true);
    } else {
        doc->DoFileSave();
    }
}

void CKovApp::OnFilePrintSetup() {
    QPageSetupDialog dialog(&Printer(), mainFrame_);
    dialog.exec();
}

void CKovApp::OnOpenRecentFile(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= recentFiles_.Size()) return;
    // The path is copied and looked up again after a failure, in case the list changes while the
    // file is being opened and the index then names another entry.
    const std::string path = recentFiles_[static_cast<std::size_t>(index)];
    if (!OpenDocumentFile(path)) {
        // The file is gone or unreadable: it leaves the list.
        for (std::size_t i = 0; i < recentFiles_.Size(); ++i) {
            if (recentFiles_[i] == path) {
                recentFiles_.Remove(i);
                break;
            }
        }
        recentFiles_.Save(platform::GetHost());
        if (mainFrame_) mainFrame_->UpdateRecentFileMenu(recentFiles_);
    }
}

// ---------------------------------------------------------------- spawn

void CKovApp::QueueSpawnStep() {
    // At most one step is waiting at a time; requests made meanwhile join it.
    if (spawnQueued_) return;
    spawnQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the file is opened, so a program started by OpenSpawnFile can queue the
        // next spawn itself. The zero timer waits for the event loop, but a long operation may
        // handle events too, hence the test below.
        spawnQueued_ = false;
        if (InsideLongOperation() || Language::ActiveRunCount() > 0 || QApplication::activeModalWidget()) {
            // The run that asked for it has not returned all the way yet, or
            // a dialog is still open over the windows the step would close.
            spawnQueued_ = true;
            QTimer::singleShot(kSpawnRetryMs, this, [this] {
                spawnQueued_ = false;
                QueueSpawnStep();
            });
            return;
        }
        OpenSpawnFile();
    });
}

int CKovApp::OpenSpawnFile() {
    SpawnRequest& request = SpawnRequest::Global();
    // Mode 0 means no request, 1 opens the model, and 2 or more also runs the program file on it.
    // The result is 1 once the model file is open, whether or not a program ran, and 0 otherwise.
    if (request.Mode() == 0) return 0;
    // Unmodified documents close without a question; a modified one gets the
    // save prompt, and Cancel gives the spawn up.
    for (ShellDocument* doc : Documents()) {
        // All questions are asked before the first document closes, so Cancel on the last one
        // still leaves every document open.
        if (!doc->SaveModified()) return 0;
    }
    CloseAllDocuments();
    // The closed models go now: their robots must let go of the link ports
    // before the spawned model listens on them.
    DeleteClosedDocuments();
    ShellDocument* opened = OpenDocumentFile(request.ModelFile());
    if (!opened) {
        // The earlier documents are closed by now, so after this message the main window has none
        // open.
        platform::GetHost().MessageBox("Could not open Spawn File!");
        return 0;
    }
    // A file opened as a control document has no model to run the program on, so the run is
    // skipped for it.
    if (request.Mode() >= 2 && programRunner_ && opened->ModelDoc()) {
        programRunner_(*opened->ModelDoc(), request.ProgramFile());
    }
    return 1;
}

// ---------------------------------------------------------------- dialogs

void CKovApp::OnAppAbout() {
    AboutDialog dialog(mainFrame_);
    dialog.exec();
}

void CKovApp::OnTipOfTheDay() {
    // The name can be appended directly because SetProgramDirectory made sure of the closing
    // slash.
    TipDialog dialog(programDirectory_ + "tips.txt", mainFrame_);
    dialog.exec();
}

// ---------------------------------------------------------------- commands

bool CKovApp::UpdateCommand(int id, CommandState& state) {
    // True means that the command belongs to the application and its state is filled in, even when
    // it is disabled; false leaves the state untouched for another handler.
    switch (id) {
        case cmd::kFileNew:
        case cmd::kFileOpen:
        case cmd::kFilePrintSetup:
        case cmd::kAppExit:
        case cmd::kAppAbout:
        case cmd::kTipOfTheDay:
            state.enabled = true;
            return true;
        case cmd::kFileClose:
        case cmd::kFileSave:
        case cmd::kFileSaveAs:
            state.enabled = ActiveDocument() != nullptr;
            return true;
        default:
            if (id >= cmd::kFileMruFirst && id <= cmd::kFileMruLast) {
                // The recent-file commands have consecutive numbers: kFileMruFirst + 3 stands for
                // index 3 and is enabled once the list holds at least four files.
                state.enabled = static_cast<std::size_t>(id - cmd::kFileMruFirst) < recentFiles_.Size();
                return true;
            }
            return false;
    }
}

bool CKovApp::RunCommand(int id) {
    // True says that the command was recognised, not that it succeeded: a cancelled dialog or a
    // missing document also gives true. The set of commands must match the one in UpdateCommand.
    switch (id) {
        case cmd::kFileNew: OnFileNew(); return true;
        case cmd::kFileOpen: OnFileOpen(); return true;
        case cmd::kFileClose: OnFileClose(); return true;
        case cmd::kFileSave: OnFileSave(false); return true;
        case cmd::kFileSaveAs: OnFileSave(true); return true;
        case cmd::kFilePrintSetup: OnFilePrintSetup(); return true;
        case cmd::kAppExit:
            // Exit goes through the window's close event, as its close button does, so whatever
            // that event decides holds for both.
            if (mainFrame_) mainFrame_->close();
            return true;
        case cmd::kAppAbout: OnAppAbout(); return true;
        case cmd::kTipOfTheDay: OnTipOfTheDay(); return true;
        default:
            if (id >= cmd::kFileMruFirst && id <= cmd::kFileMruLast) {
                OnOpenRecentFile(id - cmd::kFileMruFirst);
                return true;
            }
            return false;
    }
}
