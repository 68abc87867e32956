// Documents in the main frame: File New of both kinds, titles, saving,
// reopening, the save prompt, several windows on one model, the recent-file
// list and dropped files.
#include "ShellTestSupport.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CommandIds.h"
#include "app/ui/DocTemplate.h"
#include "app/ui/ShellChildFrame.h"
#include "app/ui/ShellDocument.h"
#include "platform/StopFlag.h"

#include <QAction>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

using shelltest::ShellTest;
using shelltest::TestApp;

class ShellDocuments : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartApp(app_);
        // The frame exists only once the application has started, so the pointer is fetched here.
        main_ = app_.MainFrame();
    }
    // Runs a command as its menu entry does (nothing when it is disabled).
    void Trigger(int id) {
        // A fresh command state comes first: what was enabled before the last window opened or
        // closed may no longer hold.
        main_->UpdateCommandUI();
        QAction* action = main_->Action(id);
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    QStringList Titles() const {
        QStringList titles;
        for (QMdiSubWindow* w : main_->MdiArea()->subWindowList(QMdiArea::CreationOrder)) {
            // A window that is closing can stay in the list until its deferred delete has run. It
            // is left out, so the titles are those the user still has. The order is that of
            // creation, whichever window is active.
            auto* frame = dynamic_cast<ShellChildFrame*>(w);
            if (frame && !frame->IsClosing()) titles << w->windowTitle();
        }
        return titles;
    }
    void ExpectSaveAs(const std::filesystem::path& path) {
        // The path is captured by value, as the dialog opens after this function has returned.
        driver_.Expect([path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << "expected Save As, got " << w->windowTitle().toStdString();
            EXPECT_EQ(dialog->windowTitle(), QString("Save As"));
            dialog->selectFile(QString::fromStdString(path.string()));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
    static std::string Bytes(const std::filesystem::path& path) { return ReadText(path.string()); }

    TestApp app_;
    CMainFrame* main_ = nullptr;
};

TEST_F(ShellDocuments, FileNewNumbersEachKindAndSwitchesMenus) {
    EXPECT_EQ(main_->CurrentMenuKind(), CMainFrame::MenuKind::Frame);
    // The two kinds are taken in turn to show that each keeps its own counter: the second model is
    // number 2 although a control window came between.
    const struct {
        int row;
        const char* title;
        CMainFrame::MenuKind menus;
        bool model;
    } steps[] = {
        {0, "Velmor1", CMainFrame::MenuKind::Model, true},
        {1, "Control1", CMainFrame::MenuKind::Control, false},
        {0, "Velmor2", CMainFrame::MenuKind::Model, true},
        {1, "Control2", CMainFrame::MenuKind::Control, false},
    };
    for (const auto& step : steps) {
        // The answer to the kind question has to be queued before File New asks it.
        ChooseNewKind(step.row);
        Trigger(cmd::kFileNew);
        ASSERT_TRUE(driver_.AllHandled());
        ShellChildFrame* active = main_->ActiveFrame();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->windowTitle(), QString(step.title));
        // A maximised window's title is shown in brackets.
        const QString title = active->isMaximized() ? QString("Armivo - [%1]").arg(step.title)
                                                    : QString("Armivo - %1").arg(step.title);
        // The frame's title may follow the activation a little later, so it is polled and not read
        // once.
        EXPECT_TRUE(shelltest::WaitFor([&] { return main_->windowTitle() == title; }))
            << main_->windowTitle().toStdString();
        EXPECT_EQ(main_->CurrentMenuKind(), step.menus);
        // Only a model window makes a model active.
        EXPECT_EQ(GetActiveModelDoc() != nullptr, step.model) << step.title;
        if (step.model) {
            EXPECT_EQ(GetActiveModelDoc(), active->GetDocument()->ModelDoc());
        }
        EXPECT_EQ(dynamic_cast<QPlainTextEdit*>(active->GetView()) != nullptr, !step.model);
    }
    EXPECT_EQ(Titles(), QStringList({"Velmor1", "Control1", "Velmor2", "Control2"}));

    // Cancelling the question creates nothing.
    driver_.Expect([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    Trigger(cmd::kFileNew);
    // Four windows as before.
    EXPECT_EQ(Titles().size(), 4);
}

// The chooser's label is "New" with its mnemonic, which moves to the list.
TEST_F(ShellDocuments, FileNewChooserLabelShowsItsMnemonicNotAnAmpersand) {
    // Set at the end of the answer, so a chooser that never opens also fails the test.
    bool checked = false;
    driver_.Expect([&](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("newTypeList");
        ASSERT_NE(list, nullptr);
        QLabel* label = nullptr;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == "&New") label = l;
        ASSERT_NE(label, nullptr);
        // The buddy is the widget that gets the focus when the mnemonic is pressed.
        EXPECT_EQ(label->buddy(), list);
        // The mnemonic's letter is drawn without its ampersand: the label is
        // as wide as "New" alone.
        EXPECT_LT(label->sizeHint().width(), label->fontMetrics().horizontalAdvance("&New"));
        checked = true;
        qobject_cast<QDialog*>(w)->reject();
    });
    Trigger(cmd::kFileNew);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Titles().isEmpty());
}

TEST_F(ShellDocuments, SavesReopensAndRemembersAModel) {
    ShellDocument* doc = app_.OpenNewDocument(app_.ModelTemplate());
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(true);
    const auto path = folder_ / "cell.kov";
    // The chosen name has no extension, and the file on disk must be "cell.kov".
    ExpectSaveAs(folder_ / "cell");  // the kind's extension is added
    Trigger(cmd::kFileSave);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(doc->IsModified());
    // After the first save the document takes over the chosen path, and its window the file name.
    EXPECT_EQ(doc->GetPathName(), path.string());
    EXPECT_EQ(Titles(), QStringList({"cell.kov"}));
    EXPECT_EQ(shelltest::Profile("Recent File List/File1").toString().toStdString(), path.string());
    // The entry is "&1 " and the path, with the digit as mnemonic.
    EXPECT_EQ(main_->Action(cmd::kFileMruFirst)->text().toStdString(), "&1 " + path.string());

    Trigger(cmd::kFileClose);
    // The closed window is destroyed before the model is reopened, so that the file is really read
    // again and not found among the open documents.
    shelltest::FlushDeletes();
    EXPECT_TRUE(Titles().isEmpty());
    EXPECT_EQ(main_->CurrentMenuKind(), CMainFrame::MenuKind::Frame);

    // Reopened from the recent-file list; opening it again only activates it.
    Trigger(cmd::kFileMruFirst);
    EXPECT_EQ(Titles(), QStringList({"cell.kov"}));
    ShellDocument* reopened = main_->ActiveFrame()->GetDocument();
    // The same document comes back and no second window opens.
    EXPECT_EQ(app_.OpenDocumentFile(path.string()), reopened);
    EXPECT_EQ(Titles().size(), 1);
    EXPECT_EQ(shelltest::Profile("Persist/LastOpenFile").toString().toStdString(), path.string());

    // Saved again it gives the same bytes.
    const auto copy = folder_ / "copy.kov";
    // With false as the second argument the document is written to the new path but keeps its own,
    // as the last check shows.
    ASSERT_TRUE(reopened->DoSave(copy.string(), false));
    EXPECT_EQ(Bytes(copy), Bytes(path));
    EXPECT_EQ(reopened->GetPathName(), path.string());
}

TEST_F(ShellDocuments, FileNewThenTheSampleModel) {
    ChooseNewKind(0);
    Trigger(cmd::kFileNew);
    const std::string sample = std::string(ARMIVO_TEST_DATA) + "/../../samples/robot-cell.kov";
    // The sample opens beside the new empty model, which is not replaced although it was never
    // changed.
    ShellDocument* doc = app_.OpenDocumentFile(sample);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->ModelDoc(), nullptr);
    EXPECT_FALSE(doc->ModelDoc()->objects.empty());
    EXPECT_EQ(GetActiveModelDoc(), doc->ModelDoc());
    EXPECT_EQ(Titles(), QStringList({"Velmor1", "robot-cell.kov"}));
    EXPECT_FALSE(doc->IsModified());

    // Saved, reopened and saved again, it keeps its bytes.
    const auto first = folder_ / "first.kov";
    const auto second = folder_ / "second.kov";
    // The document keeps its own path, so opening the new file gives a second document and not
    // this one again.
    ASSERT_TRUE(doc->DoSave(first.string(), false));
    ShellDocument* reopened = app_.OpenDocumentFile(first.string());
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, doc);
    ASSERT_TRUE(reopened->DoSave(second.string(), false));
    // The two saved files are compared with each other, not with the sample, whose bytes may
    // differ from what a save produces.
    EXPECT_EQ(Bytes(second), Bytes(first));
}

