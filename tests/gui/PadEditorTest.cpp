// The program editor in the main frame: a program file opened, edited and
// saved keeps its bytes; tab stops, word wrap and the display font chosen in
// one window come back in the next; the help key word; refused files.
#include "ShellTestSupport.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/ShellChildFrame.h"
#include "app/ui/ShellDocument.h"
#include "control/ui/CPadDoc.h"
#include "control/ui/CPadView.h"
#include "control/ui/CSetTabStops.h"
#include "control/ui/CPadFindDialog.h"
#include "app/ui/CommandIds.h"
#include "app/ui/HelpWindow.h"

#include <QCheckBox>
#include <QStatusBar>
#include <QToolBar>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTextBrowser>

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

namespace {

using shelltest::ShellTest;
using shelltest::TestApp;

// Opens or creates a program in a running application, works on its view through keys, cursors and
// menu actions, and compares text, file bytes or stored settings. The view is fetched with
// ActiveView after a document is opened, since a pointer from an earlier window is of no use once
// that document is closed. Display settings travel from one window to the next through the
// profile, which is written when Close deletes the old view. Tests that leave unsaved text clear
// the modified flag as their last step.
class PadEditor : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartApp(app_);
    }
    // Gives null when no frame is active and also when the active frame shows another kind of
    // view.
    CPadView* ActiveView() const {
        ShellChildFrame* frame = app_.MainFrame()->ActiveFrame();
        return frame ? dynamic_cast<CPadView*>(frame->GetView()) : nullptr;
    }
    // Closes the document and runs the deletions, so its views write back.
    void Close(ShellDocument* doc) {
        app_.CloseDocument(*doc);
        shelltest::FlushDeletes();
    }
    static std::string Bytes(const std::filesystem::path& path) { return ReadText(path.string()); }

    TestApp app_;
};

TEST_F(PadEditor, OpensEditsAndSavesKeepingEveryByte) {
    // Latin-1 letters, a no-break space, a tab and CR LF line ends.
    const std::string body = "note caf\xE9\xA0ol\xE9\r\n\tjmove home\r\n";
    const auto path = folder_ / "edit.prg";
    shelltest::WriteFile(path, body);
    ShellDocument* doc = app_.OpenDocumentFile(path.string());
    ASSERT_NE(doc, nullptr);
    CPadView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    // toRawText is used because toPlainText would turn the no-break space into an ordinary blank.
    // The paragraphs are joined by Qt's separator, and the file's last line end does not show up
    // as an empty third paragraph.
    EXPECT_EQ(view->document()->toRawText(),
              QString::fromLatin1("note caf\xE9\xA0ol\xE9") + QChar::ParagraphSeparator + QString("\tjmove home"));
    // Loading the text must not count as an edit.
    EXPECT_FALSE(doc->IsModified());

    // Typed at the end of the text.
    view->moveCursor(QTextCursor::End);
    // Return opens a new paragraph after the last line, so the typed words become a third line.
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "pause done");
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_FALSE(doc->IsModified());
    // The added line takes the file's own line end.
    EXPECT_EQ(Bytes(path), "note caf\xE9\xA0ol\xE9\r\n\tjmove home\r\npause done\r\n");

    // Reopened and saved under another name, the same bytes again.
    Close(doc);
    doc = app_.OpenDocumentFile(path.string());
    ASSERT_NE(doc, nullptr);
    const auto copy = folder_ / "copy.prg";
    ASSERT_TRUE(doc->DoSave(copy.string(), false));
    // A load and save without any edit in between changes nothing, the Latin-1 bytes included.
    EXPECT_EQ(Bytes(copy), Bytes(path));
}

