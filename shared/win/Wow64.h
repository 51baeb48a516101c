// A 32-bit program on 64-bit Windows (WOW64): whether Windows is 64-bit, and the file-system
// redirection that shows such a program SysWOW64 where it names System32. The functions involved
// are looked up at run time (32-bit Windows XP has none of them); where they do not exist, or in a
// 64-bit program, which is never redirected, switching does nothing. Wow64_win.cpp.
#pragma once

namespace sys {

// True for 64-bit Windows, whether this program is a 32-bit or a 64-bit one.
bool IsWindows64();

// Switches redirection off for the calling thread until the object goes (or Restore).
//
//   sys::RedirectionOff off;   // System32 now names the real System32 folder
class RedirectionOff {
public:
    RedirectionOff();
    ~RedirectionOff() { Restore(); }
    RedirectionOff(RedirectionOff&& other) noexcept;
    RedirectionOff& operator=(RedirectionOff&& other) noexcept;
    RedirectionOff(const RedirectionOff&) = delete;
    RedirectionOff& operator=(const RedirectionOff&) = delete;

    // Whether redirection is off now through this object.
    bool IsOff() const { return off_; }
    void Restore();

private:
    void* cookie_ = nullptr;  // what Windows needs to restore the earlier state
    bool off_ = false;
};

// The same for a caller that switches off at one point and restores at another without an object
// living in between: true when redirection is now off and cookie must be handed back to
// RestoreRedirection.
bool SwitchRedirectionOff(void*& cookie);
void RestoreRedirection(void* cookie);

}  // namespace sys
