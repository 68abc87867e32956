// Where the help manual answers a question: its contents, the page on the
// help itself, and the entry for a key word from the program editor (the
// statement's entry in the language reference, or the keyword index for a
// word that is not a statement key word). Pages are named relative to the
// manual's folder.
#pragma once

#include <string>

inline constexpr const char* kHelpContentsPage = "index.html";
inline constexpr const char* kHelpUsingPage = "using-help.html";
inline constexpr const char* kHelpKeywordIndexPage = "keywords.html";
inline constexpr const char* kHelpLanguagePage = "language.html";

std::string HelpPageForKeyword(const std::string& key);
