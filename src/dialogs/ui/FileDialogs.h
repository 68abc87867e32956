// The program's file dialogs: the desktop's open and save dialogs with
// filters in the classic form (see FileFilter.h). A save dialog asks before
// it replaces a file. The dialogs are the toolkit's own rather than the
// platform's, so they look alike everywhere and tests can answer them.
#pragma once

#include <QString>

class QWidget;

// The chosen file, or an empty text on Cancel.
QString AskOpenFileName(QWidget* parent, const QString& title, const char* classicFilter,
                        const QString& defaultSuffix = QString(), const QString& initial = QString());
QString AskSaveFileName(QWidget* parent, const QString& title, const char* classicFilter,
                        const QString& defaultSuffix = QString(), const QString& initial = QString());
