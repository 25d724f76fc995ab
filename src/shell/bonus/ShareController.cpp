/*
 * Turns a click on the referenced button into a share dialog request built from the stored fields.
 * Injection supplies the dialog; either Init stores its texts and then connects the click. ShareFB
 * reads the fields at the moment of the click, so a field changed after Init shows in the next
 * share.
 */
#include "shell/bonus/ShareController.h"

#include "common/format/WebAddress.h"
#include "engine/log/Log.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "platform/share/IShareDialog.h"

namespace baize::shell {

// ShareDialog and click_ are left out: a copy has no dialog and no click connection until its own
// Inject and Init have run.
ShareController::ShareController(const ShareController& other)
    : Cloneable(other),
      ShareButtonFb(other.ShareButtonFb),
      Title(other.Title),
      Description(other.Description),
      ImageLink(other.ImageLink),
      Button(other.Button),
      AchievementID(other.AchievementID),
      AchievementLevel(other.AchievementLevel) {}

void ShareController::Inject(inject::Injector& injector) {
    ShareDialog = injector.Get<platform::IShareDialog>();
}

void ShareController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(ShareButtonFb);
}

void ShareController::ListenToButton() {
    if (engine::Button* button = ShareButtonFb.Get()) {
        click_ = button->AddOnClick([this] { ShareFB(); });
    } else {
        engine::Log::Warning("ShareController on ", Object().Name(), " has no share button");
    }
}

void ShareController::Init(const std::string& title, const std::string& description,
                           const std::string& imageLink, const std::string& button) {
    Title = title;
    Description = description;
    ImageLink = imageLink;
    Button = button;
    ListenToButton();
}

// ImageLink is not touched by this overload and keeps whatever value it had.
void ShareController::Init(const std::string& title, const std::string& description,
                           const std::string& button, int achievementID, int achievementLevel) {
    AchievementID = achievementID;
    AchievementLevel = achievementLevel;
    Title = title;
    Description = description;
    Button = button;
    ListenToButton();
}

void ShareController::ShareFB() {
    if (!ShareDialog) {
        engine::Log::Warning("Share: no share dialog");
        return;
    }
    // The content host's address and ImageLink are joined as they are; a slash between them has to
    // come from one of the two.
    ShareDialog->ShareLink({common::WebAddress::LinkToApp(), Title, Description,
                            common::WebAddress::LinkToCDN() + ImageLink});
}

// The click handler holds a bare this, so the connection must not outlast the controller.
void ShareController::OnEnd() {
    click_.Disconnect();
}

}  // namespace baize::shell
