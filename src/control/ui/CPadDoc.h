// A control-program document: the program's text, which its editor views
// show and change. Opening and saving go through the program file's reader
// and writer: one character per byte and the file's own line ends, so a file
// saved unedited keeps its bytes.
#pragma once

#include "app/ui/ShellDocument.h"
#include "control/PadFile.h"

#include <QTextDocument>
#include <string>

class CPadDoc : public ShellDocument {
    Q_OBJECT
public:
    explicit CPadDoc(DocTemplate& docTemplate);
    ~CPadDoc() override;

    QTextDocument& Text() { return text_; }

    std::string GetTitle() const override { return title_; }
    void SetTitle(const std::string& title) override;
    std::string GetPathName() const override { return path_; }
    bool IsModified() const override { return text_.isModified(); }
    void SetModifiedFlag(bool modified) override { text_.setModified(modified); }
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;

    // Empties the text (new, open, close).
    void DeleteContents();

    // The text as the file keeps it, one byte per character; false when it
    // holds a character that one byte cannot keep.
    static bool TextBytes(const QTextDocument& text, std::string& bytes);

protected:
    void StorePath(const std::string& path) override { path_ = path; }

private:
    QTextDocument text_;
    // The line ends of the file as read, given back to its lines on saving.
    PadLineEnds lineEnds_;
    std::string title_;
    std::string path_;
};
