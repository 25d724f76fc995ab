#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"

namespace baize::common {
class ScreenDataModel;
}
namespace baize::core {
class AppStateModel;
}

namespace baize::table {

// Wide screens have no room for the rail beside the table, and the tutorial shows none: the
// rail is moved out of sight there.
class RailHider : public engine::Cloneable<RailHider, common::InjectedBehaviour>,
                  public common::IPoolableBehaviour {
public:
    static constexpr float kMaxRatio = 1.61f;
    static constexpr float kOutOfSightX = 10000.0f;

    RailHider() = default;
    RailHider(const RailHider& other) : Cloneable(other) {}

    std::shared_ptr<common::ScreenDataModel> ScreenDataModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override {}
};

}  // namespace baize::table
