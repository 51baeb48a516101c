/*
 * Pure string rules used by both the downloader and the updater. HostOf pulls a lower-cased host
 * out of an address. IsWebAddress and IsSecureAddress judge the scheme and the loopback hosts from
 * that host. MayOpen adds a checked SHA-256 as the other way a download may be trusted. SizeText
 * and PartialPath only format text. None of these functions keeps any state.
 */
#include "programs/downloader/DownloadRules.h"

#include <cstdio>

#include "programs/downloader/DownloadArguments.h"
#include "shared/text/Text.h"

namespace download {
namespace {

// The host of a web address, lower-cased, without user information and port; empty when the
// address has none.
std::string HostOf(std::string_view address) {
    size_t start = address.find("://");
    if (start == std::string_view::npos) return "";
    std::string_view rest = address.substr(start + 3);
    rest = rest.substr(0, rest.find_first_of("/?#\\"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 literal keeps its brackets and is not cut at the colons inside it, so
    // loopback compares as "[::1]"; an unclosed bracket gives an empty host.
    if (rest.starts_with("[")) {
        size_t end = rest.find(']');
        return end == std::string_view::npos ? "" : std::string(rest.substr(0, end + 1));
    }
    std::string host(rest.substr(0, rest.find(':')));
    for (char& c : host)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return host;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    return (text::StartsWithNoCase(address, "http://") || text::StartsWithNoCase(address, "https://")) &&
           !HostOf(address).empty();
}

bool IsSecureAddress(std::string_view address) {
    if (!IsWebAddress(address)) return false;
    if (text::StartsWithNoCase(address, "https://")) return true;
    std::string host = HostOf(address);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool MayOpen(const Arguments& args, const std::string& finalAddress) {
    // A non-empty finalAddress is judged instead of the address asked for, so a redirect is
    // trusted only by where it ended.
    return args.sha256.has_value() || IsSecureAddress(finalAddress.empty() ? args.address : finalAddress);
}

std::string SizeText(uint64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024;
    int unit = 0;
    // The loop divides at most three more times, so TB is the largest unit. 1536 bytes give "1.5
    // KB", and 5*1024^5 bytes give "5120.0 TB".
    for (; value >= 1024 && unit < 3; ++unit) value /= 1024;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f %s", value, units[unit]);
    return buffer;
}

std::string PartialPath(const std::string& target) { return target + ".part"; }

}  // namespace download
