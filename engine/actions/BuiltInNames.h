// The table of built-in variable names. Expansion resolves them in this order, so the order is part
// of the behaviour (a value that contains a later name gets that name resolved too).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace actions {

inline constexpr std::array<std::string_view, 80> kBuiltInNames = {
    "<PROGRAMFILES>", "<COMMONFILES>", "<WINDOWSDIR>", "<SYSTEMDIR>", "<TEMPDIR>",
    "<FONTSDIR>", "<MYDOCUMENTS>", "<SYSTEMDRIVE>", "<CURRENTDIR>", "<INSTALLDIR>",
    "<SENTTO>", "<FAVORITES>", "<COMMONFAVORITES>", "<TEMPLATES>", "<APPDATA>",
    "<LOCALSETTINGS>", "<USERPROFILE>", "<DESKTOP>", "<STARTMENU>", "<PROGRAMSMENU>",
    "<STARTUP>", "<COMMONDESKTOP>", "<COMMONSTARTMENU>", "<COMMONPROGRAMSMENU>", "<COMMONSTARTUP>",
    "<PROGRAMGROUP>", "<QUICKLAUNCH>", "<APPNAME>", "<APPVERSION>", "<COMPANYNAME>",
    "<WEBSITE>", "<SUPPORTLINK>", "<USERNAME>", "<USERCOMPANY>", "<DATE>",
    "<LOCALAPPDATA>", "<COMMONAPPDATA>", "<COMMONMYDOCUMENTS>", "<COMMONTEMPLATES>", "<ALLUSERPROFILE>",
    "<CUSTOMUSERINFO>", "<LANGUAGE>", "<LNG>", "<LNGID>", "<SETUPTEMPDIR>",
    "<SYSTEMLNGID>", "<BUILDDATE>", "<SETUPEXE>", "<PROGRAMFILES64>", "<INSTALLDRIVE>",
    "<SYSTEMDIR64>", "<PROGRAMFILES86>", "<USERPROFILENAME>", "<GUID>", "<MYPICTURES>",
    "<MYMUSIC>", "<COMMONPICTURES>", "<COMMONMUSIC>", "<COMMONDOCUMENTS>", "<FORMATDATE>",
    "<SETUPFILE>", "<MAINEXECUTABLE>", "<WINDOWS>", "<WINDOWSVERSION>", "<APPNAMEVERSION>",
    "<REGASMEXE>", "<NEWGUID>", "<EXTRAVAR>", "<CUSTOMCHECKBOX>", "<WIN64BIT>",
    "<COMBOBOX>", "<COMBOBOXINDEX>", "<ADMIN>", "<ALLUSERS>", "<WINVERMAJ>",
    "<WINVERMIN>", "<WINVERBUILD>", "<WINVERSERVER>", "<CHECKBOX>", "<UPGRADE>",
};

// Named positions in kBuiltInNames, for code that asks for one variable directly.
enum class BuiltIn : size_t {
    ProgramFiles, CommonFiles, WindowsDir, SystemDir, TempDir,
    FontsDir, MyDocuments, SystemDrive, CurrentDir, InstallDir,
    SendTo, Favorites, CommonFavorites, Templates, AppData,
    LocalSettings, UserProfile, Desktop, StartMenu, ProgramsMenu,
    Startup, CommonDesktop, CommonStartMenu, CommonProgramsMenu, CommonStartup,
    ProgramGroup, QuickLaunch, AppName, AppVersion, CompanyName,
    WebSite, SupportLink, UserName, UserCompany, Date,
    LocalAppData, CommonAppData, CommonMyDocuments, CommonTemplates, AllUserProfile,
    CustomUserInfo, Language, Lng, LngId, SetupTempDir,
    SystemLngId, BuildDate, SetupExe, ProgramFiles64, InstallDrive,
    SystemDir64, ProgramFiles86, UserProfileName, Guid, MyPictures,
    MyMusic, CommonPictures, CommonMusic, CommonDocuments, FormatDate,
    SetupFile, MainExecutable, Windows, WindowsVersion, AppNameVersion,
    RegAsmExe, NewGuid, ExtraVar, CustomCheckBox, Win64Bit,
    ComboBox, ComboBoxIndex, Admin, AllUsers, WinVerMaj,
    WinVerMin, WinVerBuild, WinVerServer, CheckBox, Upgrade,
    Count
};
static_assert(static_cast<size_t>(BuiltIn::Count) == kBuiltInNames.size());

// Position of a name (with angle brackets, any case) in the table.
std::optional<BuiltIn> FindBuiltIn(std::string_view name);

}  // namespace actions
