// Opens the application's main window under a real (virtual) display.
#include "platform/Host.h"
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <clocale>
#include <gtest/gtest.h>

TEST(MainWindowSmoke, OpensWithTitleAndShowsStatusText) {
    QMainWindow window;
    window.setWindowTitle("Armivo");
    platform::QtHost host;
    // From here GetHost returns this host, which is how the status text below reaches the window's
    // bar. Declared after the host, it is destroyed first.
    platform::ScopedHost scoped(host);
    host.SetStatusBar(window.statusBar());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QString("Armivo"));
    platform::GetHost().SetStatusText("Model Auto-Saved before action.");
    EXPECT_EQ(window.statusBar()->currentMessage(), QString("Model Auto-Saved before action."));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // On Unix QApplication takes the locale from the environment, so the decimal point is restored
    // after it is constructed.
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
