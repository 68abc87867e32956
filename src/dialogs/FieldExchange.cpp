/*
 * Formats values for edit fields and reads them back, with one flag joining the reads of a pass.
 * Each read returns at once when the flag is down; otherwise it parses, checks any limits and
 * stores the value. The failures all go through Fail, which lowers the flag and prompts, so the
 * user sees one message however many fields are wrong.
 */
#include "dialogs/FieldExchange.h"

#include "platform/Host.h"
#include "platform/NumberText.h"

namespace {

const char* const kNumberPrompt = "Please enter a number.";
const char* const kIntegerPrompt = "Please enter an integer.";

// Fills the low limit into %1 and the high one into %2: limits 1 and 64 give "between 1 and 64". A
// key the pattern lacks is passed over, so a prompt with one number can use it too.
std::string RangePrompt(const char* pattern, const std::string& low, const std::string& high) {
    std::string text = pattern;
    const auto place = [&text](const std::string& key, const std::string& value) {
        const auto at = text.find(key);
        if (at != std::string::npos) text.replace(at, key.size(), value);
    };
    place("%1", low);
    place("%2", high);
    return text;
}

}  // namespace

// Six digits hide the float's binary tail: 0.1f widened to double is about 0.10000000149, yet
// shows as "0.1".
std::string FieldExchange::FloatText(float value) { return platform::Format("%.6g", double(value)); }

std::string FieldExchange::DoubleText(double value) { return platform::Format("%.15g", value); }

std::string FieldExchange::IntText(int value) { return platform::Format("%d", value); }

// Returns false so that a reader can end with "return Fail(...)". Nothing raises ok_ again, so
// each pass over the fields needs a new FieldExchange.
bool FieldExchange::Fail(const std::string& prompt) {
    ok_ = false;
    platform::GetHost().MessageBox(prompt, platform::kAppTitle, platform::Buttons::Ok,
                                   platform::Icon::Warning);
    return false;
}

bool FieldExchange::ReadFloat(const std::string& text, float& value) {
    if (!ok_) return false;
    if (!platform::ParseFloat(text, value)) return Fail(kNumberPrompt);
    return true;
}

bool FieldExchange::ReadDouble(const std::string& text, double& value) {
    if (!ok_) return false;
    if (!platform::ParseDouble(text, value)) return Fail(kNumberPrompt);
    return true;
}

bool FieldExchange::ReadInt(const std::string& text, int& value) {
    if (!ok_) return false;
    if (!platform::ParseInt(text, value)) return Fail(kIntegerPrompt);
    return true;
}

bool FieldExchange::ReadFloat(const std::string& text, float& value, float minimum, float maximum) {
    if (!ok_) return false;
    // Parsed into a local first, so a number outside the limits never reaches value.
    float read = 0.0f;
    if (!platform::ParseFloat(text, read)) return Fail(kNumberPrompt);
    // Both limits are themselves accepted.
    if (read < minimum || read > maximum)
        return Fail(RangePrompt("Please enter a number between %1 and %2.", FloatText(minimum),
                                FloatText(maximum)));
    value = read;
    return true;
}

bool FieldExchange::ReadDouble(const std::string& text, double& value, double minimum, double maximum) {
    if (!ok_) return false;
    double read = 0.0;
    if (!platform::ParseDouble(text, read)) return Fail(kNumberPrompt);
    // The prompt writes the limits as the fields show doubles, with up to fifteen digits.
    if (read < minimum || read > maximum)
        return Fail(RangePrompt("Please enter a number between %1 and %2.", DoubleText(minimum),
                                DoubleText(maximum)));
    value = read;
    return true;
}

bool FieldExchange::ReadInt(const std::string& text, int& value, int minimum, int maximum) {
    if (!ok_) return false;
    int read = 0;
    if (!platform::ParseInt(text, read)) return Fail(kIntegerPrompt);
    if (read < minimum || read > maximum)
        return Fail(RangePrompt("Please enter an integer between %1 and %2.", IntText(minimum),
                                IntText(maximum)));
    value = read;
    return true;
}

bool FieldExchange::ReadString(const std::string& text, std::string& value, std::size_t maxChars) {
    if (!ok_) return false;
    // Characters, not bytes: a UTF-8 sequence counts once.
    std::size_t chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the mask leaves 0x80 for them and they
    // are not counted: "é" is two bytes but one character.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    // A text of exactly maxChars characters passes, as does an empty one.
    if (chars > maxChars)
        return Fail(RangePrompt("Please enter no more than %1 characters.", IntText(static_cast<int>(maxChars)), ""));
    value = text;
    return true;
}
