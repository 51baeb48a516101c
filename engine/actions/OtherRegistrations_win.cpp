/*
 * Implements RegistrationSystem for Windows with OLE Automation, the GDI font table, the desktop
 * registry key and SystemParametersInfo. ApplyOtherRegistrations builds one for a single call and
 * hands it to the portable ApplyRegistrationRecords.
 */
#include "engine/actions/OtherRegistrations.h"

#include <windows.h>
#include <oleauto.h>

#include "shared/text/Text.h"
#include "shared/win/Registry.h"

namespace actions {
namespace {

std::wstring W(const std::string& s) { return text::Utf8ToWide(s); }

class WindowsRegistrations : public RegistrationSystem {
public:
    TypeLibraryResult RegisterTypeLibrary(const std::string& file) override {
        ITypeLib* library = nullptr;
        std::wstring path = W(file);
        // REGKIND_NONE only loads the library. Registration happens in RegisterTypeLib so that the
        // help folder can be passed; a file that does not load is reported as not a type library.
        if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library)) || !library)
            return TypeLibraryResult::NotLoaded;
        // Everything up to and including the last backslash: "C:\Lib\a.tlb" gives "C:\Lib\". With
        // no backslash, npos + 1 wraps to 0, the folder is empty and no help folder is passed.
        std::wstring helpFolder = path.substr(0, path.find_last_of(L'\\') + 1);
        HRESULT result = RegisterTypeLib(library, path.data(), helpFolder.empty() ? nullptr : helpFolder.data());
        library->Release();
        return SUCCEEDED(result) ? TypeLibraryResult::Registered : TypeLibraryResult::Failed;
    }

    bool AddFont(const std::string& file) override {
        if (AddFontResourceW(W(file).c_str()) == 0) return false;
        // Posted rather than sent, so setup does not wait on windows that are slow to answer.
        PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
        return true;
    }

    std::optional<std::string> ReplaceWallpaper(const std::string& file) override {
        std::optional<std::string> previous;
        if (std::optional<reg::Key> desktop = reg::Key::Open(reg::Root::CurrentUser, "Control Panel\\Desktop",
                                                             reg::View::Default, reg::Access::ReadWrite)) {
            // A missing "Wallpaper" value is read as "", so the uninstall log still gets an entry
            // to restore.
            previous = desktop->ReadString("Wallpaper").value_or("");
            desktop->WriteString("Wallpaper", file);
            desktop->WriteString("TileWallpaper", "0");
        }
        // Named explicitly: without a path some Windows versions fall back to their default
        // wallpaper instead of the one just written. The registry already holds the setting.
        std::wstring path = W(file);
        SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, path.data(), SPIF_SENDWININICHANGE);
        return previous;
    }
};

}  // namespace

ActionResult ApplyOtherRegistrations(InstallContext& context) {
    WindowsRegistrations registrations;
    return ApplyRegistrationRecords(context, registrations);
}

}  // namespace actions
