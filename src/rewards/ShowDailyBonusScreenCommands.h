#pragma once

#include <memory>
#include <string_view>

#include "inject/Command.h"

namespace baize::engine {
class Engine;
}
namespace baize::inject {
class Injector;
}
namespace baize::core {
class DailyBonusModel;
class FeaturesAvailabilityModel;
class ShowWindowSignal;
}  // namespace baize::core

namespace baize::rewards {

// Opens a daily-bonus screen from its object template, full screen on the window stack,
// destroyed on close. A template not registered is a logged error and opens nothing.
class ShowDailyBonusScreenCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<engine::Engine> Engine;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;

protected:
    // True when the screen was instantiated and handed to the window stack.
    bool Show(std::string_view templatePath, const char* commandName);
};

// The ticket screen, only outside the web portal, with the daily bonus switched on, no ticket
// screen open and the week's data at hand; marks the screen as open.
class ShowDailyBonusTicketScreenCommand : public ShowDailyBonusScreenCommand {
public:
    static constexpr std::string_view TemplatePath = "Prefabs/DailyBonus/DailyBonusTicketScreen";

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::DailyBonusModel> DailyBonusModel;
    std::shared_ptr<core::FeaturesAvailabilityModel> FeaturesAvailabilityModel;
};

// The suitcase screen, on top of the ticket screen; no conditions.
class ShowDailyBonusSuitcaseScreenCommand : public ShowDailyBonusScreenCommand {
public:
    static constexpr std::string_view TemplatePath = "Prefabs/DailyBonus/DailyBonusSuitcaseScreen";

    void Execute() override;
};

}  // namespace baize::rewards
