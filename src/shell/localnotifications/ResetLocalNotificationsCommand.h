#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::shell {

class ILocalNotificationService;

// Clears every reminder, shown ones included, when the application regains focus.
class ResetLocalNotificationsCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<ILocalNotificationService> LocalNotificationService;
};

}  // namespace baize::shell
