// The handle owners close what they own exactly once: on destruction, on Reset, and after a move
// only through the new owner; the empty values of each kind own nothing.
#include "shared/win/ScopedHandle.h"

#include <gtest/gtest.h>

#include <utility>

#include "shared/text/Text.h"
#include "tests/support/TempDir.h"

namespace {

// A file opened without sharing: while the handle is open, nobody else can open the file.
HANDLE OpenExclusive(const std::string& path) {
    return CreateFileW(text::Utf8ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsLocked(const std::string& path) {
    sys::Handle probe(OpenExclusive(path));
    return !probe;
}

TEST(ScopedHandle, KernelHandleClosedOnceByItsLastOwner) {
    testing_support::TempDir dir;
    const std::string path = dir / "locked.dat";
    {
        sys::Handle first(OpenExclusive(path));
        ASSERT_TRUE(first);
        EXPECT_TRUE(IsLocked(path));
        sys::Handle second(std::move(first));
        EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): the moved-from owner is empty
        sys::Handle third;
        third = std::move(second);
        EXPECT_TRUE(IsLocked(path));  // neither moved-from owner closed it
        first.Reset();                // nothing to close
        EXPECT_TRUE(IsLocked(path));
    }
    EXPECT_FALSE(IsLocked(path));

    sys::Handle held(OpenExclusive(path));
    held.Reset(OpenExclusive(dir / "other.dat"));
    EXPECT_FALSE(IsLocked(path));  // Reset closed the first file
    EXPECT_TRUE(IsLocked(dir / "other.dat"));
    HANDLE raw = held.Release();
    held.Reset();
    EXPECT_TRUE(IsLocked(dir / "other.dat"));  // released: no longer the owner's to close
    CloseHandle(raw);
}

TEST(ScopedHandle, EmptyValuesOwnNothing) {
    EXPECT_FALSE(sys::Handle());
    EXPECT_FALSE(sys::Handle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(sys::Handle(nullptr));
    EXPECT_FALSE(sys::FindHandle());
    WIN32_FIND_DATAW data;
    sys::FindHandle none(FindFirstFileW(L"C:\\velmar-no-such-folder\\*", &data));
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(sys::Module());
    EXPECT_FALSE(sys::GdiObject<HBRUSH>());
}

TEST(ScopedHandle, FindHandleEnumeratesAndCloses) {
    testing_support::TempDir dir;
    sys::Handle file(CreateFileW(text::Utf8ToWide(dir / "a.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    WIN32_FIND_DATAW data;
    sys::FindHandle find(FindFirstFileW(text::Utf8ToWide(dir / "*.txt").c_str(), &data));
    ASSERT_TRUE(find);
    EXPECT_EQ(text::WideToUtf8(data.cFileName), "a.txt");
    EXPECT_FALSE(FindNextFileW(find.Get(), &data));
}

TEST(ScopedHandle, GdiObjectDeleted) {
    HBRUSH raw = nullptr;
    {
        sys::GdiObject<HBRUSH> brush(CreateSolidBrush(RGB(1, 2, 3)));
        raw = brush.Get();
        ASSERT_TRUE(brush);
        EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(GetObjectType(raw), 0u);
}

TEST(ScopedHandle, ModuleReleased) {
    const wchar_t* kLibrary = nullptr;  // one that nothing else in the process holds
    for (const wchar_t* name : {L"msimg32.dll", L"hid.dll", L"mpr.dll", L"version.dll"})
        if (!kLibrary && !GetModuleHandleW(name)) kLibrary = name;
    if (!kLibrary) GTEST_SKIP() << "every candidate is loaded by the test program already";
    {
        sys::Module library(LoadLibraryW(kLibrary));
        ASSERT_TRUE(library);
        EXPECT_EQ(GetModuleHandleW(kLibrary), library.Get());
    }
    EXPECT_EQ(GetModuleHandleW(kLibrary), nullptr);
}

}  // namespace
