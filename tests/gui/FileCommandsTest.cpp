// The model window's File commands from their menu entries: merge with its
// options, backup, every export with its file dialog, and import; and the
// File, Control and Kinematics menus all live in a model window with a robot.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "app/ui/ShellMenus.h"
#include "dialogs/ui/ExportOptionsDialog.h"
#include "dialogs/ui/MergeOptionsDialog.h"
#include "motion_tools/ui/RobotGeneratorDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <set>

namespace {

using shelltest::ModelWindowTest;

// Binary mode keeps the line endings as written, since callers compare text containing \n. A file
// that cannot be opened reads as an empty string, so a missing file shows up only in the caller's
// own checks.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileCommands : public ModelWindowTest {
protected:
    // A model file holding one box.
    std::string BoxModel(const char* name) {
        // The box is built in a separate document, so the window's own document stays empty and
        // whatever it holds after a merge came through the file.
        CKovDoc other;
        EXPECT_TRUE(other.OnNewDocument());
        auto box = std::make_unique<Box>();
        box->size = Vector(2, 2, 2);
        box->Regenerate();
        other.objects.push_back(std::move(box));
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(other.OnSaveDocument(path));
        return path;
    }
    // The dialog's answer is queued before the command is chosen. A failed ASSERT here returns
    // from this helper only; the calling test carries on.
    void Generate() {
        driver_.Expect([](QWidget* w) {
            auto* dialog = dynamic_cast<RobotGeneratorDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->accept();
        });
        Choose(cmd::kFileRobotGenerator);
        ASSERT_TRUE(driver_.AllHandled());
    }
};

TEST_F(FileCommands, MergeBringsTheIncomingObjectsAndCancelAtTheOptionsChangesNothing) {
    const std::string incoming = BoxModel("incoming.kov");
    CKovDoc& doc = *Doc();

    ExpectFileDialog(incoming);
    // Answers are queued in the order the windows are expected: the file dialog first, then the
    // options.
    driver_.Expect([](QWidget* w) {
        auto* options = dynamic_cast<MergeOptionsDialog*>(w);
        ASSERT_NE(options, nullptr) << "expected the merge options, got " << w->windowTitle().toStdString();
        options->reject();
    });
    Choose(cmd::kFileMerge);
    ASSERT_TRUE(driver_.AllHandled());
    // Still empty although a file was picked, so the count after the second run measures that run
    // alone.
    EXPECT_TRUE(doc.objects.empty());

    ExpectFileDialog(incoming);
    driver_.Expect([](QWidget* w) {
        auto* options = dynamic_cast<MergeOptionsDialog*>(w);
        ASSERT_NE(options, nullptr);
        // The first two of the seven are ticked.
        EXPECT_TRUE(options->Box(0)->isChecked());
        EXPECT_TRUE(options->Box(1)->isChecked());
        EXPECT_FALSE(options->Box(2)->isChecked());
        options->accept();
    });
    Choose(cmd::kFileMerge);
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_EQ(doc.objects.size(), 1u);
}

TEST_F(FileCommands, BackupWritesTheCopyBesideTheModelFile) {
    CKovDoc& doc = *Doc();
    // Without a file yet the user is told to save first.
    driver_.ExpectBox(QMessageBox::Ok);
    Choose(cmd::kFileBackup);
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_TRUE(driver_.boxTexts.at(0).contains("Save As"));

    AddBox(Vector(), Vector(1, 1, 1));
    const std::string path = (folder_ / "cell.kov").string();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // The backup is looked for at the document's path with .bak appended, here cell.kov.bak, so
    // the path is set before the command.
    doc.SetPathName(path);
    Choose(cmd::kFileBackup);
    CKovDoc copy;
    // Opening the copy as a model checks that it can be read back, not just that a file exists.
    ASSERT_TRUE(copy.OnOpenDocument(path + ".bak"));
    EXPECT_EQ(copy.objects.size(), 1u);
}

