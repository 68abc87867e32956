// The modal file dialogs of the model window's commands and tool windows:
// the platform's open and save dialogs with a default extension, an initial
// name and a filter string of '|'-separated entries. A save dialog asks
// before it overwrites a file. The chosen path, or empty on Cancel.
#pragma once

#include <string>

class QWidget;

std::string AskOpenFile(QWidget* parent, const char* title, const char* extension, const char* filter);
std::string AskSaveFile(QWidget* parent, const char* title, const char* extension, const char* initialName,
                        const char* filter);
