#include "shared/text/ListText.h"

#include <gtest/gtest.h>

namespace {

// An entry is found as a whole, ignoring case, at the start, in the middle or at the end; a longer
// entry that begins with it, or empty entries around it, do not count as the entry.
TEST(ListText, FindsWholeEntriesOnly) {
    struct Case {
        const char* list;
        const char* entry;
        bool has;
        bool first;
    } cases[] = {
        {"a;C:\\Demo;b", "c:\\demo", true, false},
        {"C:\\Demo;a", "C:\\Demo", true, true},
        {"a;C:\\Demo", "C:\\DEMO", true, false},
        {"a;C:\\Demo2;b", "C:\\Demo", false, false},
        {"a;C:\\Demo\\bin", "C:\\Demo", false, false},
        {"", "x", false, false},
        {"a;;b", "", false, false},
        {"a;b;c", "b;c", true, false},  // an entry holding ";" stands for consecutive entries
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::ListHasEntry(c.list, c.entry), c.has) << c.list << " / " << c.entry;
        EXPECT_EQ(text::ListStartsWithEntry(c.list, c.entry), c.first) << c.list << " / " << c.entry;
    }
}

// Taking an entry out removes its first occurrence and one separator, so the neighbours join
// without a doubled or dangling ";"; a list without the entry stays exactly as it was.
TEST(ListText, RemovesFirstOccurrenceWithItsSeparator) {
    struct Case {
        const char* list;
        const char* entry;
        const char* out;
    } cases[] = {
        {"a;C:\\Demo;b", "c:\\demo", "a;b"},
        {"C:\\Demo", "C:\\Demo", ""},
        {"a;C:\\Demo", "C:\\Demo", "a"},
        {"C:\\Demo;a", "C:\\Demo", "a"},
        {"a;b", "C:\\Demo", "a;b"},
        {"x;y;x", "x", "y;x"},
        {"a;;b", "", "a;;b"},
        {";a;C:\\Demo", "C:\\Demo", ";a"},
        {"a;b;c;d", "b;c", "a;d"},
    };
    for (const Case& c : cases) EXPECT_EQ(text::ListWithoutEntry(c.list, c.entry), c.out) << c.list;
}

}  // namespace
