#include "shared/text/ListText.h"

#include "shared/text/Text.h"

namespace text {
namespace {

// ";" + text + ";": every entry, also the first and the last, then stands between two separators.
std::string Wrapped(std::string_view s) {
    std::string wrapped(1, ';');
    wrapped.append(s);
    wrapped.push_back(';');
    return wrapped;
}

size_t EntryPosition(std::string_view list, std::string_view entry) {
    if (entry.empty()) return std::string::npos;
    return FindNoCase(Wrapped(list), Wrapped(entry));
}

}  // namespace

bool ListHasEntry(std::string_view list, std::string_view entry) {
    return EntryPosition(list, entry) != std::string::npos;
}

bool ListStartsWithEntry(std::string_view list, std::string_view entry) { return EntryPosition(list, entry) == 0; }

std::string ListWithoutEntry(std::string_view list, std::string_view entry) {
    size_t at = EntryPosition(list, entry);
    if (at == std::string::npos) return std::string(list);
    std::string wrapped = Wrapped(list);
    // Keeps the separator after the entry, which joins the entries on both sides.
    std::string joined = wrapped.substr(0, at) + wrapped.substr(at + entry.size() + 1);
    return joined.size() < 2 ? std::string() : joined.substr(1, joined.size() - 2);
}

}  // namespace text
