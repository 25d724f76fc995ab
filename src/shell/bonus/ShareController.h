#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace baize::platform {
class IShareDialog;
}

namespace baize::shell {

// The share button: once given its texts, a click shares the game's public page with the title,
// the description and a picture from the content host. The button's text and the achievement are
// kept for the caller.
class ShareController : public engine::Cloneable<ShareController, common::InjectedBehaviour> {
public:
    ShareController() = default;
    ShareController(const ShareController& other);

    engine::Ref<engine::Button> ShareButtonFb;
    std::string Title;
    std::string Description;
    std::string ImageLink;
    std::string Button;
    int AchievementID = 0;
    int AchievementLevel = 0;

    std::shared_ptr<platform::IShareDialog> ShareDialog;

    void Inject(inject::Injector& injector) override;

    // Stores the texts and makes a click share (a later Init replaces the earlier one).
    void Init(const std::string& title, const std::string& description,
              const std::string& imageLink, const std::string& button);
    void Init(const std::string& title, const std::string& description, const std::string& button,
              int achievementID, int achievementLevel);
    // Opens the share dialog; nothing is awaited.
    void ShareFB();

protected:
    void OnEnd() override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void ListenToButton();

    engine::Connection click_;
};

}  // namespace baize::shell
