// Start-up of the application: the splash option, the automatic-opening
// table, the start-up text, and the spawn step.
#include "ShellTestSupport.h"

#include <QPrintDialog>
#include <QPrinter>

#include "control/SpawnRequest.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DocTemplate.h"
#include "app/ui/ShellDocument.h"
#include "app/ui/SplashWindow.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using shelltest::ShellTest;
using shelltest::TestApp;

// Lists the titles in the order the windows were created. Hidden windows are left out, so one that
// is closed but not yet deleted does not count.
QStringList WindowTitles(CKovApp& app) {
    QStringList titles;
    for (QMdiSubWindow* w : app.MainFrame()->MdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        if (w->isVisible()) titles << w->windowTitle();
    }
    return titles;
}

// Each test builds its own application, because the profile and program directory have to be set
// before InitInstance runs.
class ShellStartup : public ShellTest {};

TEST_F(ShellStartup, NoSplashAndAutomaticOpeningOffOpenNothing) {
    const auto model = folder_ / "cell.kov";
    MakeModelFile(model);
    // Zero turns automatic opening off. Both a remembered file and a command-line file are on
    // offer, and neither may be opened.
    shelltest::SetProfile("Persist/AutoOpen", 0);
    shelltest::SetProfile("Persist/LastOpenFile", QString::fromStdString(model.string()));

    TestApp app;
    app.SetProgramDirectory(ProgramDir());
    std::vector<QString> lines;
    // The viewer comes up during InitInstance, so the expectation must be in place before that
    // call.
    ExpectMessageViewer(&lines);
    ASSERT_TRUE(app.InitInstance({"--no-splash", model.string()}));

    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_TRUE(WindowTitles(app).isEmpty());
    EXPECT_EQ(SplashWindow::Current(), nullptr);
    EXPECT_EQ(lines, (std::vector<QString> {"Line one", "Line two"}));
    EXPECT_TRUE(driver_.AllHandled());
    EXPECT_EQ(app.MainFrame()->windowTitle(), QString("Armivo"));
}

TEST_F(ShellStartup, FollowsTheAutomaticOpeningTable) {
    const auto last = folder_ / "last.kov";
    const auto other = folder_ / "other.kov";
    MakeModelFile(last);
    MakeModelFile(other);
    const std::string missing = (folder_ / "gone.kov").string();

    struct Case {
        const char* name;
        int autoOpen;
        std::string lastOpenFile;
        std::vector<std::string> args;
        bool chooseNew;      // File New asks which kind
        bool failureBox;     // the failed open is reported
        QStringList titles;  // the windows after start-up
    };
    // The rows fix the order of choice: the remembered model comes before the command-line file,
    // and a new document is made only when there is neither. A remembered model that cannot be
    // opened leaves no window, with no fall-back to a new document.
    const Case cases[] = {
        {"off", 0, last.string(), {other.string()}, false, false, {}},
        {"remembered model wins", 1, last.string(), {other.string()}, false, false, {"last.kov"}},
        {"command-line file", 1, "", {other.string()}, false, false, {"other.kov"}},
        {"new document", 1, "", {}, true, false, {"Velmor1"}},
        {"stale remembered model", 1, missing, {}, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the application of the previous round may have stored, so each row starts
        // from its own two values only.
        shelltest::ClearProfile();
        shelltest::SetProfile("Persist/AutoOpen", c.autoOpen);
        shelltest::SetProfile("Persist/LastOpenFile", QString::fromStdString(c.lastOpenFile));
        TestApp app;
        app.SetProgramDirectory(ProgramDir());
        if (c.chooseNew) {
            driver_.Expect([](QWidget* w) {
                EXPECT_EQ(w->windowTitle(), QString("New"));
                auto* list = w->findChild<QListWidget*>("newTypeList");
                ASSERT_NE(list, nullptr);
                ASSERT_EQ(list->count(), 2);
                EXPECT_EQ(list->item(0)->text(), QString("Velmor"));
                EXPECT_EQ(list->item(1)->text(), QString("Control"));
                // Row 0 is the Velmor kind, which gives the new window its expected title,
                // Velmor1.
                list->setCurrentRow(0);
                qobject_cast<QDialog*>(w)->accept();
            });
        }
        if (c.failureBox) driver_.ExpectBox(QMessageBox::Ok);
        ExpectMessageViewer();
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "--no-splash");
        ASSERT_TRUE(app.InitInstance(args));
        EXPECT_TRUE(app.MainFrame()->isVisible());
        EXPECT_EQ(WindowTitles(app), c.titles);
        EXPECT_TRUE(driver_.AllHandled());
        // Runs deferred deletions while this round's application still exists; it is destroyed at
        // the end of the loop body.
        shelltest::FlushDeletes();
    }
}

