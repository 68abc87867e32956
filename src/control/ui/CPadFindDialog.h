// The editor's Find and Replace window: the text to look for (and its
// replacement), whole-word and case matching, and the buttons that search,
// replace and replace every match in its editor. The editor keeps the last
// search, so Find Next repeats it after the window is closed.
#pragma once

#include <QDialog>
#include <QPointer>

class CPadView;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CPadFindDialog : public QDialog {
    Q_OBJECT
public:
    CPadFindDialog(CPadView& view, bool replace);

    QLineEdit* FindField() const { return find_; }
    QLineEdit* ReplaceField() const { return replace_; }
    QCheckBox* WholeWordBox() const { return wholeWord_; }
    QCheckBox* MatchCaseBox() const { return matchCase_; }
    QPushButton* Button(const QString& text) const;

private:
    void TakeSearch();

    QPointer<CPadView> view_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
};
