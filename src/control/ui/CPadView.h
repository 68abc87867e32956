// The program editor's view: a plain-text edit control over its document's
// text, with the editor's stored display and printer fonts, tab stops and
// word wrap (shared by every editor window of the process: each window loads
// them when made and writes back what changed when destroyed), printing, and
// F1 help on the key word at the caret.
#pragma once

#include "app/ui/CommandTarget.h"
#include "control/PadSettings.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPointer>
#include <optional>
#include <string>

class CPadDoc;
class QPrinter;

class CPadView : public QPlainTextEdit, public CommandTarget {
    Q_OBJECT
public:
    // The control's tab stops when none are stored: 8 characters.
    static constexpr int kDefaultTabStops = 32;  // dialog units, 4 per character

    explicit CPadView(CPadDoc& doc, QWidget* parent = nullptr);
    ~CPadView() override;

    // The process's editor settings from and to the profile.
    static void LoadSettings();
    static void SaveSettings();
    static PadFont LoadFont(const std::string& section);
    static void SaveFont(const std::string& section, const PadFont& current, PadFont& lastLoaded);

    // A stored font description as a font, and back.
    static QFont FontFromDescription(const PadFont& description);
    static PadFont DescriptionFromFont(const QFont& font);

    CPadDoc* GetDocument() const { return doc_; }

    // True while lines wrap at the window's edge.
    bool WordWrap() const;
    // Wraps or stops wrapping; reports success.
    bool SetWordWrap(bool wrap);
    // The tab stops in dialog units.
    int TabStops() const { return tabStops_; }
    void SetTabStops(int dialogUnits);
    // The font printing uses: the printer font when one is set, else the
    // display font.
    QFont PrintingFont() const;
    bool HasPrinterFont() const { return printerFont_.has_value(); }

    // ---- commands
    void OnSetFont();
    // Gives the chosen font to the control and stores it; false when the font
    // cannot be made, and then nothing changes.
    bool ApplyDisplayFont(const QFont& font);
    void OnSetTabStops();
    // Applies tab stops chosen in characters and stores them.
    void ApplyTabStops(int characters);
    void OnWordWrap();
    // The key word the help is asked about: the first word of the selection,
    // or the word at the caret.
    std::string HelpKeyword() const;
    // Looks the key word up in the help; returns the key asked about.
    std::string OnHelpKeyword();
    // Prints the text with the printing font.
    void Print(QPrinter& printer);
    // The print preview of the text.
    void OnPrintPreview();

    // ---- find and replace
    void OnFind(bool replace);
    // The search Find Next repeats.
    void SetSearch(const QString& text, bool wholeWord, bool matchCase);
    const QString& LastSearch() const { return search_; }
    bool LastSearchWholeWord() const { return wholeWord_; }
    bool LastSearchMatchCase() const { return matchCase_; }
    // Selects the next match after the caret, wrapping round at the end;
    // false (after saying so) when there is none.
    bool FindNext();
    // Replaces the selection when it is a match, then finds the next one.
    void ReplaceCurrent(const QString& replacement);
    // Replaces every match; returns how many, as one undo step.
    int ReplaceAll(const QString& replacement);

    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyTabStopDistance();
    void OnPrint();

    bool IsMatch(const QTextCursor& cursor) const;
    QTextDocument::FindFlags SearchFlags() const;

    QPointer<CPadDoc> doc_;
    QString search_;
    bool wholeWord_ = false;
    bool matchCase_ = false;
    int tabStops_ = kDefaultTabStops;
    std::optional<QFont> printerFont_;
};
