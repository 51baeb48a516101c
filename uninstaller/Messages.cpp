/*
 * Supplies the uninstaller's message texts. A text stored in the log's messages at the message's
 * numeric value is used when it is present and not empty; otherwise the built-in English text is
 * used.
 */
#include "uninstaller/Messages.h"

#include "shared/text/Text.h"

namespace uninstall {

std::string DefaultMessageText(Message m) {
    switch (m) {
        case Message::Title: return "Uninstall";
        case Message::Confirm: return "Do you want to remove this program and all of its components?";
        case Message::Closing: return "The program is running. It will be closed before it is removed.";
        case Message::Done: return "The program was removed from your computer.";
        case Message::Leftovers: return "Some items could not be removed. You can remove them yourself:";
        case Message::RemoveSettings: return "Do you also want to remove your settings for this program?";
        case Message::Feedback: return "Would you like to tell us why you removed the program?";
        case Message::Restart: return "Windows must be restarted to finish the removal. Restart now?";
        case Message::Working: return "Removing...";
        case Message::NoLog: return "The uninstall information cannot be read:\r\n%s";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    // It yields an empty text.
    return {};
}

std::string MessageText(const LogContents& log, Message m) {
    size_t i = static_cast<size_t>(m);
    // The enumerator's value is the index, so Restart (7) reads log.messages[7]. A vector shorter
    // than that gives an empty text, and so the default.
    std::string t = i < log.messages.size() ? log.messages[i] : std::string();
    if (t.empty()) return DefaultMessageText(m);
    return text::ExpandLineSeparators(t);
}

}  // namespace uninstall