TEST_F(FileCommands, EveryExportWritesItsFile) {
    CKovDoc& doc = *Doc();
    const std::uint16_t g = doc.AddUserGroup(0);
    // The box goes into a user group and is selected because the NBX export needs one; the next
    // test shows the message a box added without a group gets.
    const int k = AddBox(Vector(), Vector(1, 2, 3), g);
    doc.selectedObject = k;

    const struct {
        int command;
        const char* name;
        const char* begins;
    } cases[] = {
        {cmd::kExportDxf, "cell.dxf", "0\nSECTION\n2\nENTITIES\n"},
        {cmd::kExportPoints, "points.txt", "B0_P0   "},
        {cmd::kExportLines, "lines.txt", " "},
        {cmd::kExportNbx, "group.nbx", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder_ / c.name;
        ExpectFileDialog(path.string());
        Choose(c.command);
        ASSERT_TRUE(driver_.AllHandled());
        ASSERT_TRUE(std::filesystem::exists(path));
        const std::string text = ReadAll(path);
        EXPECT_GT(text.size(), 0u);
        // Searching backwards from position 0 can match only at the start, so the result is 0 or
        // npos. The empty prefix of group.nbx matches any text, which leaves the size check above
        // to do the work there.
        EXPECT_EQ(text.rfind(c.begins, 0), 0u);
    }

    const auto iges = folder_ / "cell.igs";
    // IGES takes its path from a field in its own options dialog instead of the file dialog, so it
    // stays out of the table.
    driver_.Expect([&iges](QWidget* w) {
        auto* options = dynamic_cast<ExportOptionsDialog*>(w);
        ASSERT_NE(options, nullptr) << "expected the export options, got " << w->windowTitle().toStdString();
        options->FileEdit()->setText(QString::fromStdString(iges.string()));
        options->AllButton()->setChecked(true);
        options->accept();
    });
    Choose(cmd::kExportIges);
    ASSERT_TRUE(driver_.AllHandled());
    const std::string text = ReadAll(iges);
    // The Start section's letter, then its sequence number right-justified in seven columns.
    EXPECT_NE(text.find("S      1"), std::string::npos);
    EXPECT_NE(text.find("110,"), std::string::npos);  // line entities
}

TEST_F(FileCommands, NbxWithAWorldObjectAsksForAGroupAndImportPointsToTheCustomObject) {
    Doc()->selectedObject = AddBox(Vector(), Vector(1, 1, 1));
    driver_.ExpectBox(QMessageBox::Ok);
    Choose(cmd::kExportNbx);
    // Queued after the first command has run, so boxTexts holds the export's message at 0 and the
    // import's at 1.
    driver_.ExpectBox(QMessageBox::Ok);
    Choose(cmd::kFileImport);
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.at(0), QString("Please select a group first.\n"));
    EXPECT_TRUE(driver_.boxTexts.at(1).startsWith("In order to import data, create a Custom Object"));
}

TEST_F(FileCommands, NoEntryOfTheFileControlAndKinematicsMenusIsDisabledWithARobot) {
    Generate();
    // Printing and the captures are served by the capture commands.
    const std::set<int> elsewhere = {cmd::kFilePrint};
    // The menu bar is a flat list in which popup and end entries bracket their contents. The stack
    // holds the titles of the open popups, so its front is the top-level menu even for an entry in
    // a nested submenu.
    std::vector<std::string> stack;
    int checked = 0;
    for (const MenuEntry& entry : ModelMenuBar()) {
        if (entry.id == MenuEntry::kPopup) {
            stack.push_back(entry.text);
            continue;
        }
        if (entry.id == MenuEntry::kEnd) {
            if (!stack.empty()) stack.pop_back();
            continue;
        }
        if (entry.id <= 0 || stack.empty()) continue;
        const std::string& top = stack.front();
        if (top != "&File" && top != "Control" && top != "Kinematics") continue;
        if (elsewhere.count(entry.id) != 0) continue;
        EXPECT_TRUE(IsEnabled(entry.id)) << top << " / " << entry.text << " is disabled";
        ++checked;
    }
    // Guards against an empty pass: if the three titles stopped matching, the loop would check
    // nothing and still succeed.
    EXPECT_GT(checked, 25);
    EXPECT_TRUE(IsEnabled(cmd::kStop));
}

}  // namespace
