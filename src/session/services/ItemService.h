#pragma once

#include <memory>
#include <string>

#include "core/services/IItemService.h"
#include "core/signals/ServerReplySignals.h"
#include "net/vosk/IMessageHandler.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ScratchModel;
}

namespace baize::session {

// Cue, power-up and scratch-card requests, and the registration of their reply names each time
// the game-state connection comes up. Lives as long as the application.
class ItemService : public core::IItemService, public net::IGamestateServiceHandler {
public:
    void Inject(inject::Injector& injector);

    void SelectCue(const std::string& id) override;
    void UseTrick() override;
    void GetScratchCard() override;
    void RequestScratchcardCharged() override;
    void RequestScratchcardAward() override;

    void InitHandlers(net::GamestateService& gamestateService) override;

    std::shared_ptr<core::OnSelectCueMessageSignal> OnSelectCue;
    std::shared_ptr<core::OnTrickUsed> OnTrickUsed;
    std::shared_ptr<core::OnGetScratchSignal> OnGetScratchSignal;
    std::shared_ptr<core::ScratchModel> ScratchModel;
    std::shared_ptr<core::OnScratchcardChargedResponseSignal> OnScratchcardCharged;
    std::shared_ptr<core::OnScratchcardAwardedResponseSignal> ScratchAwardedResponse;

private:
    // The game-state connection, from the first InitHandlers on; a root singleton like this.
    net::IMessageHandler* messageHandler = nullptr;
    // The scratch-card model is rebound with every login session; this service outlives it.
    std::weak_ptr<inject::Injector> injector_;
};

}  // namespace baize::session