TEST_F(ShellStartup, APrintRequestEndsTheProgramWithoutShowingIt) {
    const auto model = folder_ / "print.kov";
    MakeModelFile(model);
    shelltest::SetProfile("Persist/AutoOpen", 1);
    TestApp app;
    app.SetProgramDirectory(ProgramDir());
    const auto pdf = folder_ / "print.pdf";
    // Printing takes place inside InitInstance, so the printer is directed to a file beforehand.
    app.Printer().setOutputFormat(QPrinter::PdfFormat);
    app.Printer().setOutputFileName(QString::fromStdString(pdf.string()));
    app.Printer().setResolution(100);
    // The model is printed through the print and resolution dialogs.
    driver_.Expect([](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr) << w->windowTitle().toStdString();
        dialog->accept();
    });
    driver_.Expect([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QString("Choose Printing Resolution"));
        static_cast<QDialog*>(w)->accept();
    });
    // False tells the caller not to go on to the event loop. Here it is the expected result of a
    // finished print run, not a failure.
    EXPECT_FALSE(app.InitInstance({"--no-splash", "--print", model.string()}));
    EXPECT_TRUE(driver_.AllHandled());
    EXPECT_FALSE(app.MainFrame()->isVisible());
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf));
    // The printed document may still await deletion, so that is completed before the list is
    // checked.
    shelltest::FlushDeletes();
    EXPECT_TRUE(app.Documents().empty());
}

TEST_F(ShellStartup, ShowsTheSplashUnlessAskedNot) {
    TestApp app;
    app.SetProgramDirectory(ProgramDir());
    ExpectMessageViewer();
    // The argument list is empty, so nothing suppresses the splash window.
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_NE(SplashWindow::Current(), nullptr);
    EXPECT_EQ(SplashWindow::Current()->size(), QSize(SplashWindow::kWidth, SplashWindow::kHeight));
    EXPECT_TRUE(SplashWindow::Current()->isVisible());
}

