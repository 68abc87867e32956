// The exchange of dialog fields between their edit texts and their values:
// floats are shown with six significant digits and doubles with fifteen, and
// reading stops at the first field that fails, after prompting the user once,
// so the fields read before it keep their new values and the rest their old.
#pragma once

#include <cstddef>
#include <string>

class FieldExchange {
public:
    // The text a field shows for a value.
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
    static std::string IntText(int value);

    // Each read does nothing once a read has failed. A failing read shows the
    // prompt in the host's message box and leaves the value unchanged.
    // Blanks around a number are accepted; infinities and NaN are not numbers.
    bool ReadFloat(const std::string& text, float& value);
    bool ReadDouble(const std::string& text, double& value);
    bool ReadInt(const std::string& text, int& value);
    bool ReadFloat(const std::string& text, float& value, float minimum, float maximum);
    bool ReadInt(const std::string& text, int& value, int minimum, int maximum);
    bool ReadDouble(const std::string& text, double& value, double minimum, double maximum);
    // A text field of at most maxChars characters.
    bool ReadString(const std::string& text, std::string& value, std::size_t maxChars);

    // False once a read has failed.
    bool Ok() const { return ok_; }

private:
    bool Fail(const std::string& prompt);
    bool ok_ = true;
};
