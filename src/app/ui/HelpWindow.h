// The help manual's window: HTML pages shown in a browser of the program's
// own, so help works without a web browser. One window serves the whole
// program; asking for a page brings it to the front at that page. The pages
// come from the help folder beside the program, or from the copy the
// program carries when that folder is missing.
#pragma once

#include <QUrl>
#include <QWidget>
#include <string>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the page ("language.html#jmove") of the manual in the folder
    // (ending in '/'); an empty folder uses the program's own copy.
    static HelpWindow* ShowPage(const std::string& helpFolder, const std::string& page);
    // The open window, or null.
    static HelpWindow* Instance();

    QTextBrowser* Browser() const { return browser_; }
    // The page shown, with its anchor.
    QUrl CurrentPage() const;

private:
    HelpWindow();
    QTextBrowser* browser_ = nullptr;
};
