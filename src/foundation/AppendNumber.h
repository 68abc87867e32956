// Decimal text of numbers appended to a string, the way names and messages
// are put together ("Link" + 1 -> "Link1"). The text never depends on the
// process locale.
#pragma once

#include <cstdint>
#include <string>

// "%d" of 0 to 65535.
void AppendNumber(std::string& text, std::uint16_t value);
// "%d", with a minus sign for negative values.
void AppendNumber(std::string& text, std::int32_t value);
// "%f": six decimals, '.' as the decimal point.
void AppendNumber(std::string& text, float value);