TEST_F(PadEditor, TextAFileCannotKeepIsNotSaved) {
    const auto path = folder_ / "keep.prg";
    shelltest::WriteFile(path, "note old\n");
    ShellDocument* doc = app_.OpenDocumentFile(path.string());
    ASSERT_NE(doc, nullptr);
    // U+20AC lies above U+00FF, so no Latin-1 byte can stand for it.
    ActiveView()->insertPlainText(QString::fromUtf8("\xE2\x82\xAC"));  // the euro sign
    driver_.ExpectBox(QMessageBox::Ok);
    EXPECT_FALSE(doc->DoFileSave());
    // The failed save keeps the document modified, so the edit still counts as unsaved.
    EXPECT_TRUE(doc->IsModified());
    // The old contents are intact: the refusal must come before the file is overwritten.
    EXPECT_EQ(Bytes(path), "note old\n");
    ASSERT_EQ(driver_.boxTexts.size(), 1u);
    EXPECT_TRUE(driver_.boxTexts[0].startsWith("Cannot save")) << driver_.boxTexts[0].toStdString();
    doc->SetModifiedFlag(false);
}

TEST_F(PadEditor, AFileTooLargeIsNotOpened) {
    const auto path = folder_ / "big.prg";
    // 1048576 bytes are 1024 times 1024, a size that is already refused.
    shelltest::WriteFile(path, std::string(1048576, 'a'));
    driver_.ExpectBox(QMessageBox::Ok);
    EXPECT_EQ(app_.OpenDocumentFile(path.string()), nullptr);
    EXPECT_EQ(driver_.boxTexts, std::vector<QString> {"The file is too large to open."});
    // The refusal leaves neither an empty document nor a window behind.
    EXPECT_TRUE(app_.Documents().empty());
    EXPECT_EQ(ActiveView(), nullptr);
}

TEST_F(PadEditor, TabStopsWordWrapAndFontComeBackInTheNextWindow) {
    ShellDocument* doc = app_.OpenNewDocument(app_.ControlTemplate());
    ASSERT_NE(doc, nullptr);
    CPadView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    // A fresh profile: no wrapping and the control's own tab stops.
    EXPECT_FALSE(view->WordWrap());
    EXPECT_EQ(view->TabStops(), CPadView::kDefaultTabStops);

    // The dialog opens with the tab stops in characters and refuses 17.
    driver_.Expect([](QWidget* w) {
        auto* dialog = dynamic_cast<CSetTabStops*>(w);
        ASSERT_NE(dialog, nullptr) << w->windowTitle().toStdString();
        EXPECT_EQ(dialog->windowTitle(), QString("Set Tab Stops"));
        EXPECT_EQ(dialog->Field()->text(), QString("8"));
        dialog->Field()->setText("17");
        // Pressed from the dialog's own loop, so the prompt it raises is answered.
        QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
    });
    driver_.ExpectBox(QMessageBox::Ok);
    driver_.Expect([](QWidget* w) {
        auto* dialog = dynamic_cast<CSetTabStops*>(w);
        ASSERT_NE(dialog, nullptr) << w->windowTitle().toStdString();
        EXPECT_EQ(dialog->Field()->text(), QString("17"));  // still open after the prompt
        dialog->Field()->setText("4");
        dialog->accept();
    });
    view->OnSetTabStops();
    EXPECT_EQ(driver_.boxTexts, std::vector<QString> {"Please enter an integer between 1 and 16."});
    // Tab stops are kept in quarters of a character, so the 4 typed in the dialog is stored as 16.
    EXPECT_EQ(view->TabStops(), 16);
    view->OnWordWrap();
    EXPECT_TRUE(view->WordWrap());
    QFont chosen("DejaVu Sans Mono");
    // A size in pixels, not points, so the stored height does not depend on the screen's
    // resolution.
    chosen.setPixelSize(15);
    chosen.setBold(true);
    ASSERT_TRUE(view->ApplyDisplayFont(chosen));
    // The settings reach the profile when the view is deleted, so the window is closed before they
    // are read.
    Close(doc);

    EXPECT_EQ(shelltest::Profile("Settings/TabStops").toInt(), 16);
    EXPECT_EQ(shelltest::Profile("Settings/WordWrap").toInt(), 1);
    // The pixel size is stored negated, the Windows way of giving a character height rather than a
    // cell height. Bold becomes the weight 700.
    EXPECT_EQ(shelltest::Profile("Font/Height").toInt(), -15);
    EXPECT_EQ(shelltest::Profile("Font/Weight").toInt(), 700);
    // QFontInfo names the font really in use, which may differ from the requested one where that
    // is not installed. The name is cut to 31 characters, as a Windows face name holds no more.
    EXPECT_EQ(shelltest::Profile("Font/FaceName").toString(), QFontInfo(chosen).family().left(31));
    // Choosing a display font must leave the printer font unset; the fallback at the end of this
    // test relies on it.
    EXPECT_FALSE(shelltest::Profile("PrintFont/Height").isValid());

    // A new window wraps long lines, shows no horizontal scroll bar and
    // takes the stored tab stops and font.
    const auto path = folder_ / "long.prg";
    // The 2000 letters have no blank among them, so wrapping has to break inside the word.
    shelltest::WriteFile(path, "note " + std::string(2000, 'x') + "\n\tjmove home\n");
    doc = app_.OpenDocumentFile(path.string());
    ASSERT_NE(doc, nullptr);
    view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->WordWrap());
    // With wrapping on, no line runs past the window, so there is nothing to scroll sideways.
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->TabStops(), 16);
    EXPECT_EQ(QFontInfo(view->font()).pixelSize(), 15);
    EXPECT_TRUE(view->font().bold());
    // The stored 16 quarters come back as four average character widths of the restored font.
    EXPECT_DOUBLE_EQ(view->tabStopDistance(), QFontMetricsF(view->font()).averageCharWidth() * 4);
    // The long first line takes several lines of the window.
    const QTextBlock first = view->document()->firstBlock();
    // More than two line spacings high, so the single paragraph must have been broken over several
    // lines.
    EXPECT_GT(view->document()->documentLayout()->blockBoundingRect(first).height(),
              2 * QFontMetricsF(view->font()).lineSpacing());
    // The printer font is unset, so printing uses the display font.
    EXPECT_FALSE(view->HasPrinterFont());
    EXPECT_EQ(view->PrintingFont(), view->font());
    Close(doc);
}

