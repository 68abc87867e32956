/*
 * Edits a program's text in a plain-text control attached directly to the document's
 * QTextDocument, so typing changes the document itself. Commands arrive through UpdateCommand,
 * which reports their state, and RunCommand, which carries them out. Font, tab and wrap choices
 * are applied to this control and then recorded in the process-wide PadSettings, which is loaded
 * when a view is made and saved when one is destroyed. The search state lives in the view and is
 * shared by the Find window, Find Next and the replace methods.
 */
#include "control/ui/CPadView.h"

#include "app/ui/CommandIds.h"
#include "app/ui/Shell.h"
#include "control/HelpTopic.h"
#include "control/PadKeyword.h"
#include "control/ui/CPadDoc.h"
#include "control/ui/CPadFindDialog.h"
#include "control/ui/CSetTabStops.h"
#include "platform/Host.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>

namespace {

// The pitch and family parts of a stored font description.
constexpr int kFixedPitch = 1;
constexpr int kVariablePitch = 2;
constexpr int kFamilyModern = 0x30;

// Shows the wait cursor for the length of a scope. Qt stacks override cursors, so each one set
// must be restored exactly once; a copied object would restore one too many.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The text as one byte per character, for the key-word rules.
std::string Latin1(const QString& text) {
    // Text taken from a cursor marks its breaks with Unicode separators that lie outside Latin-1.
    // They have to become line feeds before the conversion or the breaks would be lost.
    QString copy = text;
    copy.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return copy.toLatin1().toStdString();
}

}  // namespace

CPadView::CPadView(CPadDoc& doc, QWidget* parent) : QPlainTextEdit(parent), doc_(&doc) {
    // The shared settings must be loaded before the values below are read from them.
    LoadSettings();
    const PadSettings& settings = PadSettings::Global();
    setDocument(&doc.Text());
    // A right click only brings the window to the top.
    setContextMenuPolicy(Qt::PreventContextMenu);
    SetWordWrap(settings.wordWrap != 0);
    if (settings.font.IsSet()) setFont(FontFromDescription(settings.font));
    if (settings.printFont.IsSet()) printerFont_ = FontFromDescription(settings.printFont);
    // This follows setFont because the tab distance is measured from the font in use.
    SetTabStops(settings.tabStopsStored ? settings.tabStops : kDefaultTabStops);
}

// Saves the shared settings, not this view's members. A change made only through SetWordWrap or
// SetTabStops is therefore not kept; OnWordWrap and ApplyTabStops record it first.
CPadView::~CPadView() { SaveSettings(); }

void CPadView::LoadSettings() { PadSettings::Global().Load(); }

void CPadView::SaveSettings() { PadSettings::Global().Save(); }

PadFont CPadView::LoadFont(const std::string& section) { return PadSettings::LoadFont(section); }

void CPadView::SaveFont(const std::string& section, const PadFont& current, PadFont& lastLoaded) {
    PadSettings::SaveFont(section, current, lastLoaded);
}

// Parts that are unset, such as an empty name or a zero height or weight, keep the application's
// default. The sign of the height is dropped, so 16 and -16 both give 16 pixels.
QFont CPadView::FontFromDescription(const PadFont& description) {
    QFont font;
    if (!description.faceName.empty()) font.setFamily(QString::fromStdString(description.faceName));
    if (description.height != 0) font.setPixelSize(std::abs(description.height));
    if (description.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, 1, 1000)));
    font.setItalic(description.italic != 0);
    font.setUnderline(description.underline != 0);
    // The low two bits hold the pitch: 0x31, as DescriptionFromFont writes for a fixed font, gives
    // 0x31 & 3 = 1.
    if ((description.pitchAndFamily & 3) == kFixedPitch) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

PadFont CPadView::DescriptionFromFont(const QFont& font) {
    // QFontInfo describes the font actually used. QFont's own pixel size is -1 when the size was
    // set in points, so it cannot supply the height.
    const QFontInfo info(font);
    PadFont description;
    // A negative height names the characters' height rather than the cell's.
    description.height = -info.pixelSize();
    description.weight = font.weight();
    description.italic = font.italic() ? 1 : 0;
    description.underline = font.underline() ? 1 : 0;
    description.pitchAndFamily = info.fixedPitch() ? (kFixedPitch | kFamilyModern) : kVariablePitch;
    // Whole characters only, so the stored name stays valid text.
    QString face = font.family();
    while (face.toUtf8().size() > static_cast<qsizetype>(PadFont::kMaxFaceName)) face.chop(1);
    description.faceName = face.toStdString();
    return description;
}

bool CPadView::WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }

bool CPadView::SetWordWrap(bool wrap) {
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    return true;
}

// Changes this view only; ApplyTabStops also records the value in the shared settings.
void CPadView::SetTabStops(int dialogUnits) {
    tabStops_ = dialogUnits;
    ApplyTabStopDistance();
}

void CPadView::ApplyTabStopDistance() {
    // A dialog unit is a quarter of the average character width.
    const double unit = QFontMetricsF(font()).averageCharWidth() / 4.0;
    // With 32 units and an average width of 8 pixels this gives 8 / 4 * 32 = 64 pixels, or eight
    // characters. The lower limit keeps the distance positive when the units are zero or negative.
    setTabStopDistance(std::max(1.0, unit * tabStops_));
    viewport()->update();
}

