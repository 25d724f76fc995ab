#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class PendingAchievementsModel;
}

namespace baize::session {

// The "achievements_granted" push: the achievements wait, per game, until the next check shows
// them.
class OnAchievementsGrantedMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::PendingAchievementsModel> PendingAchievementsModel;
};

}  // namespace baize::session
