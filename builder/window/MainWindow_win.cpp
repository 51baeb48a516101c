/*
 * Runs the builder's main window, a dialog with a page tree on the left and a tab control on the
 * right whose tabs are child page dialogs, plus a toolbar, a status bar and a menu built from
 * MainMenuItems. Run reads the stored window geometry and recent projects from the current user's
 * registry, creates the dialog and enters the message loop. FirstShowing then loads the settings
 * and the language and opens a project or starts a new one. The project lives in project_ while
 * edits sit in the tabs' controls: StorePages or StoreActiveTab copies them back before any save,
 * option change or tab switch, and LoadPages pushes the project back into every tab.
 */
#include "builder/window/MainWindow_win.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "builder/project/Expand.h"
#include "builder/project/InstallationEdits.h"
#include "builder/project/ProjectCommands.h"
#include "builder/project/ProjectFile.h"
#include "builder/project/ProjectPaths.h"
#include "builder/window/BuildCommands_win.h"
#include "builder/window/FilePicker_win.h"
#include "builder/window/MainMenu.h"
#include "builder/window/MainWindowRes.h"
#include "builder/window/OptionsDialog_win.h"
#include "builder/window/ShellCommands_win.h"
#include "builder/window/SystemPage_win.h"
#include "shared/fs/FileIo.h"
#include "shared/text/Text.h"
#include "shared/win/Registry.h"

