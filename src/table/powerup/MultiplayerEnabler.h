#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class AppStateModel;
}

namespace baize::table {

// Keeps its object only on the kinds of table it is meant for (never in the tutorial).
class MultiplayerEnabler : public engine::Cloneable<MultiplayerEnabler, common::InjectedBehaviour>,
                           public common::IPoolableBehaviour {
public:
    bool SinglePlayer = true;
    bool MultiPlayer = true;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override {}

    bool Allowed() const;
};

}  // namespace baize::table
