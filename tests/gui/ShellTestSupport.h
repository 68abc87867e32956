// Helpers of the application-shell window tests: a private profile for the
// whole test program, a desktop host per test, and a driver that answers the
// modal dialogs and message boxes a test expects (and closes, and records,
// any it does not).
#pragma once

#include "app/ui/CKovApp.h"
#include "app/ui/DocumentKinds.h"
#include "app/ui/MessageViewerDialog.h"
#include "control/Language.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/qt/QtHost.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace shelltest {

// The test program never reads or writes the user's settings: before main
// runs, HOME and XDG_CONFIG_HOME point at a fresh folder of its own, removed
// at exit.
inline const std::string kPrivateHome = [] {
    char pattern[] = "/tmp/armivo-gui-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    std::string home = dir ? dir : "/tmp";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    static std::string toRemove = home;
    std::atexit([] {
        std::error_code ec;
        if (toRemove != "/tmp") std::filesystem::remove_all(toRemove, ec);
    });
    return home;
}();

inline void ClearProfile() {
    QSettings settings("Tavrin", "Velmor");
    settings.clear();
    settings.sync();
}

inline void SetProfile(const QString& key, const QVariant& value) {
    QSettings settings("Tavrin", "Velmor");
    settings.setValue(key, value);
    settings.sync();
}

inline QVariant Profile(const QString& key) {
    QSettings settings("Tavrin", "Velmor");
    settings.sync();
    return settings.value(key);
}

// A folder of the test's own under the private home, emptied first.
inline std::filesystem::path TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::filesystem::path dir = std::filesystem::path(kPrivateHome) / "work" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) { WriteText(path.string(), text); }

// The application as the program builds it: the document kinds and their
// windows registered, and every robot with its own interpreter.
class TestApp : public CKovApp {
public:
    TestApp() {
        Language::Install();
        RegisterDocumentKinds(*this);
    }
};

// Answers modal windows in the order they appear. Each handler gets the
// window and must close it; a window no handler is left for is recorded
// and closed.
class ModalDriver : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalDriver() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }

    void Expect(Handler handler) { handlers_.push_back(std::move(handler)); }
    // Answers a message box with the button and records its text.
    void ExpectBox(QMessageBox::StandardButton button) {
        Expect([this, button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr) << "expected a message box, got " << w->windowTitle().toStdString();
            boxTexts.push_back(box->text());
            box->button(button)->click();
        });
    }
    bool AllHandled() const { return handlers_.empty(); }
    // A window a handler goes on working with after it returned (from a
    // timer of the window's own loop): it is answered by no other handler.
    void Hold(QWidget* w) { held_.push_back(w); }

    std::vector<QString> boxTexts;    // texts of the boxes answered by ExpectBox
    std::vector<QString> unexpected;  // windows no handler was left for

private:
    void Poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || inHandler_.contains(w) || held_.contains(w)) return;
        inHandler_.push_back(w);
        if (handlers_.empty()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            unexpected.push_back(w->windowTitle() + ": " + (box ? box->text() : QString()));
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        } else {
            Handler handler = std::move(handlers_.front());
            handlers_.pop_front();
            handler(w);
        }
        inHandler_.removeAll(w);
    }

    QTimer timer_;
    std::deque<Handler> handlers_;
    QList<QPointer<QWidget>> inHandler_;
    QList<QPointer<QWidget>> held_;
};

// Processes events until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        QTest::qWait(10);
    }
    return true;
}

// Runs the posted deletions of closed windows and documents.
inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The common fixture: a cleared profile and the desktop host installed.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)kPrivateHome;
        ClearProfile();
        folder_ = TestFolder();
    }
    void TearDown() override {
        FlushDeletes();
        EXPECT_TRUE(driver_.unexpected.empty()) << "unexpected window: " << driver_.unexpected.front().toStdString();
    }

    // A program directory holding the given readme (none when null).
    std::string ProgramDir(const char* readme = "Line one\nLine two\n") {
        std::filesystem::path dir = folder_ / "program";
        std::filesystem::create_directories(dir);
        if (readme) WriteFile(dir / "readme.txt", readme);
        return dir.string();
    }

    // Expects the start-up text viewer and closes it, keeping its lines.
    void ExpectMessageViewer(std::vector<QString>* lines = nullptr) {
        driver_.Expect([lines](QWidget* w) {
            auto* viewer = dynamic_cast<MessageViewerDialog*>(w);
            ASSERT_NE(viewer, nullptr) << "expected the message viewer, got " << w->windowTitle().toStdString();
            EXPECT_EQ(viewer->windowTitle(), QString("Message Viewer"));
            if (lines) {
                lines->clear();
                for (int i = 0; i < viewer->List()->count(); ++i) lines->push_back(viewer->List()->item(i)->text());
            }
            viewer->accept();
        });
    }

    // A model file as the document writes it: a new model saved.
    static void MakeModelFile(const std::filesystem::path& path) {
        CKovDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    }

    // Starts an application on a program directory with the readme, without
    // the splash, answering the start-up text.
    void StartApp(CKovApp& app, std::vector<std::string> args = {}) {
        app.SetProgramDirectory(ProgramDir());
        ExpectMessageViewer();
        args.insert(args.begin(), "--no-splash");
        ASSERT_TRUE(app.InitInstance(args));
    }

    // Answers File New's question with the kind in the row.
    void ChooseNewKind(int row) {
        driver_.Expect([row](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("newTypeList");
            ASSERT_NE(list, nullptr) << "expected the New dialog, got " << w->windowTitle().toStdString();
            list->setCurrentRow(row);
            qobject_cast<QDialog*>(w)->accept();
        });
    }

    platform::QtHost host_;
    platform::ScopedHost scoped_ {host_};
    ModalDriver driver_;
    std::filesystem::path folder_;
};

}  // namespace shelltest
