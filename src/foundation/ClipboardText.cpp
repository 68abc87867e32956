/*
 * Passes plain text to and from the host's clipboard, and turns a failed allocation into a message
 * box instead of letting the exception reach the caller.
 */
#include "foundation/ClipboardText.h"

#include "platform/Host.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

void CopyTextToClipboard(const std::string& text) {
    bool set = false;
    try {
        set = platform::GetHost().SetClipboardText(text);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return;
    }
    if (!set) platform::GetHost().MessageBox("Cannot open the Clipboard!");
}

bool GetTextFromClipboard(char* buffer, std::size_t size) {
    if (!buffer || size == 0) return false;
    // Done before the host is asked, so the failure returns below leave an empty text and not the
    // buffer's old contents.
    buffer[0] = '\0';
    std::optional<std::string> text;
    try {
        text = platform::GetHost().GetClipboardText();
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return false;
    }
    if (!text) return false;
    // Plain clipboard text ends at its first NUL.
    const std::size_t length = std::min(std::strlen(text->c_str()), size - 1);
    // For a buffer of 4 and the text "hello", length is min(5, 3) = 3: "hel" plus the NUL fills it
    // exactly.
    std::memcpy(buffer, text->data(), length);
    buffer[length] = '\0';
    return true;
}

void ShowOutOfMemory() {
    platform::GetHost().MessageBox("Out of Memory", platform::kAppTitle, platform::Buttons::Ok,
                                   platform::Icon::Error);
}