TEST_F(ShellDocuments, ControlTextRoundTripsThroughItsFile) {
    const auto path = folder_ / "run.prg";
    shelltest::WriteFile(path, "note hello\r\njmove home\r\n");
    ShellDocument* doc = app_.OpenDocumentFile(path.string());
    ASSERT_NE(doc, nullptr);
    // The extension of the path decides which kind of document is opened.
    EXPECT_EQ(&doc->Template(), &app_.ControlTemplate());
    auto* edit = dynamic_cast<QPlainTextEdit*>(main_->ActiveFrame()->GetView());
    ASSERT_NE(edit, nullptr);
    // The editor shows plain line ends, and the last one of the file does not show as an empty
    // line.
    EXPECT_EQ(edit->toPlainText(), QString("note hello\njmove home"));
    edit->appendPlainText("pause done");
    EXPECT_TRUE(doc->IsModified());
    // No Save As is expected, as the document already has a path.
    Trigger(cmd::kFileSave);
    EXPECT_FALSE(doc->IsModified());
    // The file's own line ends, on the added line too.
    EXPECT_EQ(Bytes(path), "note hello\r\njmove home\r\npause done\r\n");
}

TEST_F(ShellDocuments, TheLastWindowOfAModifiedDocumentAsksToSave) {
    ShellDocument* doc = app_.OpenNewDocument(app_.ModelTemplate());
    Trigger(cmd::kWindowNew);
    // Numbers are added to the title while a document has more than one window, and go again when
    // one is left.
    EXPECT_EQ(Titles(), QStringList({"Velmor1:1", "Velmor1:2"}));
    doc->SetModifiedFlag(true);

    // Another window of the document goes without a question.
    main_->ActiveFrame()->close();
    // The closed window has to be gone before the titles are read and the remaining frame is
    // closed.
    shelltest::FlushDeletes();
    EXPECT_EQ(Titles(), QStringList({"Velmor1"}));
    ASSERT_NE(main_->ActiveFrame(), nullptr);

    driver_.ExpectBox(QMessageBox::Cancel);
    main_->ActiveFrame()->close();
    // Cancel keeps the window and the changes, so the next close asks again.
    EXPECT_EQ(Titles(), QStringList({"Velmor1"}));
    driver_.ExpectBox(QMessageBox::No);
    main_->ActiveFrame()->close();
    shelltest::FlushDeletes();
    EXPECT_TRUE(Titles().isEmpty());
    // The document goes with its last window.
    EXPECT_TRUE(app_.Documents().empty());
    // Exactly two questions, one for each close of the last window. The first close, with another
    // window still open, has added none.
    EXPECT_EQ(driver_.boxTexts, (std::vector<QString> {"Save changes to Velmor1?", "Save changes to Velmor1?"}));

    // Quitting asks too, and Cancel keeps the program running.
    app_.OpenNewDocument(app_.ModelTemplate())->SetModifiedFlag(true);
    driver_.ExpectBox(QMessageBox::Cancel);
    // close() returns false when the frame refuses it, here because the question was cancelled.
    EXPECT_FALSE(main_->close());
    EXPECT_TRUE(main_->isVisible());
    // The counter goes on after a document is closed: the name of the first one is not used again.
    EXPECT_EQ(Titles(), QStringList({"Velmor2"}));
}