QFont CPadView::PrintingFont() const { return printerFont_ ? *printerFont_ : font(); }

// ---------------------------------------------------------------- commands

void CPadView::OnSetFont() {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font(), this, "Font");
    if (ok) ApplyDisplayFont(chosen);
}

bool CPadView::ApplyDisplayFont(const QFont& chosen) {
    if (QFontInfo(chosen).pixelSize() <= 0) return false;
    {
        WaitCursor wait;
        setFont(chosen);
        // The distance is kept in pixels, so it must be measured again for the new font or the
        // tabs would no longer span the same number of characters.
        ApplyTabStopDistance();
    }
    // Only the shared settings take the new font here; other open views keep the one they show.
    PadSettings::Global().font = DescriptionFromFont(chosen);
    if (!printerFont_) viewport()->update();
    return true;
}

void CPadView::OnSetTabStops() {
    // The dialog counts in characters of four units each, so 32 units appear as 8. The division
    // rounds down: 30 units appear as 7, and accepting that stores 28.
    CSetTabStops dialog(tabStops_ / 4, this);
    if (dialog.exec() == QDialog::Accepted) ApplyTabStops(dialog.TabStops());
}

void CPadView::ApplyTabStops(int characters) {
    SetTabStops(characters * 4);
    PadSettings& settings = PadSettings::Global();
    settings.tabStops = tabStops_;
    settings.tabStopsStored = true;
}

void CPadView::OnWordWrap() {
    SetWordWrap(!WordWrap());
    PadSettings::Global().wordWrap = WordWrap() ? 1 : 0;
}

std::string CPadView::HelpKeyword() const {
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) return HelpKeyFromSelection(Latin1(cursor.selectedText()));
    // The position is counted from the start of the caret's block, and only that block's text is
    // passed, so the two belong together.
    return HelpKeyAtCaret(Latin1(cursor.block().text()), static_cast<std::size_t>(cursor.positionInBlock()));
}

std::string CPadView::OnHelpKeyword() {
    const std::string key = HelpKeyword();
    // Without a shell no help opens, but the key is still returned.
    if (Shell* shell = Shell::Get()) shell->OpenHelp(HelpPageForKeyword(key));
    return key;
}

void CPadView::Print(QPrinter& printer) {
    // A separate document takes the printing font and the page layout, so the text on screen and
    // its undo history are left alone.
    QTextDocument copy;
    copy.setPlainText(toPlainText());
    copy.setDefaultFont(PrintingFont());
    copy.print(&printer);
}

void CPadView::OnPrint() {
    Shell* shell = Shell::Get();
    // Serves only when there is no shell. Otherwise the dialog works on the shell's own printer
    // object.
    QPrinter local;
    QPrinter& printer = shell ? shell->Printer() : local;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) Print(printer);
}

void CPadView::OnPrintPreview() {
    Shell* shell = Shell::Get();
    QPrinter local;
    QPrintPreviewDialog preview(shell ? &shell->Printer() : &local, this);
    // The preview asks for the pages through this signal, possibly several times, for instance
    // after a change of page setup. Each request prints the text anew.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { Print(*printer); });
    preview.exec();
}

// ---------------------------------------------------------------- find and replace

void CPadView::OnFind(bool replace) {
    const QTextCursor cursor = textCursor();
    // A selection within one line becomes the search text; one that spans lines is ignored,
    // because QTextDocument's find does not match across blocks. This has to happen before the
    // dialog is made, since its constructor reads the last search.
    if (cursor.hasSelection() && !cursor.selectedText().contains(QChar::ParagraphSeparator))
        search_ = cursor.selectedText();
    auto* dialog = new CPadFindDialog(*this, replace);
    dialog->show();
}

void CPadView::SetSearch(const QString& text, bool wholeWord, bool matchCase) {
    search_ = text;
    wholeWord_ = wholeWord;
    matchCase_ = matchCase;
}

QTextDocument::FindFlags CPadView::SearchFlags() const {
    QTextDocument::FindFlags flags;
    if (wholeWord_) flags |= QTextDocument::FindWholeWords;
    if (matchCase_) flags |= QTextDocument::FindCaseSensitively;
    return flags;
}

bool CPadView::FindNext() {
    // With nothing to look for, the Find window opens instead. The false result then means that no
    // search was made, not that the text is missing.
    if (search_.isEmpty()) {
        OnFind(false);
        return false;
    }
    // A search from a cursor with a selection begins after it, so the current match is passed
    // over. The second search starts at the top and may return to that same match when it is the
    // only one.
    QTextCursor found = document()->find(search_, textCursor(), SearchFlags());
    if (found.isNull()) found = document()->find(search_, 0, SearchFlags());
    if (found.isNull()) {
        platform::GetHost().MessageBox("Cannot find the string '" + search_.toStdString() + "'.", platform::kAppTitle,
                                       platform::Buttons::Ok, platform::Icon::Information);
        return false;
    }
    setTextCursor(found);
    return true;
}