TEST_F(PadEditor, HelpLooksUpTheWordAtTheCaretOrTheSelectionsFirstWord) {
    ShellDocument* doc = app_.OpenNewDocument(app_.ControlTemplate());
    ASSERT_NE(doc, nullptr);
    CPadView* view = ActiveView();
    // The first line and its end take positions 0 to 7, so jmove covers 8 to 12, the blank is at
    // 13, home covers 14 to 17 and the text ends at 18. The n stands at 4.
    view->setPlainText("int n 5\njmove home");
    const struct {
        int position;  // in the text
        int anchor;    // -1: no selection
        const char* key;
    } cases[] = {
        {8, -1, "jmove"},   // just before the j
        {13, -1, ""},       // just after the e, a blank follows
        {11, -1, "jmove"},
        {18, -1, ""},       // the end of the text
        {8, 18, "jmove"},   // a selection of two words
        {18, 4, "n"},       // selected backwards, over a line end
    };
    for (const auto& c : cases) {
        QTextCursor cursor(view->document());
        // The anchor is set first, as this call moves both ends. The next call then either keeps
        // it and stretches the selection to the caret, or moves both when there is none.
        if (c.anchor >= 0) cursor.setPosition(c.anchor);
        cursor.setPosition(c.position, c.anchor >= 0 ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        view->setTextCursor(cursor);
        // For a selection the word at its lower end counts: 8 to 18 gives jmove, and 4 to 18 gives
        // n.
        EXPECT_EQ(view->HelpKeyword(), c.key) << c.position << "/" << c.anchor;
    }
    doc->SetModifiedFlag(false);
}

TEST_F(PadEditor, PrintsTheTextToAFile) {
    ShellDocument* doc = app_.OpenNewDocument(app_.ControlTemplate());
    CPadView* view = ActiveView();
    view->setPlainText("note printed\njmove home");
    QPrinter printer;
    // PDF output to a named file needs no printer on the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto pdf = folder_ / "out.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    view->Print(printer);
    // rfind with position 0 can match only at the start, so this tests for the PDF header without
    // searching the whole file.
    EXPECT_EQ(Bytes(pdf).rfind("%PDF", 0), 0u);
    doc->SetModifiedFlag(false);
}

TEST_F(PadEditor, ACrLfFileSavedUneditedIsByteIdentical) {
    // The text has an empty line and no line end after its last line. Saving must neither drop the
    // one nor add the other.
    const std::string body = "// made here\r\nint n 1\r\n\r\n[top]\r\njmove home 10\r\nno end";
    const auto path = folder_ / "crlf.prg";
    shelltest::WriteFile(path, body);
    ShellDocument* doc = app_.OpenDocumentFile(path.string());
    ASSERT_NE(doc, nullptr);
    const auto copy = folder_ / "crlf-copy.prg";
    ASSERT_TRUE(doc->DoSave(copy.string(), false));
    EXPECT_EQ(Bytes(copy), body);
}

TEST_F(PadEditor, FindAndReplaceOverAGeneratedProgram) {
    ShellDocument* doc = app_.OpenNewDocument(app_.ControlTemplate());
    CPadView* view = ActiveView();
    std::string program;
    for (int i = 0; i < 20; ++i) program += "jmove pose" + std::to_string(i % 4) + " 10\n";
    view->setPlainText(QString::fromStdString(program));
    view->moveCursor(QTextCursor::Start);
    CMainFrame& main = *app_.MainFrame();
    // The enabled states are refreshed first, as they depend on the current text and search. The
    // ASSERT leaves only this lambda, so the test goes on after a failure here.
    auto choose = [&main](int id) {
        main.UpdateCommandUI();
        ASSERT_TRUE(main.Action(id)->isEnabled()) << id;
        main.Action(id)->trigger();
    };
    // The comma operator refreshes the states before reading this one. Nothing has been searched
    // for yet, so there is nothing to repeat.
    EXPECT_FALSE((main.UpdateCommandUI(), main.Action(cmd::kEditRepeat)->isEnabled()));

    choose(cmd::kEditFind);
    auto* find = view->findChild<CPadFindDialog*>();
    ASSERT_NE(find, nullptr);
    find->FindField()->setText("pose2");
    find->Button("&Find Next")->click();
    EXPECT_EQ(view->textCursor().selectedText(), QString("pose2"));
    EXPECT_EQ(view->textCursor().blockNumber(), 2);
    find->close();
    choose(cmd::kEditRepeat);  // Find Next after the window closed
    EXPECT_EQ(view->textCursor().blockNumber(), 6);

    choose(cmd::kEditReplace);
    // Runs pending deletions, so that findChild cannot return the Find window closed above in
    // place of the new one.
    shelltest::FlushDeletes();
    auto* replace = view->findChild<CPadFindDialog*>();
    ASSERT_NE(replace, nullptr);
    ASSERT_NE(replace->ReplaceField(), nullptr);
    replace->FindField()->setText("pose1");
    replace->ReplaceField()->setText("home");
    replace->WholeWordBox()->setChecked(true);
    replace->Button("Replace &All")->click();
    const QString text = view->toPlainText();
    // The five lines with pose1 now read home, while the five with pose0 are untouched.
    EXPECT_EQ(text.count("jmove home 10"), 5);
    EXPECT_EQ(text.count("pose1"), 0);
    EXPECT_EQ(text.count("pose0"), 5);
    replace->close();

    // Delete removes the selection.
    view->moveCursor(QTextCursor::Start);
    // Selects jmove, the first word. Deleting it leaves the blank that followed, so the text
    // begins with that blank and pose0.
    view->moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    choose(cmd::kEditClear);
    EXPECT_TRUE(view->toPlainText().startsWith(" pose0"));

    // Nothing to find: one message.
    view->SetSearch("absent", false, false);
    driver_.ExpectBox(QMessageBox::Ok);
    choose(cmd::kEditRepeat);
    ASSERT_EQ(driver_.boxTexts.size(), 1u);
    EXPECT_EQ(driver_.boxTexts[0], QString("Cannot find the string 'absent'."));
    doc->SetModifiedFlag(false);
}

TEST_F(PadEditor, F1OnAStatementOpensTheHelpWindowAtItsEntry) {
    ShellDocument* doc = app_.OpenNewDocument(app_.ControlTemplate());
    CPadView* view = ActiveView();
    view->setPlainText("int n 5\njmove home 10\nnonsense");
    QTextCursor cursor(view->document());
    // Position 10 lies inside jmove, which begins at 8 after the first line and its end.
    cursor.setPosition(10);
    view->setTextCursor(cursor);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F1);
    HelpWindow* help = HelpWindow::Instance();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentPage().fileName(), QString("language.html"));
    EXPECT_EQ(help->CurrentPage().fragment(), QString("jmove"));
    // An unknown word: the keyword index.
    cursor.setPosition(static_cast<int>(std::string("int n 5\njmove home 10\nnon").size()));
    // The view works on its own copy of the cursor, so a moved cursor has to be handed over again.
    view->setTextCursor(cursor);
    QTest::keyClick(view, Qt::Key_F1);
    EXPECT_EQ(HelpWindow::Instance()->CurrentPage().fileName(), QString("keywords.html"));
    // The window is reached through a static instance, so it is deleted here and does not carry
    // over into later tests.
    delete HelpWindow::Instance();
    doc->SetModifiedFlag(false);
}