TEST_F(ShellDocuments, ClosingDuringALongOperationStopsItAndClosesAfterwards) {
    app_.OpenNewDocument(app_.ModelTemplate());
    QPointer<ShellChildFrame> frame = main_->ActiveFrame();
    // The flag is shared by the whole program, so one left set earlier would end the loop below at
    // once.
    platform::StopFlag::Clear();
    // A long operation: it pumps events until it is asked to stop.
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    QElapsedTimer clock;
    clock.start();
    // The time limit keeps a close that never sets the flag from hanging the test; the check after
    // the loop then fails.
    while (!platform::StopFlag::IsSet() && clock.elapsed() < 3000) {
        host_.PumpMessages();
        // While the operation runs the window must neither be destroyed nor start closing, since
        // the operation may still be using its document.
        ASSERT_FALSE(frame.isNull());
        EXPECT_FALSE(frame->IsClosing());
    }
    EXPECT_TRUE(platform::StopFlag::IsSet());
    EXPECT_EQ(Titles(), QStringList({"Velmor1"}));
    // Nobody calls close() a second time: the request made during the operation has to be carried
    // out by itself afterwards.
    platform::StopFlag::Clear();
    // Once the operation has returned, the close goes through.
    EXPECT_TRUE(shelltest::WaitFor([&] { return frame.isNull(); }));
    EXPECT_TRUE(app_.Documents().empty());
}