namespace window {

namespace {

// Root of the builder's per-user registry data; FirstShowing writes the "Version" value here when
// it is missing.
constexpr std::string_view kRootKey = "Software\\Kestrova\\Velmar Installer";
// Holds the window geometry; whether this key exists decides firstRun_.
constexpr std::string_view kSettingsKey = "Software\\Kestrova\\Velmar Installer\\Settings";
// Holds the recent projects as text values named "1", "2" and so on in list order (see
// SaveSettingsAtClose).
constexpr std::string_view kRecentKey = "Software\\Kestrova\\Velmar Installer\\Recent";
// Caption of every message box raised through ShowMessage and WindowFeedback.
constexpr const wchar_t* kTitle = L"Velmar Installer";
// The product's web site (with "?vid=8.6") and its FAQ page.
constexpr std::string_view kProductSite = "https://www.example.com/velmar-installer/";

// Designed sizes in pixels at 96 dpi.
constexpr int kClientWidth = 775;
// Used only when no geometry is stored: RestoreGeometry turns this client size into a frame size.
constexpr int kClientHeight = 553;
// Scaled and handed out as the minimum tracking size in WM_GETMINMAXINFO.
constexpr int kMinWidth = 600;
constexpr int kMinHeight = 500;
// Starting tree width when the settings hold none.
constexpr int kTreeWidth = 160;
// Width of the strip right of the tree that shows the resize cursor and starts a splitter drag.
constexpr int kSplitterWidth = 4;
// Lower bound of the tree width. LayoutChildren also keeps at least four times this width to the
// right of the tree.
constexpr int kMinPaneWidth = 80;

std::wstring Wide(std::string_view s) { return text::Utf8ToWide(s); }

std::string Join(const std::string& folder, const char* name) { return folder + "\\" + name; }

int Scaled(int pixels) { return ui::ScaleForDpi(pixels, ui::ScreenDpi()); }

void ShowMessage(HWND owner, const std::string& message, UINT flags) {
    MessageBoxW(owner, Wide(message).c_str(), kTitle, flags);
}

// A stored builder setting as text: a number (REG_DWORD) or a text value.
std::function<std::optional<std::string>(std::string_view)> StoredValues(const std::optional<reg::Key>& key) {
    // The lambda captures the optional key by reference, so it may only be called while the
    // caller's key object lives. Run calls it at once inside ReadWindowGeometry and
    // RecentProjects::Read.
    return [&key](std::string_view name) -> std::optional<std::string> {
        if (!key) return std::nullopt;
        // A DWORD is tried first and turned into signed decimal text, so a stored 4294967295 reads
        // back as "-1". Otherwise the text value is read.
        if (std::optional<uint32_t> number = key->ReadDword(name)) return std::to_string(static_cast<int>(*number));
        return key->ReadString(name);
    };
}

std::string SpecialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    // Any failure yields an empty string, which the Tools commands pass on to OpenWithShell
    // unchanged.
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return text::WideToUtf8(path);
}

// Loading and saving talk to the author through message boxes over the main window.
class WindowFeedback : public project::LoadFeedback {
public:
    explicit WindowFeedback(HWND owner) : owner_(owner) {}
    void Error(const std::string& message) override { ShowMessage(owner_, message, MB_OK | MB_ICONERROR); }
    void Warning(const std::string& message) override { ShowMessage(owner_, message, MB_OK | MB_ICONWARNING); }
    // True only for Yes; No gives false.
    bool Ask(const std::string& question) override {
        return MessageBoxW(owner_, Wide(question).c_str(), kTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }

private:
    HWND owner_;
};

// The toolbar, left to right; 0 is a separator.
struct ToolButton {
    int command;
    int image;  // in the system's standard small bitmap
    BYTE style;
};
// The table order is the toolbar order. The IDM_FILE_RECENT button is a split button: clicking its
// face runs Open (see OnCommand), while its arrow raises TBN_DROPDOWN and shows the recent menu.
constexpr ToolButton kToolButtons[] = {
    {IDM_FILE_NEW, STD_FILENEW, BTNS_BUTTON},         {IDM_FILE_RECENT, STD_FILEOPEN, BTNS_DROPDOWN},
    {IDM_FILE_SAVE, STD_FILESAVE, BTNS_BUTTON},       {0, 0, BTNS_SEP},
    {IDM_PROJECT_BUILD, STD_PROPERTIES, BTNS_BUTTON}, {0, 0, BTNS_SEP},
    {IDM_HELP_WEBSITE, STD_FIND, BTNS_BUTTON},        {IDM_HELP_TOPICS, STD_HELP, BTNS_BUTTON},
};

}  // namespace

// The context is built from the builder folder, and two command-line switches are copied into it
// so that loading and saving see them.
MainWindow::MainWindow(HINSTANCE instance, std::string builderDir, build::BuilderArguments arguments)
    : instance_(instance), arguments_(std::move(arguments)), context_(project::SystemBuilderContext(builderDir)) {
    context_.saveOnVersionUpdate = arguments_.saveAfterVersionUpdate;
    context_.noFileOptionsCompaction = arguments_.noFileOptionsCompaction;
}

// menu_ and accelerators_ belong to this object and are freed after the window is destroyed.
MainWindow::~MainWindow() {
    Destroy();
    if (menu_) DestroyMenu(menu_);
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

int MainWindow::Run() {
    // The tree, tab, bar and list view classes must be registered before the dialog template that
    // uses them is created.
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                                         ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);

    // Creation: a first run has no settings yet (the build working folder writes them next).
    firstRun_ = !reg::KeyExists(reg::Root::CurrentUser, kSettingsKey);
    // On a first run the geometry stays empty in every field, so RestoreGeometry centers the
    // designed size.
    if (!firstRun_) {
        std::optional<reg::Key> settings = reg::Key::Open(reg::Root::CurrentUser, kSettingsKey);
        geometry_ =
            ReadWindowGeometry(StoredValues(settings), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    // The working folder exists from here until OnClose resets it before the window is destroyed.
    workFolder_.emplace();
    std::optional<reg::Key> recentKey = reg::Key::Open(reg::Root::CurrentUser, kRecentKey);
    // The stored paths are read along with a check of whether each file still exists.
    recent_ =
        RecentProjects::Read(StoredValues(recentKey), [](const std::string& path) { return fs::FileExists(path); });

    // OnInit runs inside Create, so the toolbar, status bar, pages and menu all exist before
    // RestoreGeometry lays them out. Exit code 1 means the dialog could not be created.
    if (!Create(instance_, IDD_BUILDER_MAIN, nullptr)) return 1;
    RestoreGeometry();
    FirstShowing();
    MSG msg;
    // GetMessageW returns 0 on WM_QUIT and -1 on error, and the "> 0" test ends the loop in both
    // cases.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Accelerators are tried before dialog key handling, so Ctrl+Tab and the F-keys reach the
        // main window even while a page control has the focus.
        if (accelerators_ && TranslateAcceleratorW(Handle(), accelerators_, &msg)) continue;
        if (ui::HandleDialogKeys(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ui::RethrowDialogError();
    }
    // The wParam of WM_QUIT, which is 0 when OnClose posts it.
    return static_cast<int>(msg.wParam);
}

bool MainWindow::OnInit() {
    // The big icon loads at the default size and the small one at the system's small-icon metrics;
    // both are set on the window.
    icon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_BUILDER), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    smallIcon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_BUILDER), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    // The stored splitter position or the scaled default; LayoutChildren clamps it to the client
    // width later.
    treeWidth_ = geometry_.treeWidth.value_or(Scaled(kTreeWidth));
    CreateToolbar();
    CreateStatusBar();
    scanStatus_.Attach(statusBar_);
    // File scans in the project code report their progress through this callback to the status
    // bar.
    context_.scanProgress = [this](size_t found, bool done) { scanStatus_.Report(found, done); };
    // The menu is built before the pages are created so that recentMenu_ exists for
    // BuildRecentMenu.
    BuildMenu();
    FillPageTree();
    CreatePages();

    std::vector<ACCEL> keys = {
        {FCONTROL | FVIRTKEY, 'N', IDM_FILE_NEW},
        {FCONTROL | FVIRTKEY, 'O', IDM_FILE_OPEN},
        {FCONTROL | FVIRTKEY, 'S', IDM_FILE_SAVE},
        {FCONTROL | FVIRTKEY, 'I', IDM_PROJECT_INFORMATION},
        {FVIRTKEY, VK_F9, IDM_PROJECT_BUILD},
        {FVIRTKEY, VK_F8, IDM_PROJECT_TEST},
        {FVIRTKEY, VK_F1, IDM_HELP_TOPICS},
        // The tabs of the page shown, as in the system's property sheets.
        {FCONTROL | FVIRTKEY, VK_TAB, IDM_NEXT_TAB},
        {FCONTROL | FSHIFT | FVIRTKEY, VK_TAB, IDM_PREVIOUS_TAB},
        {FCONTROL | FVIRTKEY, VK_NEXT, IDM_NEXT_TAB},
        {FCONTROL | FVIRTKEY, VK_PRIOR, IDM_PREVIOUS_TAB},
    };
    // Built once from the list above and freed in the destructor.
    accelerators_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
    return true;
}

void MainWindow::RestoreGeometry() {
    // AdjustWindowRectEx is called with TRUE for the menu bar, giving the frame size that holds
    // the designed client area.
    RECT frame = {0, 0, Scaled(kClientWidth), Scaled(kClientHeight)};
    AdjustWindowRectEx(&frame, GetWindowLongW(Handle(), GWL_STYLE), TRUE, GetWindowLongW(Handle(), GWL_EXSTYLE));
    int width = geometry_.width.value_or(frame.right - frame.left);
    int height = geometry_.height.value_or(frame.bottom - frame.top);
    // Missing coordinates center the window; for example, a 1920-pixel-wide screen and a width of
    // 800 give left = 560.
    int left = geometry_.left.value_or((GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    int top = geometry_.top.value_or((GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    // Negative stored positions are clamped to 0 so the title bar stays on screen.
    SetWindowPos(Handle(), nullptr, std::max(left, 0), std::max(top, 0), width, height, SWP_NOZORDER);
    ShowWindow(Handle(), geometry_.maximized.value_or(false) ? SW_SHOWMAXIMIZED : SW_SHOW);
    // Laid out again after showing, since maximizing changes the client size.
    LayoutChildren();
}

void MainWindow::FirstShowing() {
    BuildRecentMenu();
    // The language and the Options dialog's settings; the "Version" mark for later versions.
    settings_ = project::LoadBuilderSettings();
    if (std::optional<reg::Key> root = reg::Key::Create(reg::Root::CurrentUser, kRootKey)) {
        // "Version" is written only when it is absent. A failed write shows an error, but startup
        // goes on.
        if (!root->HasValue("Version") && !root->WriteString("Version", project::kFormatVersion)) {
            ShowMessage(Handle(), "The builder settings could not be written.", MB_OK | MB_ICONERROR);
        }
    }
    // Applying the builder settings touches the project, so the modified flag is cleared
    // afterwards. Otherwise an untouched new project would ask to be saved.
    project::ApplyBuilderSettings(settings_, project_);
    project_.ClearModified();
    // force is false: with English the captions from the templates and tables stay as they are.
    ApplyLanguage(false);
    ResetTabs();
    ShowPage(kGeneralPage);

    // Cleared so that, after the opening attempts below, an empty path leads to a fresh project.
    project_.path.clear();
    // A project named on the command line is opened only if the file exists. A startup setting of
    // 2 reopens the first entry of the recent list.
    if (arguments_.projectToOpen) {
        if (fs::FileExists(*arguments_.projectToOpen)) OpenProject(*arguments_.projectToOpen);
    } else if (settings_.onStartup == 2 && !recent_.Paths().empty()) {
        OpenProject(recent_.Paths().front());
    }
    if (project_.path.empty()) StartNewProject();
    // QuerySave passes this flag to QuerySaveChanges, so prompts raised during startup see it as
    // true.
    firstShowing_ = false;

    // A silent update check ("/S") runs only when the option is set and the updater program is
    // present.
    if (settings_.checkForUpdates && fs::FileExists(Join(context_.builderDir, "Updater.exe"))) {
        StartUpdater("/S");
    }
}

void MainWindow::ApplyLanguage(bool force) {
    // A language that cannot be loaded ends the process with code 1 at once, with nothing saved.
    if (!context_.texts.Load(context_.builderDir, settings_.language)) {
        MessageBoxW(Handle(), L"Fatal error: language file not found.\r\n\r\nPlease reinstall the program.", nullptr,
                    MB_OK | MB_ICONERROR);
        ExitProcess(1);
    }
    // Keeps the language actually loaded, which can differ from the one requested.
    settings_.language = context_.texts.Language();
    // With English and no force, every caption stays in English and translated_ stays false. Once
    // set to true, translated_ is never cleared here.
    if (settings_.language == "English" && !force) return;
    translated_ = true;

    SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(context_.texts.Get("Messages", 0)).c_str()));
    HWND tree = Item(IDC_TREE_PAGES);
    auto setNode = [&](HTREEITEM node, const TextKey& key) {
        std::wstring caption = Wide(Caption(key));
        TVITEMW item = {};
        item.mask = TVIF_TEXT;
        item.hItem = node;
        item.pszText = caption.data();
        TreeView_SetItem(tree, &item);
    };
    setNode(TreeView_GetRoot(tree), kTreeRoot);
    // Each page node is renamed through the handle stored by FillPageTree.
    for (int p = 0; p < kPageCount; ++p) setNode(pages_[p].node, Pages()[p].node);
    BuildMenu();
    BuildRecentMenu();
    for (PageSlot& slot : pages_) {
        for (auto& tab : slot.tabs) {
            if (tab) tab->Retranslate(context_.texts);
        }
    }
    // The flag keeps OnNotify from treating ShowPage's tree selection as a user choice. ShowPage
    // then rebuilds the tab captions in the new language.
    showingPage_ = true;
    ShowPage(currentPage_);
    showingPage_ = false;
}

std::string MainWindow::Caption(const TextKey& key, bool fallback) const {
    // Before any translation, every caption is the designed English. After that, fallback picks
    // between Get with the English default and Get without one.
    if (!translated_) return std::string(key.english);
    return fallback ? context_.texts.Get(key.section, key.number, key.english)
                    : context_.texts.Get(key.section, key.number);
}

void MainWindow::CreateToolbar() {
    toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                               WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP, 0, 0, 0, 0, Handle(),
                               reinterpret_cast<HMENU>(IDC_TOOLBAR), instance_, nullptr);
    SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolbar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    // The system's large button pictures from 120 dpi on, the small ones below.
    const bool large = ui::ScreenDpi() >= 120;
    const int side = large ? 24 : 16;
    SendMessageW(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(side, side));
    TBADDBITMAP bitmap = {HINST_COMMCTRL, large ? IDB_STD_LARGE_COLOR : IDB_STD_SMALL_COLOR};
    SendMessageW(toolbar_, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&bitmap));
    std::vector<TBBUTTON> buttons;
    for (const ToolButton& b : kToolButtons) {
        TBBUTTON button = {};
        // For a separator, iBitmap is its width, and 0 gives the default separator width.
        button.iBitmap = b.style == BTNS_SEP ? 0 : b.image;
        button.idCommand = b.command;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = b.style;
        buttons.push_back(button);
    }
    SendMessageW(toolbar_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    // Sizes the bar to its buttons; LayoutChildren repeats this on every resize.
    SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
}

void MainWindow::CreateStatusBar() {
    // Starts in English; ApplyLanguage replaces the text with "Messages" 0 when it translates.
    statusBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"For Help, press F1", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0,
                                 0, 0, 0, Handle(), reinterpret_cast<HMENU>(IDC_STATUS_BAR), instance_, nullptr);
}

// Inserts the tree nodes with their English captions; ApplyLanguage renames them through the
// stored handles.
void MainWindow::FillPageTree() {
    HWND tree = Item(IDC_TREE_PAGES);
    auto add = [&](HTREEITEM parent, const TextKey& key) {
        std::wstring caption = Wide(key.english);
        TVINSERTSTRUCTW insert = {};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = caption.data();
        return TreeView_InsertItem(tree, &insert);
    };
    HTREEITEM root = add(TVI_ROOT, kTreeRoot);
    // Each page's node handle is kept so ShowPage, OnNotify and Help can match the tree selection
    // back to a page.
    for (int p = 0; p < kPageCount; ++p) pages_[p].node = add(root, Pages()[p].node);
    TreeView_Expand(tree, root, TVE_EXPAND);
}

void MainWindow::CreatePages() {
    for (int p = 0; p < kPageCount; ++p) {
        for (size_t t = 0; t < Pages()[p].tabs.size(); ++t) {
            // Page numbers are 1-based. A null tab or a failed Create leaves nullptr in the slot,
            // so tab indices stay aligned with Pages()[p].tabs; every loop below skips null tabs.
            std::unique_ptr<BuilderPage> tab = CreateTabPage(*this, p + 1, static_cast<int>(t));
            if (tab && !tab->Create(Handle())) tab.reset();
            pages_[p].tabs.push_back(std::move(tab));
        }
    }
}

void MainWindow::BuildMenu() {
    HMENU bar = CreateMenu();
    HMENU popup = nullptr;
    recentMenu_ = nullptr;
    for (const MenuItem& item : MainMenuItems()) {
        // The shortcut follows a tab character, so "&New Project" with "Ctrl+N" becomes "&New
        // Project\tCtrl+N" and the menu right-aligns the key text.
        std::string caption = item.kind == MenuItem::Separator ? std::string() : Caption(item.text, item.fallback);
        if (!item.shortcut.empty()) caption += "\t" + std::string(item.shortcut);
        switch (item.kind) {
            case MenuItem::Popup:
                popup = CreatePopupMenu();
                AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Wide(caption).c_str());
                break;
            case MenuItem::Command: AppendMenuW(popup, MF_STRING, item.command, Wide(caption).c_str()); break;
            case MenuItem::Separator: AppendMenuW(popup, MF_SEPARATOR, 0, nullptr); break;
            case MenuItem::RecentSubmenu:
                recentMenu_ = CreatePopupMenu();
                AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(recentMenu_), Wide(caption).c_str());
                break;
        }
    }
    // Commands of tools this build does not carry yet stay disabled; Test waits for a build.
    for (int id : {IDM_FILE_NEW_WIZARD, IDM_PROJECT_DUPLICATES, IDM_PROJECT_INFORMATION, IDM_TOOLS_DATA_FILE,
                   IDM_TOOLS_DOWNLOADER, IDM_TOOLS_FONT, IDM_TOOLS_ODBC, IDM_TOOLS_AUTORUN}) {
        EnableMenuItem(bar, id, MF_BYCOMMAND | MF_GRAYED);
    }
    EnableMenuItem(bar, IDM_PROJECT_TEST, MF_BYCOMMAND | (testEnabled_ ? MF_ENABLED : MF_GRAYED));
    // The new bar is attached before the old one is destroyed, so the window never holds a
    // destroyed menu.
    HMENU old = menu_;
    menu_ = bar;
    SetMenu(Handle(), menu_);
    if (old) DestroyMenu(old);
    // Fills the new recentMenu_, which was created empty in the loop above.
    BuildRecentMenu();
}