TEST_F(PadEditor, MenusHoldEveryEntryAndPrintPreviewAndTheBarsWork) {
    ShellDocument* doc = app_.OpenNewDocument(app_.ControlTemplate());
    ASSERT_NE(ActiveView(), nullptr);
    CMainFrame& main = *app_.MainFrame();
    main.UpdateCommandUI();
    for (int id : {cmd::kFilePrintPreview, cmd::kEditFind, cmd::kEditReplace, cmd::kViewToolbar, cmd::kViewStatusBar,
                   cmd::kWindowTileVert, cmd::kFilePrint, cmd::kEditSelectAll})
        EXPECT_TRUE(main.Action(id)->isEnabled()) << id;
    EXPECT_TRUE(main.Action(cmd::kViewToolbar)->isChecked());
    main.Action(cmd::kViewToolbar)->trigger();
    // The check mark is brought up to date by this refresh, so it is read only afterwards.
    main.UpdateCommandUI();
    EXPECT_FALSE(main.Action(cmd::kViewToolbar)->isChecked());
    // isHidden tells whether the bar itself was hidden, whereas isVisible would also depend on the
    // windows around it.
    EXPECT_TRUE(main.MainToolBar()->isHidden());
    // Shows the tool bar again before the status bar goes through the same switch.
    main.Action(cmd::kViewToolbar)->trigger();
    main.Action(cmd::kViewStatusBar)->trigger();
    EXPECT_TRUE(main.statusBar()->isHidden());
    main.Action(cmd::kViewStatusBar)->trigger();
    EXPECT_FALSE(main.statusBar()->isHidden());

    bool previewed = false;
    driver_.Expect([&previewed](QWidget* w) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_NE(preview, nullptr) << w->windowTitle().toStdString();
        // Set only after the cast has succeeded, so the flag proves that a print preview was
        // opened and not some other window.
        previewed = true;
        preview->reject();
    });
    main.Action(cmd::kFilePrintPreview)->trigger();
    EXPECT_TRUE(previewed);
    doc->SetModifiedFlag(false);
}

}  // namespace