TEST_F(ShellDocuments, ARecentFileThatCannotBeOpenedLeavesTheList) {
    const auto good = folder_ / "good.kov";
    MakeModelFile(good);
    const auto gone = folder_ / "gone.kov";
    app_.AddToRecentFileList(good.string());
    // The latest entry goes to the top, so the missing file is the first in the menu and the good
    // one the second.
    app_.AddToRecentFileList(gone.string());
    ASSERT_EQ(app_.RecentFiles().Size(), 2u);
    EXPECT_TRUE(main_->Action(cmd::kFileMruFirst + 1)->isVisible());

    driver_.ExpectBox(QMessageBox::Ok);  // the model reports the missing file
    Trigger(cmd::kFileMruFirst);
    // The failed entry is taken out and the good one moves up, so the second menu place is hidden
    // again.
    EXPECT_EQ(app_.RecentFiles().Entries(), (std::vector<std::string> {good.string()}));
    EXPECT_FALSE(main_->Action(cmd::kFileMruFirst + 1)->isVisible());
    EXPECT_TRUE(Titles().isEmpty());
}

TEST_F(ShellDocuments, DroppedFilesOpenByKind) {
    const auto model = folder_ / "drop.kov";
    const auto program = folder_ / "drop.prg";
    MakeModelFile(model);
    shelltest::WriteFile(program, "note dropped\n");
    // The events below keep only a pointer to this data, so it must live until both have been
    // sent.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(model.string())),
                  QUrl::fromLocalFile(QString::fromStdString(program.string()))});
    // Events are sent in the order of a real drag: the frame first accepts the files, then gets
    // the drop.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main_, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main_, &drop);
    EXPECT_EQ(Titles(), QStringList({"drop.kov", "drop.prg"}));
    ASSERT_EQ(app_.Documents().size(), 2u);
    // The documents come in the order of the dropped files; the control text has no model.
    EXPECT_NE(app_.Documents()[0]->ModelDoc(), nullptr);
    EXPECT_EQ(app_.Documents()[1]->ModelDoc(), nullptr);
}

}  // namespace