void MainWindow::BuildRecentMenu() {
    // Nothing to fill until BuildMenu has created the submenu.
    if (!recentMenu_) return;
    while (GetMenuItemCount(recentMenu_) > 0) DeleteMenu(recentMenu_, 0, MF_BYPOSITION);
    const std::vector<std::string>& paths = recent_.Paths();
    for (size_t i = 0; i < paths.size(); ++i) {
        // Ids run from IDM_RECENT_FIRST upward. OnCommand reads the caption back and parses it
        // with PathOfCaption, so MenuCaption and PathOfCaption must stay in step.
        AppendMenuW(recentMenu_, MF_STRING, IDM_RECENT_FIRST + i,
                    Wide(RecentProjects::MenuCaption(i, paths[i])).c_str());
    }
    // The submenu is disabled while the list is empty.
    const int count = GetMenuItemCount(menu_);
    for (int i = 0; i < count; ++i) {
        HMENU popup = GetSubMenu(menu_, i);
        const int items = GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            if (GetSubMenu(popup, j) == recentMenu_) {
                EnableMenuItem(popup, j, MF_BYPOSITION | (paths.empty() ? MF_GRAYED : MF_ENABLED));
            }
        }
    }
    DrawMenuBar(Handle());
}

// The splitter strip begins where the tree ends.
int MainWindow::SplitterX() const { return treeWidth_; }

