#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class AchievementsConfigModel;
}

namespace baize::lobby {

// The configuration's achievements: each element of "achievements_data" by its position, then
// the fixed order in which the profile lists them. A malformed element leaves the model as it
// was (logged).
class ParseAchievementsCommand : public inject::Command {
public:
    void SetPayload(const std::shared_ptr<const nlohmann::json>& data) { JsonData = data; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    // The display order of `count` achievements: 0, 1, 26, 2, 3, ..., 25, without the ids the
    // configuration lacks.
    static std::vector<int> DisplayOrder(int count);

    std::shared_ptr<const nlohmann::json> JsonData;
    std::shared_ptr<core::AchievementsConfigModel> AchievementsConfigModel;
};

}  // namespace baize::lobby
