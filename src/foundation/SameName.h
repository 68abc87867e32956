// Name comparison for groups and other named items: blanks (the space
// character) do not count and letters match whatever their case, so
// "Link 1" names the same item as "link1".
#pragma once

#include <string_view>

bool SameName(std::string_view a, std::string_view b);
