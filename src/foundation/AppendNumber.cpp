/*
 * Each overload formats its number as text and adds it at the end, keeping what the string already
 * holds.
 */
#include "foundation/AppendNumber.h"

#include "platform/NumberText.h"

void AppendNumber(std::string& text, std::uint16_t value) { text += platform::Format("%u", unsigned{value}); }

void AppendNumber(std::string& text, std::int32_t value) { text += platform::Format("%d", int{value}); }

void AppendNumber(std::string& text, float value) { text += platform::Format("%f", double{value}); }