TEST_F(ShellStartup, MissingStartUpTextIsReportedAndTheViewerStaysEmpty) {
    TestApp app;
    // With a null text the start-up file cannot be opened, which leads to the message box expected
    // next.
    app.SetProgramDirectory(ProgramDir(nullptr));
    driver_.ExpectBox(QMessageBox::Ok);
    // The list starts with an entry so that an empty result proves the viewer's contents were
    // copied into it. An untouched empty list would pass unnoticed.
    std::vector<QString> lines {"not emptied"};
    ExpectMessageViewer(&lines);
    // A missing text is reported but does not stop the start-up.
    ASSERT_TRUE(app.InitInstance({"--no-splash"}));
    ASSERT_EQ(driver_.boxTexts.size(), 1u);
    EXPECT_EQ(driver_.boxTexts[0], QString("Could not open text file!"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(ShellStartup, StartUpTextKeepsEveryLineInOrder) {
    TestApp app;
    // Covers a blank line, leading spaces and a last line without a line end. The carriage returns
    // must not show up in the four resulting lines.
    app.SetProgramDirectory(ProgramDir("first\r\n\r\n  indented\r\nlast without end"));
    std::vector<QString> lines;
    ExpectMessageViewer(&lines);
    ASSERT_TRUE(app.InitInstance({"--no-splash"}));
    EXPECT_EQ(lines, (std::vector<QString> {"first", "", "  indented", "last without end"}));
}

class ShellSpawn : public ShellTest {
protected:
    // Brings up the application with one model and one program document, and writes the model file
    // to spawn. The fatal checks leave only this method, not the test that called it.
    void Start() {
        app_.SetProgramDirectory(ProgramDir());
        ExpectMessageViewer();
        ASSERT_TRUE(app_.InitInstance({"--no-splash"}));
        model_ = app_.OpenNewDocument(app_.ModelTemplate());
        text_ = app_.OpenNewDocument(app_.ControlTemplate());
        ASSERT_NE(model_, nullptr);
        ASSERT_NE(text_, nullptr);
        spawned_ = folder_ / "cell2.kov";
        MakeModelFile(spawned_);
    }
    // The request is a global object and would outlast the test, so it is emptied here before the
    // next one starts.
    void TearDown() override {
        SpawnRequest::Global().Clear();
        ShellTest::TearDown();
    }
    // Only fills in the global request. Nothing is opened until the spawn step is posted or
    // OpenSpawnFile is called.
    void Request(const std::string& model, const std::string& program, int mode) {
        SpawnRequest::Global().SetModelFile(model);
        SpawnRequest::Global().SetProgramFile(program);
        SpawnRequest::Global().SetMode(mode);
    }

    TestApp app_;
    // These pointers turn null by themselves when the document is deleted, which is how the tests
    // see that it is gone.
    QPointer<ShellDocument> model_;
    QPointer<ShellDocument> text_;
    std::filesystem::path spawned_;
};

TEST_F(ShellSpawn, ClosesEveryDocumentAndOpensTheModelOnceTheRunHasReturned) {
    Start();
    std::vector<std::string> runs;
    // Stands in for running a program and records its name. By the time it is called, the spawned
    // model must already be the active one.
    app_.SetProgramRunner([&](CKovDoc& doc, const std::string& program) {
        EXPECT_EQ(&doc, GetActiveModelDoc());
        runs.push_back(program);
    });
    struct Case {
        int mode;
        // The total since the start of the test, not the number for this round.
        std::size_t runs;
    };
    // Mode 1 opens the model without running the program, so the total stays 0. Modes 2 and 7 each
    // run it once, taking the total to 1 and then 2.
    for (Case c : {Case {1, 0}, Case {2, 1}, Case {7, 2}}) {
        Request(spawned_.string(), "run2.prg", c.mode);
        SpawnRequest::PostSpawnStep();
        // Nothing happens until control is back in the event loop.
        EXPECT_NE(QStringList({"cell2.kov"}), WindowTitles(app_));
        // Waits for both conditions together, since the program runs only after the model is open.
        // A surplus run would keep the totals from matching, and the wait would fail.
        ASSERT_TRUE(shelltest::WaitFor([&] { return runs.size() == c.runs && WindowTitles(app_) == QStringList({"cell2.kov"}); }))
            << "mode " << c.mode << ": " << WindowTitles(app_).join(",").toStdString();
        shelltest::FlushDeletes();
        EXPECT_TRUE(model_.isNull());
        EXPECT_TRUE(text_.isNull());
        EXPECT_EQ(app_.Documents().size(), 1u);
        // The next round starts from two documents again.
        model_ = app_.OpenNewDocument(app_.ModelTemplate());
        text_ = app_.OpenNewDocument(app_.ControlTemplate());
    }
    EXPECT_EQ(runs, (std::vector<std::string> {"run2.prg", "run2.prg"}));
}

TEST_F(ShellSpawn, AsksBeforeLosingWorkAndCancelGivesUp) {
    Start();
    model_->SetModifiedFlag(true);
    Request(spawned_.string(), "", 1);

    driver_.ExpectBox(QMessageBox::Cancel);
    // Called directly instead of being posted, so that its result can be checked. Cancel gives 0
    // and leaves both documents open.
    EXPECT_EQ(app_.OpenSpawnFile(), 0);
    ASSERT_EQ(driver_.boxTexts.size(), 1u);
    EXPECT_EQ(driver_.boxTexts[0], QString("Save changes to Velmor1?"));
    EXPECT_EQ(app_.Documents().size(), 2u);

    // Answering No discards the changes, so the same request now goes through and replaces both
    // documents.
    driver_.ExpectBox(QMessageBox::No);
    EXPECT_EQ(app_.OpenSpawnFile(), 1);
    EXPECT_EQ(WindowTitles(app_), QStringList({"cell2.kov"}));
    EXPECT_TRUE(driver_.AllHandled());
}

TEST_F(ShellSpawn, ModelThatCannotBeOpenedIsReported) {
    Start();
    Request((folder_ / "nothere.kov").string(), "", 1);
    driver_.ExpectBox(QMessageBox::Ok);  // the model's own report
    driver_.ExpectBox(QMessageBox::Ok);
    EXPECT_EQ(app_.OpenSpawnFile(), 0);
    ASSERT_EQ(driver_.boxTexts.size(), 2u);
    EXPECT_EQ(driver_.boxTexts[1], QString("Could not open Spawn File!"));
    // The old documents are closed before the model is opened, so a failed open leaves none at
    // all.
    EXPECT_TRUE(app_.Documents().empty());

    // Mode 0 means there is nothing to spawn: the file exists this time, yet the call returns 0
    // and opens nothing.
    Request(spawned_.string(), "", 0);
    EXPECT_EQ(app_.OpenSpawnFile(), 0);
    EXPECT_TRUE(app_.Documents().empty());
}

}  // namespace
