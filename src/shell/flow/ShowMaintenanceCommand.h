#pragma once

#include <functional>
#include <memory>

#include "inject/Command.h"

namespace baize::core {
class ShowWindowSignal;
}
namespace baize::engine {
class TemplateRegistry;
}
namespace baize::inject {
class Injector;
}
namespace baize::net {
class JSON;
}

namespace baize::shell {

// The servers are down: the maintenance window counts down to the end the reply announces (300 s
// when the reply cannot be read) and then runs the end action once.
class ShowMaintenanceCommand : public inject::Command {
public:
    static constexpr float kFallbackSeconds = 300.0f;

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<engine::TemplateRegistry> Templates;
    std::shared_ptr<const net::JSON> jsonData;
    std::function<void()> OnLeftTime;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<const net::JSON>& json,
                    const std::function<void()>& onEnd) {
        jsonData = json;
        OnLeftTime = onEnd;
    }
    void Execute() override;
};

}  // namespace baize::shell
