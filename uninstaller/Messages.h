// The uninstaller's texts: [Messages] "0" to "9" of the log, written by the install run from the
// language file's [Uninstall] section in the language of the installation (variables already
// expanded). A missing or empty text falls back to the English one here.
#pragma once

#include <string>

#include "uninstaller/UninstallLog.h"

namespace uninstall {

enum class Message {
    Title = 0,           // caption of every box
    Confirm = 1,         // "remove the product?" (Yes/No)
    Closing = 2,         // the product is running and is closed first (OK/Cancel)
    Done = 3,            // removal finished
    Leftovers = 4,       // followed by the items that could not be removed
    RemoveSettings = 5,  // "remove your settings as well?" (Yes/No)
    Feedback = 6,        // "open the feedback page?" (Yes/No)
    Restart = 7,         // "restart now?" (Yes/No)
    Working = 8,         // (reserved: progress text)
    NoLog = 9,           // the log cannot be read; "%s" stands for its path
};

std::string MessageText(const LogContents& log, Message m);
std::string DefaultMessageText(Message m);

}  // namespace uninstall
