#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {
class AndroidBackButtonStateModel;
struct ButtonStateVO;
}  // namespace baize::core

namespace baize::shell {

// Switches the device's back key on or off as the lobby, matchmaking and cup screens ask.
class SetAndroidBackButtonStateCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<core::ButtonStateVO>& state) { State = state; }

    std::shared_ptr<core::ButtonStateVO> State;
    std::shared_ptr<core::AndroidBackButtonStateModel> AndroidBackButtonStateModel;

    void Execute() override;
};

}  // namespace baize::shell
