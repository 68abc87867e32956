// The editor's and the joint-graph window's commands reached through their
// menu bars: each entry found by its text runs on the active window's view.
#include "ShellTestSupport.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/ShellChildFrame.h"
#include "app/ui/ShellDocument.h"
#include "control/ui/CPadDoc.h"
#include "control/ui/CPadView.h"
#include "document/DocumentServices.h"
#include "motion_tools/ui/GraphView.h"

#include <QAction>
#include <QMenu>
#include <QRadioButton>

namespace {

using shelltest::ShellTest;
using shelltest::TestApp;

// The tests look entries up by their full text and trigger the actions themselves, so the path
// from menu to active view is covered without mouse or key events.
class WindowMenus : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartApp(app_);
    }
    // The entry with the text in the menu bar now shown, searched through
    // every popup; null when there is none.
    QAction* Entry(const QString& text) const {
        // The vector serves as a stack: an action that does not match is replaced by the entries
        // of its popup, so nested menus are searched to any depth. The text must match exactly,
        // including the ampersand and the tab before the shortcut.
        const QList<QAction*> bar = app_.MainFrame()->MenuBarActions();
        std::vector<QAction*> pending(bar.begin(), bar.end());
        while (!pending.empty()) {
            QAction* action = pending.back();
            pending.pop_back();
            if (action->text() == text) return action;
            if (QMenu* menu = action->menu())
                for (QAction* inner : menu->actions()) pending.push_back(inner);
        }
        return nullptr;
    }
    // Shows the menus' states as a menu being opened does, then chooses the entry.
    void Choose(QAction* action) {
        // Enabled states are brought up to date first. Triggering a disabled action does nothing,
        // so the assertion turns a silent miss into a failure. The action must not be null.
        app_.MainFrame()->UpdateCommandUI();
        ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
        action->trigger();
    }
    template <class View>
    View* ActiveView() const {
        // Gives null both when no window is active and when the active window's view is of another
        // type.
        ShellChildFrame* frame = app_.MainFrame()->ActiveFrame();
        return frame ? dynamic_cast<View*>(frame->GetView()) : nullptr;
    }

    TestApp app_;
};

TEST_F(WindowMenus, EditorAndGraphCommandsRunFromTheirMenus) {
    ASSERT_NE(app_.OpenNewDocument(app_.ControlTemplate()), nullptr);
    auto* pad = ActiveView<CPadView>();
    ASSERT_NE(pad, nullptr);
    pad->setPlainText("jmove 1 2 3");

    for (const char* text : {"&Undo\tCtrl+Z", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Select &All",
                             "&Word Wrap", "Set Ta&b Stops...", "Set &Font...", "&Mirror Display Font",
                             "&Print...\tCtrl+P"})
        EXPECT_NE(Entry(text), nullptr) << text;

    QAction* mirror = Entry("&Mirror Display Font");
    ASSERT_NE(mirror, nullptr);
    // The check marks follow the view only after this update. The mirror entry is the inverse of
    // HasPrinterFont(), while the wrap entry equals WordWrap().
    app_.MainFrame()->UpdateCommandUI();
    EXPECT_TRUE(mirror->isCheckable());
    EXPECT_EQ(mirror->isChecked(), !pad->HasPrinterFont());
    QAction* wrap = Entry("&Word Wrap");
    ASSERT_NE(wrap, nullptr);
    EXPECT_TRUE(wrap->isCheckable());
    EXPECT_EQ(wrap->isChecked(), pad->WordWrap());

    QAction* selectAll = Entry("Select &All");
    ASSERT_NE(selectAll, nullptr);
    Choose(selectAll);
    EXPECT_EQ(pad->textCursor().selectedText(), QString("jmove 1 2 3"));

    // The kind is chosen before OnFileNew() asks for it. The graph needs this model document, and
    // once its window is active the lookups search the graph's menu bar instead of the editor's.
    ChooseNewKind(0);
    app_.OnFileNew();
    CKovDoc* doc = GetActiveModelDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(GetDocumentServices().OpenJointGraph(*doc), nullptr);
    auto* graph = ActiveView<GraphView>();
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(Entry("Series"), nullptr);
    QAction* data = Entry("Data");
    ASSERT_NE(data, nullptr);
    // The handler is registered before the command because the dialog is answered while Choose is
    // still running. Accepting it with Velocity selected must leave quantity 1 in the plot.
    driver_.Expect([](QWidget* w) {
        ASSERT_EQ(w->windowTitle(), QString("Graph Data"));
        for (QRadioButton* b : w->findChildren<QRadioButton*>())
            if (b->text() == "Velocity") b->setChecked(true);
        qobject_cast<QDialog*>(w)->accept();
    });
    Choose(data);
    EXPECT_EQ(graph->Plot().quantity, 1);
}

}  // namespace
