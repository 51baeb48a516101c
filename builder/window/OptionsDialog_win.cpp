#include "builder/window/OptionsDialog_win.h"

#include <algorithm>
#include <vector>

#include "builder/window/OptionsDialogRes.h"
#include "shared/text/Text.h"

namespace window {

namespace {

// The language names: "Data\Lng\*.ini" without the extension, sorted.
std::vector<std::string> LanguageNames(const std::string& builderDir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(text::Utf8ToWide(builderDir + "\\Data\\Lng\\*.ini").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = text::WideToUtf8(found.cFileName);
        names.push_back(name.substr(0, name.size() - 4));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

class OptionsDialog : public ui::Dialog {
public:
    OptionsDialog(const project::BuilderTexts& texts, std::vector<std::string> names, std::string language)
        : texts_(texts), names_(std::move(names)), language_(std::move(language)) {}
    const std::string& Language() const { return language_; }

protected:
    bool OnInit() override {
        SetTitle(texts_.Get("Options", 0, "Options"));
        SetItemText(IDC_STATIC_OPTIONS_LANGUAGE, texts_.Get("Options", 5, "Language:"));
        SetItemText(IDOK, texts_.Get("Buttons", 0, "OK"));
        SetItemText(IDCANCEL, texts_.Get("Buttons", 1, "Cancel"));
        for (size_t i = 0; i < names_.size(); ++i) {
            SendDlgItemMessageW(Handle(), IDC_COMBO_OPTIONS_LANGUAGE, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(text::Utf8ToWide(names_[i]).c_str()));
            if (names_[i] == language_) SendDlgItemMessageW(Handle(), IDC_COMBO_OPTIONS_LANGUAGE, CB_SETCURSEL, i, 0);
        }
        return true;
    }
    bool OnCommand(int id, int code, HWND control) override {
        if (id == IDOK) {
            const auto chosen = SendDlgItemMessageW(Handle(), IDC_COMBO_OPTIONS_LANGUAGE, CB_GETCURSEL, 0, 0);
            if (chosen >= 0 && chosen < static_cast<LRESULT>(names_.size())) language_ = names_[chosen];
            End(IDOK);
            return true;
        }
        if (id == IDCANCEL) {
            End(IDCANCEL);
            return true;
        }
        return ui::Dialog::OnCommand(id, code, control);
    }

private:
    const project::BuilderTexts& texts_;
    std::vector<std::string> names_;
    std::string language_;
};

}  // namespace

bool ChooseLanguage(PageHost& host, std::string& language) {
    OptionsDialog dialog(host.Context().texts, LanguageNames(host.Context().builderDir), language);
    if (dialog.DoModal(host.Instance(), IDD_OPTIONS, host.OwnerWindow()) != IDOK) return false;
    language = dialog.Language();
    return true;
}

}  // namespace window
