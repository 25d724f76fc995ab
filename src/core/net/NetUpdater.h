#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "core/models/LogicConnectionStatusModel.h"
#include "net/EngineCorutineLauncher.h"
#include "net/vosk/IMessageHandler.h"

namespace baize::core {

// Polls the game-state connection every frame and supplies the routine launcher its message
// layers run on: their routines belong to this component and end with it.
class NetUpdater : public engine::Cloneable<NetUpdater, common::InjectedBehaviour> {
public:
    NetUpdater() = default;
    // A copy is injected afresh and gets a launcher of its own when it starts.
    NetUpdater(const NetUpdater& other) : Cloneable(other) {}

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<net::IMessageHandler> Vosk;
    // The model of the current session: looked up again before each write, since the session
    // reset rebinds it while this component lives on.
    std::shared_ptr<LogicConnectionStatusModel> ConnectionStatusModel;

protected:
    void OnStart() override;
    void Update() override;
    void OnEnd() override;

private:
    void WriteStatus();

    // Shared: a connection still holding it keeps it alive after this component is gone.
    std::shared_ptr<net::EngineCorutineLauncher> launcher_;
    std::weak_ptr<inject::Injector> injector_;
};

}  // namespace baize::core
