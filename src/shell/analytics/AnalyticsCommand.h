#pragma once

#include <memory>

#include "inject/Command.h"
#include "net/json/JSON.h"

namespace baize::inject {
class Injector;
}

namespace baize::shell {

class AnalyticsEvents;
class AnalyticsService;

// Base of the commands that turn a signal into an analytics record: the builder and the sender.
class AnalyticsCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;

protected:
    void Send(net::JSON event);
};

}  // namespace baize::shell
