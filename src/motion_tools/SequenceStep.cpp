/*
 * Turns one step into a text line and back, holding the value count to 0 to kMaxValues both ways
 * so that neither loop runs past the array. Fields are stored as they are read, so a failed read
 * can leave a step partly replaced.
 */
#include "motion_tools/SequenceStep.h"

#include <algorithm>

#include "platform/NumberText.h"

std::string SequenceStep::FormatLine() const {
    const int count = std::clamp(valueCount, 0, kMaxValues);
    std::string line = platform::Format("%d  %f  %d  ", command, static_cast<double>(speed), count);
    for (int i = 0; i < count; ++i) line += platform::Format("%f ", static_cast<double>(values[i]));
    line += "\n";
    return line;
}

TextTokens::Result SequenceStep::Read(TextTokens& tokens) {
    using Result = TextTokens::Result;
    int readCommand = 0;
    Result r = tokens.NextInt(readCommand);
    if (r != Result::Ok) return r;
    command = readCommand;

    float readSpeed = 0.0f;
    r = tokens.NextFloat(readSpeed);
    if (r != Result::Ok) return r;
    // A speed that is not positive would never let the player advance.
    speed = std::clamp(readSpeed, kMinSpeed, kMaxSpeed);

    int count = 0;
    r = tokens.NextInt(count);
    if (r != Result::Ok) return r;
    valueCount = std::clamp(count, 0, kMaxValues);

    for (int i = 0; i < valueCount; ++i) {
        float v = 0.0f;
        r = tokens.NextFloat(v);
        if (r != Result::Ok) return r;
        values[i] = v;
    }
    // A count of 12 is held to 10; without this, the two values left on the line would be read as
    // the next step's command and speed.
    tokens.SkipLine();
    return Result::Ok;
}
