// File modification times as local DOS date and time on Linux.
#include <fcntl.h>
#include <ctime>
#include <sys/stat.h>

#include "shared/fs/FileIo.h"
#include "shared/zip/Zip.h"

namespace zip {

std::optional<DosDateTime> FileDosDateTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    std::tm local{};
    if (!::localtime_r(&st.st_mtime, &local)) return std::nullopt;
    return MakeDosDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec);
}

namespace {

// The DOS date and time (local) as the two timespecs utimensat and futimens take: access time
// left alone, modification time set.
bool WriteTimes(DosDateTime when, struct timespec (&times)[2]) {
    std::tm local{};
    local.tm_year = (when.date >> 9) + 80;
    local.tm_mon = ((when.date >> 5) & 0x0F) - 1;
    local.tm_mday = when.date & 0x1F;
    local.tm_hour = when.time >> 11;
    local.tm_min = (when.time >> 5) & 0x3F;
    local.tm_sec = (when.time & 0x1F) * 2;
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return false;
    times[0] = {0, UTIME_OMIT};
    times[1] = {t, 0};
    return true;
}

}  // namespace

bool SetFileDosDateTime(const std::string& path, DosDateTime when) {
    struct timespec times[2];
    return WriteTimes(when, times) && ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool SetFileDosDateTime(fs::File& file, DosDateTime when) {
    struct timespec times[2];
    return file.IsOpen() && WriteTimes(when, times) && ::futimens(file.NativeHandle(), times) == 0;
}

}  // namespace zip
