#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class CloseTopWindowSignal;
class ConnectToInternetModel;
}  // namespace baize::core
namespace baize::engine {
class IDevice;
}
namespace baize::shell {
class ModalWindowConstructor;
}

namespace baize::session {

// While the device may not connect, a dialog stays open that keeps trying: an attempt asks the
// device's reachability, and a failed one is tried again 5 s later (real time). A reachable
// device lets the player connect again and closes the dialog.
class CheckInternetConnectionStatusController
    : public engine::Cloneable<CheckInternetConnectionStatusController, common::InjectedBehaviour> {
public:
    static constexpr float kRetryDelay = 5.0f;
    static constexpr const char* kLostConnectionTitle = "IDS_ERROR_LOST_CONNECTION";
    static constexpr const char* kNoNetworkTitle = "IDS_NETWORK_IS_NEEDED";
    static constexpr const char* kRetry = "IDS_LOADING_RETRY";

    std::shared_ptr<core::ConnectToInternetModel> ConnectToInternetModel;
    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;
    std::shared_ptr<shell::ModalWindowConstructor> ModalWindowConstructor;
    std::shared_ptr<engine::IDevice> Device;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    bool Reachable() const;
    void Check();
    void ShowDialog();
    void StartAttempt();
    void StopAttempt();
    void SetRetryInteractable(bool value);

    engine::Ref<engine::SceneObject> retryButton_;
};

}  // namespace baize::session
