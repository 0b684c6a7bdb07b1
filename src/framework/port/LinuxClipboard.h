// The system clipboard as plain text. Strings are the program's 8-bit (Latin-1) strings;
// the implementation converts to and from the clipboard's own encoding.
#pragma once

#include <string>

namespace Vela {

class LinuxClipboard {
public:
    // Makes the clipboard hold exactly one item: `text` as plain text.
    static void CopyToPasteboard(const std::string& text);
    // The clipboard's plain text, or an empty string.
    static std::string GetPasteboard();
};

}  // namespace Vela
