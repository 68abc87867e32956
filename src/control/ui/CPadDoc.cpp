/*
 * Carries a program's text between its file and a QTextDocument, one Latin-1 character per byte.
 * Opening reads the bytes and line ends first and replaces the text only if that succeeds. Saving
 * turns the text back into bytes, writes them with the kept line ends, and clears the modified
 * flag only after the write has succeeded.
 */
#include "control/ui/CPadDoc.h"

#include "control/PadFile.h"
#include "platform/Host.h"

#include <QPlainTextDocumentLayout>

namespace {

void ShowError(const std::string& text) {
    platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Error);
}

}  // namespace

CPadDoc::CPadDoc(DocTemplate& docTemplate) : ShellDocument(docTemplate) {
    // QPlainTextEdit needs a document with this layout; the text takes ownership of it.
    text_.setDocumentLayout(new QPlainTextDocumentLayout(&text_));
}

// The frames are closed while text_ still exists, since members are destroyed after this body.
CPadDoc::~CPadDoc() { CloseFramesNow(); }

void CPadDoc::SetTitle(const std::string& title) {
    title_ = title;
    UpdateFrameCounts();
}

void CPadDoc::DeleteContents() {
    text_.clear();
    lineEnds_ = PadLineEnds();
    text_.setModified(false);
}

bool CPadDoc::OnNewDocument() {
    DeleteContents();
    return true;
}

bool CPadDoc::OnOpenDocument(const std::string& path) {
    std::string bytes;
    PadLineEnds ends;
    switch (ReadPadFile(path, bytes, ends)) {
        case PadReadResult::Ok: break;
        case PadReadResult::TooLarge: ShowError("The file is too large to open."); return false;
        case PadReadResult::CannotOpen: ShowError("Cannot open \"" + path + "\"."); return false;
    }
    // This also resets the line ends, so it must come before the new ones are stored.
    DeleteContents();
    lineEnds_ = std::move(ends);
    // One character per byte: every byte comes back unchanged on saving.
    text_.setPlainText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
    text_.setModified(false);
    return true;
}

bool CPadDoc::TextBytes(const QTextDocument& text, std::string& bytes) {
    // The raw text, not the plain text, which would turn no-break spaces
    // into blanks; line and paragraph breaks become line ends.
    const QString raw = text.toRawText();
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(raw.size()));
    for (QChar c : raw) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator) {
            bytes += '\n';
        } else if (u <= 0xFF) {
            bytes += static_cast<char>(static_cast<unsigned char>(u));
        } else {
            // For example, a euro sign (0x20AC) fails here, and bytes is left partly filled.
            return false;
        }
    }
    return true;
}

bool CPadDoc::OnSaveDocument(const std::string& path) {
    std::string bytes;
    if (!TextBytes(text_, bytes)) {
        ShowError("Cannot save \"" + path + "\": the text holds characters that a program file cannot keep.");
        return false;
    }
    if (!WritePadFile(path, bytes, lineEnds_)) {
        ShowError("Cannot save \"" + path + "\".");
        return false;
    }
    text_.setModified(false);
    return true;
}