// Returns the tab control's display area, converted into the main window's client coordinates,
// where the page dialogs are placed.
RECT MainWindow::PageArea() const {
    HWND tab = Item(IDC_TAB_PAGES);
    RECT area;
    GetClientRect(tab, &area);
    TabCtrl_AdjustRect(tab, FALSE, &area);
    MapWindowPoints(tab, Handle(), reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void MainWindow::LayoutChildren() {
    // WM_SIZE can arrive before OnInit has created the bars, so the layout waits for both.
    if (!toolbar_ || !statusBar_) return;
    SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
    SendMessageW(statusBar_, WM_SIZE, 0, 0);
    RECT client, bar, status;
    GetClientRect(Handle(), &client);
    GetWindowRect(toolbar_, &bar);
    GetWindowRect(statusBar_, &status);
    // The panes start 2 scaled pixels below the toolbar and end at the top of the status bar.
    const int top = bar.bottom - bar.top + Scaled(2);
    const int bottom = client.bottom - (status.bottom - status.top);
    const int height = std::max(0, bottom - top);
    // At 96 dpi with a 775-pixel client, the tree width is held between 80 and 455 (775 - 320). On
    // a client narrower than 400 pixels, both bounds become 80.
    treeWidth_ =
        std::clamp(treeWidth_, Scaled(kMinPaneWidth),
                   std::max(Scaled(kMinPaneWidth), static_cast<int>(client.right) - Scaled(4 * kMinPaneWidth)));
    const int margin = Scaled(2);
    MoveWindow(Item(IDC_TREE_PAGES), margin, top, treeWidth_ - margin, height - margin, TRUE);
    const int tabLeft = treeWidth_ + Scaled(kSplitterWidth);
    MoveWindow(Item(IDC_TAB_PAGES), tabLeft, top, std::max(0, static_cast<int>(client.right) - tabLeft - margin),
               height - margin, TRUE);
    const RECT area = PageArea();
    for (PageSlot& slot : pages_) {
        for (auto& tab : slot.tabs) {
            if (!tab) continue;
            // Every tab of every page is sized, hidden or not, so switching tabs or pages needs no
            // further layout.
            SetWindowPos(tab->Handle(), Item(IDC_TREE_PAGES), area.left, area.top, area.right - area.left,
                         area.bottom - area.top, SWP_NOACTIVATE);
            tab->Layout(area.right - area.left, area.bottom - area.top);
        }
    }
}

void MainWindow::ShowPage(int page) {
    // Page numbers outside 1..kPageCount are ignored.
    if (page < 1 || page > kPageCount) return;
    HWND tree = Item(IDC_TREE_PAGES);
    PageSlot& slot = pages_[page - 1];
    // The tree is selected under showingPage_ so OnNotify ignores the change it causes. The
    // previous value is restored because ApplyLanguage calls this with the flag already set.
    if (TreeView_GetSelection(tree) != slot.node) {
        const bool before = showingPage_;
        showingPage_ = true;
        TreeView_SelectItem(tree, slot.node);
        showingPage_ = before;
    }
    // The tab being left stores its edits before currentPage_ changes, since StoreActiveTab finds
    // the tab through currentPage_.
    StoreActiveTab();
    currentPage_ = page;
    HWND tabs = Item(IDC_TAB_PAGES);
    TabCtrl_DeleteAllItems(tabs);
    const std::vector<TextKey>& keys = Pages()[page - 1].tabs;
    for (size_t t = 0; t < keys.size(); ++t) {
        // Only the tab keyed "TabInstall" 86 falls back to its English caption when the language
        // file lacks it.
        std::wstring caption = Wide(Caption(keys[t], keys[t].section == "TabInstall" && keys[t].number == 86));
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        TabCtrl_InsertItem(tabs, static_cast<int>(t), &item);
    }
    LayoutChildren();
    // Reopens the tab that was last active on this page.
    ShowTab(slot.activeTab);
}

void MainWindow::ShowTab(int tab) {
    PageSlot& slot = pages_[currentPage_ - 1];
    // Rejects out-of-range values, including -1 from TabCtrl_GetCurSel when nothing is selected.
    if (tab < 0 || tab >= static_cast<int>(slot.tabs.size())) return;
    slot.activeTab = tab;
    TabCtrl_SetCurSel(Item(IDC_TAB_PAGES), tab);
    // Every tab of every page is hidden except the chosen one, which is shown afterwards.
    for (PageSlot& other : pages_) {
        for (auto& page : other.tabs) {
            if (page && page.get() != slot.tabs[tab].get()) ShowWindow(page->Handle(), SW_HIDE);
        }
    }
    if (BuilderPage* page = slot.tabs[tab].get()) ShowWindow(page->Handle(), SW_SHOW);
}

void MainWindow::ResetTabs() {
    // Every page goes back to its first tab, both for a new project and at the first showing.
    for (PageSlot& slot : pages_) slot.activeTab = 0;
}

void MainWindow::StoreActiveTab() {
    // Nothing is stored before LoadPages has run, since the controls would not hold project data
    // yet.
    if (BuilderPage* active = ActiveTabPage(); active && pagesLoaded_) active->Store(project_);
}

BuilderPage* MainWindow::ActiveTabPage() {
    PageSlot& slot = pages_[currentPage_ - 1];
    // Returns null when activeTab is past the tab list or the slot holds no page.
    if (slot.activeTab >= static_cast<int>(slot.tabs.size())) return nullptr;
    return slot.tabs[slot.activeTab].get();
}

void MainWindow::LoadPages() {
    pagesLoaded_ = true;
    // Loading fills the controls, which may mark the project modified. The flag is restored so
    // that loading never counts as an edit.
    const bool modified = project_.modified;
    for (PageSlot& slot : pages_) {
        for (auto& tab : slot.tabs) {
            if (tab) tab->Load(project_);
        }
    }
    project_.modified = modified;
}

void MainWindow::StorePages() {
    if (!pagesLoaded_) return;  // the controls hold nothing of the project yet
    for (PageSlot& slot : pages_) {
        for (auto& tab : slot.tabs) {
            if (tab) tab->Store(project_);
        }
    }
}

// The name takes the form "Page/Tab", matched against the English names. Without a slash, only the
// page is shown, and names that do not match do nothing.
void MainWindow::ShowPageTab(const std::string& pageAndTab) {
    const size_t slash = pageAndTab.find('/');
    const std::string pageName = pageAndTab.substr(0, slash);
    const std::string tabName = slash == std::string::npos ? std::string() : pageAndTab.substr(slash + 1);
    for (int p = 0; p < kPageCount; ++p) {
        if (Pages()[p].node.english != pageName) continue;
        ShowPage(p + 1);
        const std::vector<TextKey>& tabs = Pages()[p].tabs;
        for (size_t t = 0; t < tabs.size(); ++t) {
            if (tabs[t].english == tabName) ShowTab(static_cast<int>(t));
        }
    }
}

BuilderPage* MainWindow::Tab(int page, int tab) {
    // Returns null for any page or tab out of range; page is 1-based and tab is 0-based.
    if (page < 1 || page > kPageCount || tab < 0 || static_cast<size_t>(tab) >= pages_[page - 1].tabs.size()) {
        return nullptr;
    }
    return pages_[page - 1].tabs[tab].get();
}

// The first tab in page and tab order that has the field wins; it is brought to the front before
// it takes the focus.
void MainWindow::FocusField(const std::string& field) {
    for (int p = 0; p < kPageCount; ++p) {
        for (size_t t = 0; t < pages_[p].tabs.size(); ++t) {
            BuilderPage* tab = pages_[p].tabs[t].get();
            if (!tab || !tab->HasField(field)) continue;
            ShowPage(p + 1);
            ShowTab(static_cast<int>(t));
            tab->FocusField(field);
            return;
        }
    }
}

void MainWindow::MarkModified() { project_.SetModified(); }

// The order matters. Edits are stored first so that change sees them, and the pages are reloaded
// last so that the controls show the changed project.
void MainWindow::ChangeProject(const std::function<void(project::Project&)>& change) {
    StorePages();
    change(project_);
    project_.SetModified();
    LoadPages();
}

void MainWindow::EnableTest(bool enabled) {
    testEnabled_ = enabled;
    // Updates the current menu in place, and testEnabled_ keeps the state for the next BuildMenu.
    EnableMenuItem(menu_, IDM_PROJECT_TEST, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Stores the edits, then asks whether to save. The result tells whether the caller may go on: a
// Yes runs SaveCommand, and any answer other than Yes or No counts as Cancel.
bool MainWindow::QuerySave() {
    StorePages();
    return project::QuerySaveChanges(
        project_, context_.texts, firstShowing_,
        [this](const std::string& question, const std::string& caption) {
            switch (MessageBoxW(Handle(), Wide(question).c_str(), Wide(caption).c_str(),
                                MB_YESNOCANCEL | MB_ICONQUESTION)) {
                case IDYES: return project::SaveAnswer::Yes;
                case IDNO: return project::SaveAnswer::No;
                default: return project::SaveAnswer::Cancel;
            }
        },
        [this] { return SaveCommand(); });
}

void MainWindow::NewProjectCommand() {
    if (QuerySave()) StartNewProject();
}

void MainWindow::StartNewProject() {
    // Test is disabled until a new build. The modified flag is cleared after LoadPages, so filling
    // the controls does not mark the new project changed.
    project::NewProject(project_, context_);
    EnableTest(false);
    UpdateCaption();
    LoadPages();
    project_.ClearModified();
    ResetTabs();
    ShowPage(kGeneralPage);
}

void MainWindow::OpenProjectCommand() {
    if (!QuerySave()) return;
    FilePick pick;
    // The filter is a list of description and pattern pairs separated by embedded nulls, as the
    // file dialog expects.
    pick.filter = L"Velmar Installer Project (*.vip)\0*.vip\0All Files (*.*)\0*.*\0";
    pick.defaultExtension = L"vip";
    pick.folder = Join(context_.documentsDir, "Velmar Installer");
    const std::string path = PickFile(Handle(), pick);
    if (!path.empty()) OpenProject(path);
}

bool MainWindow::OpenProject(const std::string& path) {
    WindowFeedback feedback(Handle());
    // On failure, the feedback has already told the author, and nothing else is done here.
    if (!project::LoadProject(project_, path, context_, feedback)) return false;
    EnableTest(false);
    AfterLoadOrSave(project_.path);
    LoadPages();
    // Cleared after LoadPages so a freshly opened project starts unmodified, then the General page
    // opens on its first tab.
    project_.ClearModified();
    ShowPage(kGeneralPage);
    ShowTab(0);
    return true;
}

bool MainWindow::SaveCommand() {
    // A project that was never saved, or that has no path, goes through Save As instead.
    if (!project_.IsSaved() || project_.path.empty()) return SaveAsCommand();
    StorePages();
    std::string error;
    if (!project::SaveProject(project_, project_.path, context_, &error)) {
        ShowMessage(Handle(), error, MB_OK | MB_ICONERROR);
        return false;
    }
    // A successful save moves the path to the front of the recent list and refreshes the caption.
    AfterLoadOrSave(project_.path);
    return true;
}

bool MainWindow::SaveAsCommand() {
    StorePages();
    const std::string folder = Join(context_.documentsDir, "Velmar Installer");
    // The documents subfolder is created so the dialog can open in it for a project that was never
    // saved.
    fs::CreateDirectories(folder);
    FilePick pick;
    pick.filter = L"Velmar Installer Project (*.vip)\0*.vip\0";
    pick.defaultExtension = L"vip";
    pick.save = true;
    // A project that was never saved is offered its application name with ".vip" as the file name.
    pick.name = project_.IsSaved() ? project::FileNameOf(project_.path)
                                   : project::DefaultText(project_.appName, project_) + ".vip";
    pick.folder = project_.IsSaved() ? project::FolderOf(project_.path) : folder;
    const std::string path = PickFile(Handle(), pick);
    if (path.empty()) return false;
    // A notice about relative sources is shown before the save, whenever saving to the new path
    // would affect them.
    if (std::optional<std::string> notice = project::RelativeSourceMoveNotice(project_, context_, path)) {
        ShowMessage(Handle(), *notice, MB_OK | MB_ICONINFORMATION);
    }
    std::string error;
    if (!project::SaveProject(project_, path, context_, &error)) {
        ShowMessage(Handle(), error, MB_OK | MB_ICONERROR);
        return false;
    }
    AfterLoadOrSave(path);
    return true;
}

void MainWindow::AfterLoadOrSave(const std::string& path) {
    recent_.Add(path);
    BuildRecentMenu();
    UpdateCaption();
}

void MainWindow::UpdateCaption() { SetTitle(project::MainWindowCaption(project_)); }

void MainWindow::HelpCommand(const std::string& topic) {
    // The help file sits in the builder folder, and a missing file gives a warning instead of
    // launching hh.exe.
    const std::string help = Join(context_.builderDir, "VInstaller.chm");
    if (!fs::FileExists(help)) {
        ShowMessage(Handle(), "Help file not found. Please reinstall Velmar Installer.", MB_OK | MB_ICONWARNING);
        return;
    }
    // The topic follows "::/", the path syntax hh.exe uses inside a compiled help file.
    ExecCmd(Handle(), "hh.exe", help + "::/" + topic, SW_SHOWMAXIMIZED, false, false);
}

void MainWindow::OpenFolderCommand(bool projectFolder) {
    if (projectFolder) {
        // The project folder counts only for a saved project whose resolved folder still exists.
        const std::string folder =
            project_.IsSaved() ? project::FolderOf(project::ResolveProjectPath(project_.path, project_, context_)) : "";
        if (folder.empty() || !fs::DirectoryExists(folder)) {
            ShowMessage(Handle(), "The project is not saved yet.", MB_OK | MB_ICONINFORMATION);
            return;
        }
        OpenWithShell(Handle(), folder);
        return;
    }
    const std::string folder = Join(context_.documentsDir, "Velmar Installer");
    if (!fs::DirectoryExists(folder)) {
        ShowMessage(Handle(), "Directory \"" + folder + "\" is not created yet.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    OpenWithShell(Handle(), folder);
}

void MainWindow::OptionsCommand(OptionsTab tab) {
    // Edits are stored first so the dialog reads the current project options.
    StorePages();
    OptionsRun run;
    run.state = OptionsInForce(settings_, project_);
    run.recentProjects = !recent_.Paths().empty();
    // Clearing the recent list takes effect at once, even if the dialog is then cancelled.
    run.clearRecent = [this] {
        recent_.Clear();
        BuildRecentMenu();
    };
    // A cancelled dialog still reloads the pages, since a link chooser may have changed the
    // project.
    if (!ShowOptionsDialog(*this, tab, run)) {
        LoadPages();  // a link chooser may have added a file
        return;
    }
    // Compared before ApplyOptions overwrites settings_.language.
    const bool languageChanged = run.state.language != settings_.language;
    ApplyOptions(run.state, settings_, project_);
    if (languageChanged) ApplyLanguage(true);
    // Files are rescanned only when OptionsNeedRefresh finds a relevant change since the dialog
    // opened.
    if (OptionsNeedRefresh(run.atActivation, project_.options, run.extensionsEdited)) {
        project::RefreshFiles(project_, context_);
    }
    LoadPages();
}

void MainWindow::AboutCommand() {
    // Starts the silent updater only when automatic update checks are off, since FirstShowing
    // already ran it otherwise.
    if (!settings_.checkForUpdates) StartUpdater("/S");
    const project::BuilderTexts& t = context_.texts;
    const std::string site(kProductSite);
    const std::string about = "Velmar Installer\r\n\r\n" + t.Get("About", 2, "Version:") + " " +
                              std::string(project::kFormatVersion) + "\r\n" + t.Get("About", 3, "Web-site:") + " " +
                              site + "\r\n" + t.Get("About", 4, "Support:") + " " + site + "support";
    MessageBoxW(Handle(), Wide(about).c_str(), Wide(t.Get("About", 0, "About Velmar Installer")).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

void MainWindow::StartUpdater(const char* parameter) {
    const std::string updater = Join(context_.builderDir, "Updater.exe");
    if (!fs::FileExists(updater)) return;
    const std::wstring file = Wide(updater);
    const std::wstring folder = Wide(context_.builderDir);
    const std::wstring argument = Wide(parameter);
    ShellExecuteW(Handle(), nullptr, file.c_str(), argument.c_str(), folder.c_str(), SW_SHOWNORMAL);
}

void MainWindow::RecentButtonDropDown(const NMTOOLBARW& toolbar) {
    RECT button;
    // The button's rectangle is turned into screen coordinates so the recent menu drops down under
    // it.
    SendMessageW(toolbar_, TB_GETRECT, toolbar.iItem, reinterpret_cast<LPARAM>(&button));
    MapWindowPoints(toolbar_, nullptr, reinterpret_cast<POINT*>(&button), 2);
    if (recent_.Paths().empty()) return;
    // TPM_RETURNCMD returns the chosen id, or 0, instead of posting WM_COMMAND; the id is then
    // routed through OnCommand as a menu choice would be.
    const int chosen = TrackPopupMenu(recentMenu_, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, button.left,
                                      button.bottom, 0, Handle(), nullptr);
    if (chosen != 0) OnCommand(chosen, 0, nullptr);
}

bool MainWindow::OnCommand(int id, int code, HWND control) {
    // For a recent entry, the caption is read back from the menu and turned into a path, and the
    // project opens only after QuerySave agrees.
    if (id >= IDM_RECENT_FIRST && id < IDM_RECENT_FIRST + static_cast<int>(kMaxRecentProjects)) {
        wchar_t caption[MAX_PATH * 2] = {};
        GetMenuStringW(recentMenu_, id, caption, MAX_PATH * 2, MF_BYCOMMAND);
        if (QuerySave()) OpenProject(RecentProjects::PathOfCaption(text::WideToUtf8(caption)));
        return true;
    }
    // The five View page ids map to pages 1 through 5.
    if (id >= IDM_VIEW_PAGE1 && id < IDM_VIEW_PAGE1 + kPageCount) {
        ShowPage(id - IDM_VIEW_PAGE1 + 1);
        return true;
    }
    switch (id) {
        case IDOK:
        case IDCANCEL: return true;  // Enter and Escape do not close the main window
        case IDM_NEXT_TAB:
        case IDM_PREVIOUS_TAB: {
            PageSlot& slot = pages_[currentPage_ - 1];
            const int count = static_cast<int>(slot.tabs.size());
            StoreActiveTab();
            // Wraps around in both directions: with 3 tabs, Previous from tab 0 gives (0 + 2) % 3
            // = 2, and Next from tab 2 gives 0.
            ShowTab((slot.activeTab + (id == IDM_NEXT_TAB ? 1 : count - 1)) % count);
            return true;
        }
        case IDM_FILE_NEW: NewProjectCommand(); return true;
        case IDM_FILE_OPEN:
        case IDM_FILE_RECENT: OpenProjectCommand(); return true;
        case IDM_FILE_SAVE: SaveCommand(); return true;
        case IDM_FILE_SAVE_AS: SaveAsCommand(); return true;
        case IDM_FILE_EXIT: OnClose(); return true;
        case IDM_VIEW_OPTIONS: OptionsCommand(OptionsTab::General); return true;
        case IDM_VIEW_VARIABLES: HelpCommand("Description/2.html"); return true;
        case IDM_PROJECT_BUILD: BuildCommand(*this); return true;
        case IDM_PROJECT_TEST:
            // The accelerator still reaches here while the menu item is greyed, so Test is checked
            // again.
            if (testEnabled_) TestCommand(*this);
            return true;
        case IDM_PROJECT_FOLDER: OpenFolderCommand(true); return true;
        case IDM_PROJECTS_FOLDER: OpenFolderCommand(false); return true;
        case IDM_TOOLS_REGEDIT: OpenRegistryEditor(Handle()); return true;
        case IDM_TOOLS_APPDATA: OpenWithShell(Handle(), SpecialFolder(CSIDL_APPDATA)); return true;
        case IDM_TOOLS_PROGRAM_FILES: OpenWithShell(Handle(), SpecialFolder(CSIDL_PROGRAM_FILES)); return true;
        case IDM_TOOLS_ENVIRONMENT:
            ExecCmd(Handle(), "rundll32.exe", "sysdm.cpl,EditEnvironmentVariables", SW_SHOWNORMAL, false, true);
            return true;
        case IDM_TOOLS_PROGRAMS:
            ExecCmd(Handle(), "rundll32.exe", "shell32.dll Control_RunDLL appwiz.cpl", SW_SHOWNORMAL, false, false);
            return true;
        case IDM_HELP_TOPICS: {
            HWND tree = Item(IDC_TREE_PAGES);
            HTREEITEM selected = TreeView_GetSelection(tree);
            // Stays 0 when the selected node is the root rather than a page.
            int node = 0;
            for (int p = 0; p < kPageCount; ++p) {
                if (pages_[p].node == selected) node = p + 1;
            }
            HelpCommand(HelpTopic(node, TabCtrl_GetCurSel(Item(IDC_TAB_PAGES))));
            return true;
        }
        case IDM_HELP_WEBSITE: OpenWithShell(Handle(), std::string(kProductSite) + "?vid=8.6"); return true;
        case IDM_HELP_FAQ: OpenWithShell(Handle(), std::string(kProductSite) + "help/faq.php?vid=8.6"); return true;
        case IDM_HELP_UPDATES: {
            // The update check ("/A") starts, then the wait cursor shows for one second while this
            // thread sleeps.
            StartUpdater("/A");
            HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            Sleep(1000);
            SetCursor(before);
            return true;
        }
        case IDM_HELP_ABOUT: AboutCommand(); return true;
        default: break;
    }
    return ui::Dialog::OnCommand(id, code, control);
}

bool MainWindow::OnNotify(int id, NMHDR* header, LRESULT& result) {
    // Only tree changes made by the user switch pages; those made by ShowPage run with
    // showingPage_ set.
    if (id == IDC_TREE_PAGES && header->code == TVN_SELCHANGEDW && !showingPage_) {
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
        for (int p = 0; p < kPageCount; ++p) {
            if (pages_[p].node == change->itemNew.hItem) ShowPage(p + 1);
        }
        return true;
    }
    if (id == IDC_TAB_PAGES && header->code == TCN_SELCHANGING) {
        // The tab being left stores its edits before the selection changes; FALSE lets the change
        // happen.
        StoreActiveTab();
        result = FALSE;
        return true;
    }
    if (id == IDC_TAB_PAGES && header->code == TCN_SELCHANGE) {
        ShowTab(TabCtrl_GetCurSel(Item(IDC_TAB_PAGES)));
        return true;
    }
    if (id == IDC_TOOLBAR && header->code == TBN_DROPDOWN) {
        RecentButtonDropDown(*reinterpret_cast<const NMTOOLBARW*>(header));
        result = TBDDRET_DEFAULT;
        return true;
    }
    if (header->code == TTN_GETDISPINFOW) {
        // Toolbar tips: the menu caption of the button's command without its access key.
        auto* tip = reinterpret_cast<NMTTDISPINFOW*>(header);
        // The dropdown button shares its tip with Open.
        const int command =
            static_cast<int>(header->idFrom) == IDM_FILE_RECENT ? IDM_FILE_OPEN : static_cast<int>(header->idFrom);
        // Static so the text outlives this call, because the tooltip reads the pointer after the
        // handler returns. A command with no menu item gets an empty tip.
        static std::wstring tipText;
        tipText.clear();
        for (const MenuItem& item : MainMenuItems()) {
            if (item.kind != MenuItem::Command || item.command != command) continue;
            // "&Save Project" with "Ctrl+S" becomes "Save Project (Ctrl+S)".
            std::string caption = text::ReplaceAll(Caption(item.text, item.fallback), "&", "");
            if (!item.shortcut.empty()) caption += " (" + std::string(item.shortcut) + ")";
            tipText = Wide(caption);
        }
        tip->lpszText = tipText.data();
        return true;
    }
    return ui::Dialog::OnNotify(id, header, result);
}

void MainWindow::OnClose() {
    // Cancel in the save question keeps the window open.
    if (!QuerySave()) return;
    // Settings are saved while the window still exists, because its placement is read from it.
    SaveSettingsAtClose();
    workFolder_.reset();
    Destroy();
    PostQuitMessage(0);
}

void MainWindow::SaveSettingsAtClose() {
    // The normal position, also while the window is minimized; a minimized window counts as
    // maximized when it restores to that.
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(Handle(), &placement);
    geometry_.maximized = placement.showCmd == SW_SHOWMAXIMIZED ||
                          (IsIconic(Handle()) && (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
    // While maximized, the normal position keeps its earlier values, whether stored or from this
    // session.
    if (!*geometry_.maximized) {
        const RECT& r = placement.rcNormalPosition;
        geometry_.left = r.left;
        geometry_.top = r.top;
        geometry_.width = r.right - r.left;
        geometry_.height = r.bottom - r.top;
    }
    geometry_.treeWidth = treeWidth_;
    if (std::optional<reg::Key> settings = reg::Key::Create(reg::Root::CurrentUser, kSettingsKey)) {
        // Each geometry value is written as a DWORD; StoredValues reads these back as decimal
        // text.
        for (const auto& [name, value] : GeometryValues(geometry_))
            settings->WriteDword(name, static_cast<uint32_t>(value));
    }
    if (std::optional<reg::Key> recent = reg::Key::Create(reg::Root::CurrentUser, kRecentKey)) {
        // The values "0" to "9" are removed first so that no old entries remain beyond the current
        // list, then the paths are written from "1".
        for (int i = 0; i <= 9; ++i) recent->DeleteValue(std::to_string(i));
        const std::vector<std::string>& paths = recent_.Paths();
        for (size_t i = 0; i < paths.size(); ++i) recent->WriteString(std::to_string(i + 1), paths[i]);
    }
}

bool MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        // Returns false so default handling of the resize continues.
        case WM_SIZE: LayoutChildren(); return false;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = {Scaled(kMinWidth), Scaled(kMinHeight)};
            result = 0;
            return true;
        }
        case WM_SETCURSOR: {
            POINT point;
            GetCursorPos(&point);
            ScreenToClient(Handle(), &point);
            // Only when the cursor is over the main window itself, inside the splitter strip.
            // DWLP_MSGRESULT tells the dialog manager the message was handled.
            if (reinterpret_cast<HWND>(wParam) == Handle() && point.x >= SplitterX() &&
                point.x < SplitterX() + Scaled(kSplitterWidth)) {
                SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
                SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, TRUE);
                result = TRUE;
                return true;
            }
            return false;
        }
        case WM_LBUTTONDOWN: {
            // The signed cast keeps x-coordinates left of the client area negative.
            const int x = static_cast<short>(LOWORD(lParam));
            if (x >= SplitterX() && x < SplitterX() + Scaled(kSplitterWidth)) {
                draggingSplitter_ = true;
                SetCapture(Handle());
            }
            return false;
        }
        case WM_MOUSEMOVE:
            if (draggingSplitter_) {
                // The tree width follows the mouse, and LayoutChildren clamps it into range.
                treeWidth_ = static_cast<short>(LOWORD(lParam));
                LayoutChildren();
            }
            return false;
        case WM_LBUTTONUP:
        // Losing the capture also ends a drag. ReleaseCapture runs only on button-up, since
        // WM_CAPTURECHANGED means the capture is already gone.
        case WM_CAPTURECHANGED:
            if (draggingSplitter_) {
                draggingSplitter_ = false;
                if (message == WM_LBUTTONUP) ReleaseCapture();
            }
            return false;
        default: return ui::Dialog::OnMessage(message, wParam, lParam, result);
    }
}

}  // namespace window
