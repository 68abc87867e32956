// The application object: one per run, made after the QApplication. Its
// start-up builds the document templates, creates the main frame, opens
// what the profile and the command line ask for, shows the main window and
// then the start-up text. It manages the open documents (File New, Open,
// Save, Close, the recent-file list), carries out a control program's spawn
// request once the run that made it has returned, and runs the About box
// and the Tip of the Day.
#pragma once

#include "app/CommandLineInfo.h"
#include "app/RecentFileList.h"
#include "app/StartupAction.h"
#include "app/ui/CommandTarget.h"
#include "app/ui/Shell.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CKovDoc;
class CMainFrame;
class DocTemplate;
class QMdiSubWindow;
class QPrinter;
class ShellDocument;

class CKovApp : public QObject, public CommandTarget, public Shell {
    Q_OBJECT
public:
    static constexpr int kBuildNumber = 659;
    static constexpr const char* kVersionText = "v4.05";
    static constexpr const char* kMainTitle = "Armivo";  // the main window's title
    static constexpr const char* kProfileName = "Velmor";
    static constexpr const char* kModelDocString =
        "\nVelmor\nVelmor\nArmivo Files (*.kov)\n.kov\nVelmor.Document\nArmivo Document";
    static constexpr const char* kControlDocString =
        "\nControl\nControl\nControl Program Files (*.prg)\n.prg\nControl.Document\nControl Program Document";

    CKovApp();
    ~CKovApp() override;
    CKovApp(const CKovApp&) = delete;
    CKovApp& operator=(const CKovApp&) = delete;

    // The one application object, or null.
    static CKovApp* Instance();

    // Start-up with the arguments after the program name. False ends the
    // program: the main frame could not be made, or a print request from the
    // command line has been carried out.
    bool InitInstance(const std::vector<std::string>& arguments);
    // Saves what the framework keeps at exit (the recent-file list).
    void ExitInstance();

    // ---- settings and texts
    int AutoOpen() const { return autoOpen_; }
    void SetAutoOpen(int autoOpen) { autoOpen_ = autoOpen; }
    // "Armivo v4.05, Build 659".
    std::string TitleText() const;
    // Where readme.txt, tips.txt and the help file live (ends in '/');
    // found from the executable unless set first.
    const std::string& ProgramDirectory() const { return programDirectory_; }
    void SetProgramDirectory(const std::string& directory);
    std::string HelpFilePath() const { return programDirectory_ + "Armivo.hlp"; }

    CMainFrame* MainFrame() const;
    const std::vector<DocTemplate*>& Templates() const { return templates_; }
    DocTemplate& ModelTemplate() const { return *modelTemplate_; }
    DocTemplate& ControlTemplate() const { return *controlTemplate_; }
    DocTemplate& JointGraphTemplate() const { return *graphTemplate_; }
    RecentFileList& RecentFiles() { return recentFiles_; }

    // ---- the shell the windows see
    QPrinter& Printer() override;
    void OpenHelp(const std::string& page) override;
    void SetStatusText(const std::string& text) override;
    QMdiSubWindow* ActiveFrame() const override;

    // ---- documents
    // File New: asks for the kind when more than one is registered.
    void OnFileNew();
    void OnFileOpen();
    // Opens the file with the template of its kind (the model kind when no
    // extension matches); an open document of the file is activated instead.
    ShellDocument* OpenDocumentFile(const std::string& path);
    ShellDocument* OpenNewDocument(DocTemplate& docTemplate);
    // Every open document, the models and the program texts.
    std::vector<ShellDocument*> Documents() const;
    ShellDocument* FindDocument(const CKovDoc* doc) const;
    // The save prompt for every modified document in turn; false on Cancel.
    bool SaveAllModified();
    // Closes a document and its frames without asking; it is deleted once
    // control is back in the event loop.
    void CloseDocument(ShellDocument& doc);
    void CloseAllDocuments();
    // Deletes the closed documents at once; only where none of their
    // windows is running a handler.
    void DeleteClosedDocuments();
    // A file was opened or saved under this name.
    void AddToRecentFileList(const std::string& path);

    // ---- spawn
    // The spawn step: 0 when nothing is requested or the request was given
    // up, 1 when the model was opened (and its program handed on). It closes
    // every window, so it runs from the event loop: a finished run asks for
    // it through SpawnRequest::PostSpawnStep, which defers it until no long
    // operation and no dialog is running.
    int OpenSpawnFile();
    // Runs a spawned program on a model; set by the control layer.
    void SetProgramRunner(std::function<void(CKovDoc&, const std::string&)> runner) {
        programRunner_ = std::move(runner);
    }
    bool HasProgramRunner() const { return static_cast<bool>(programRunner_); }

    // ---- dialogs
    void OnAppAbout();
    void OnTipOfTheDay();

    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;

    // True while a long operation is pumping messages: nothing may be
    // deleted under it then.
    static bool InsideLongOperation();

private:
    void InstallHooks();
    void RemoveHooks();
    void RunStartupAction(const StartupAction& action);
    void ShowStartupText();
    void QueueSpawnStep();
    void OnFileClose();
    void OnFileSave(bool saveAs);
    void OnFilePrintSetup();
    void OnOpenRecentFile(int index);
    ShellDocument* ActiveDocument() const;

    class Services;
    std::unique_ptr<Services> services_;
    int autoOpen_ = 0;
    std::string programDirectory_;
    CommandLineInfo commandLine_;
    std::unique_ptr<DocTemplate> modelTemplate_;
    std::unique_ptr<DocTemplate> controlTemplate_;
    std::unique_ptr<DocTemplate> graphTemplate_;
    std::vector<DocTemplate*> templates_;  // the registered ones: model, control
    RecentFileList recentFiles_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<CMainFrame> mainFrame_;
    std::function<void(CKovDoc&, const std::string&)> programRunner_;
    std::vector<QPointer<ShellDocument>> closing_;  // closed, deleted from the event loop
    bool spawnQueued_ = false;
};
