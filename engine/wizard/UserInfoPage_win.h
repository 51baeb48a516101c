// The User Information page (header panel): the user-name, company and custom fields that [Setup]
// "InfoUserName", "InfoCompany" and "InfoCustom" switch on, labelled from [UserInformation] "3",
// "4" and [Setup] "InfoCustomName" + ":" ("*" marks a required one). The custom field takes text,
// a whole number, a file or a folder ([Setup] "InfoCustomType"); the last two have a "..." button.
// The values are `<USERNAME>`, `<USERCOMPANY>` and `<CUSTOMUSERINFO>`. Next checks the fields
// (UserInfoRules.h) and runs the commands of the stage "AT USER INFORMATION DIALOG", unless "/SUI".
// Next and Back store the values; a destination folder that names them follows (ApplyUserInfo).
#pragma once

#include "engine/wizard/HeaderPage_win.h"
#include "engine/wizard/UserInfoRules.h"

namespace wizard {

class UserInfoPage : public HeaderPage {
public:
    explicit UserInfoPage(WizardRun& run);

    bool Enter(Direction direction) override;
    void Focus() override;
    bool Leave() override;
    void LeaveBack() override;

private:
    UserInfoFields Fields();
    void Store();
    void Browse();
    bool OnCommand(int id, int code, HWND control) override;
};

}  // namespace wizard
