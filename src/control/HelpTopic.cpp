/*
 * Picks the manual page by an exact, case-sensitive search of the statement key words, which are
 * fetched once, on first use.
 */
#include "control/HelpTopic.h"

#include <algorithm>
#include <vector>

#include "control/Language.h"

std::string HelpPageForKeyword(const std::string& key) {
    static const std::vector<std::string> keywords = Language::StatementKeywords();
    if (std::find(keywords.begin(), keywords.end(), key) != keywords.end())
        return std::string(kHelpLanguagePage) + "#" + key;
    return kHelpKeywordIndexPage;
}
