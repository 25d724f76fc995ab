#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}

namespace baize::core {
class CloseTopWindowSignal;
class LobbyBackButtonActionSignal;
class PlayButtonClickSoundSignal;
class ShopBackButtonActionSignal;
}  // namespace baize::core

namespace baize::shell {

class WindowManagerModel;

// An ordinary back press (the device's key or an on-screen back button): the click sound, then
// the shop's back step when the shop is on top, the lobby's back action with no window or the
// result screen (or a window of kind NONE) on top, otherwise the top window closes.
class BackButtonPressedCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<core::PlayButtonClickSoundSignal> PlayButtonClickSoundSignal;
    std::shared_ptr<shell::WindowManagerModel> WindowManagerModel;
    std::shared_ptr<core::LobbyBackButtonActionSignal> LobbyBackButtonActionSignal;
    std::shared_ptr<core::ShopBackButtonActionSignal> ShopBackButtonActionSignal;
    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;

    void Execute() override;
};

}  // namespace baize::shell
