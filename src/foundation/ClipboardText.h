// Plain-text exchange with the desktop clipboard, and the out-of-memory
// message that goes with it. The text always travels NUL-terminated into
// the caller's buffer, which is never overrun.
#pragma once

#include <cstddef>
#include <string>

// Puts the text on the clipboard as plain text. "Cannot open the Clipboard!"
// when the clipboard refuses it; the out-of-memory message when the copy
// cannot be made.
void CopyTextToClipboard(const std::string& text);

// Copies the clipboard's plain text into the buffer, cut to size - 1
// characters and NUL-terminated, and returns true. When the clipboard holds
// no text the buffer holds an empty text and the result is false. A buffer
// of size 0 is never written.
bool GetTextFromClipboard(char* buffer, std::size_t size);

// The error box "Out of Memory" with the default caption.
void ShowOutOfMemory();