// An empty selection or search text is no match, so Replace then changes nothing and just moves on
// to the next match.
bool CPadView::IsMatch(const QTextCursor& cursor) const {
    if (!cursor.hasSelection() || search_.isEmpty()) return false;
    const Qt::CaseSensitivity cs = matchCase_ ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return cursor.selectedText().compare(search_, cs) == 0;
}

void CPadView::ReplaceCurrent(const QString& replacement) {
    QTextCursor cursor = textCursor();
    if (IsMatch(cursor)) {
        // Inserting replaces the selected text and leaves the cursor behind the replacement, so
        // FindNext continues after it.
        cursor.insertText(replacement);
        setTextCursor(cursor);
    }
    FindNext();
}

int CPadView::ReplaceAll(const QString& replacement) {
    // Returns before the message below, so an empty search is silent.
    if (search_.isEmpty()) return 0;
    int count = 0;
    QTextCursor edit(document());
    edit.beginEditBlock();
    QTextCursor found = document()->find(search_, 0, SearchFlags());
    while (!found.isNull()) {
        found.insertText(replacement);
        ++count;
        // Going on from behind the inserted text, without wrapping, lets the loop end even if the
        // replacement contains the search text. Replacing "a" with "aa" in "a a" gives "aa aa" and
        // a count of 2.
        found = document()->find(search_, found, SearchFlags());
    }
    edit.endEditBlock();
    if (count == 0)
        platform::GetHost().MessageBox("Cannot find the string '" + search_.toStdString() + "'.", platform::kAppTitle,
                                       platform::Buttons::Ok, platform::Icon::Information);
    return count;
}

// Handles the same ids as RunCommand, so a new command needs a case in both. For an unknown id it
// returns false and leaves the state untouched.
bool CPadView::UpdateCommand(int id, CommandState& state) {
    switch (id) {
        case cmd::kFilePrint:
        case cmd::kFilePrintPreview:
        case cmd::kEditFind:
        case cmd::kEditReplace:
            state.enabled = true;
            return true;
        case cmd::kEditRepeat:
            state.enabled = !search_.isEmpty();
            return true;
        case cmd::kEditClear:
        case cmd::kEditCopy:
        case cmd::kEditCut:
            state.enabled = textCursor().hasSelection();
            return true;
        case cmd::kEditUndo:
            state.enabled = document()->isUndoAvailable();
            return true;
        case cmd::kEditPaste:
            state.enabled = canPaste();
            return true;
        case cmd::kEditSelectAll:
        case cmd::kPadSetTabStops:
        case cmd::kPadSetFont:
            state.enabled = true;
            return true;
        case cmd::kPadWordWrap:
            // Only the check mark is set; enabled stays as the caller passed it.
            state.checked = WordWrap();
            return true;
        case cmd::kPadMirrorDisplayFont:
            // Printing uses the display font while no printer font is set.
            state.checked = !HasPrinterFont();
            return true;
        default:
            return false;
    }
}

// True means that the id belongs to this view, even if the user cancels the dialog or the search
// finds nothing.
bool CPadView::RunCommand(int id) {
    switch (id) {
        case cmd::kFilePrint: OnPrint(); return true;
        case cmd::kFilePrintPreview: OnPrintPreview(); return true;
        // textCursor returns a copy, but removing text through it edits the document, and the
        // control's own cursor follows.
        case cmd::kEditClear: textCursor().removeSelectedText(); return true;
        case cmd::kEditFind: OnFind(false); return true;
        case cmd::kEditRepeat: FindNext(); return true;
        case cmd::kEditReplace: OnFind(true); return true;
        case cmd::kEditCopy: copy(); return true;
        case cmd::kEditCut: cut(); return true;
        case cmd::kEditPaste: paste(); return true;
        case cmd::kEditUndo: undo(); return true;
        case cmd::kEditSelectAll: selectAll(); return true;
        case cmd::kPadWordWrap: OnWordWrap(); return true;
        case cmd::kPadSetTabStops: OnSetTabStops(); return true;
        case cmd::kPadSetFont: OnSetFont(); return true;
        case cmd::kPadMirrorDisplayFont: return true;  // has no action of its own
        default: return false;
    }
}

// ---------------------------------------------------------------- events

bool CPadView::event(QEvent* e) {
    // F1 is the help key of this window, ahead of the main frame's shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            // Accepting the override makes Qt send F1 on as an ordinary key press, which
            // keyPressEvent handles, instead of triggering a shortcut.
            e->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

void CPadView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        OnHelpKeyword();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void CPadView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // Brings the editor's window to the top, and nothing else.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            // The view may lie at any depth inside its frame, so the parents are searched upwards.
            // Outside an MDI frame nothing is raised.
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
                if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
                frame->raise();
                break;
            }
        }
        // The press is kept from the base class, so the caret and selection stay where they are.
        e->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(e);
}

void CPadView::resizeEvent(QResizeEvent* e) {
    // Lasts until the method returns, and so covers the base class's new layout of the text.
    WaitCursor wait;
    QPlainTextEdit::resizeEvent(e);
}
