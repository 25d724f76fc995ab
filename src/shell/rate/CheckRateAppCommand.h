#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::engine {
class IPreferences;
class TweenManager;
}  // namespace baize::engine
namespace baize::core {
class AppStateModel;
class OpenRateAppWindowSignal;
class PlayerGamestateModel;
}  // namespace baize::core

namespace baize::shell {

// After every change of state: asks the player to rate the application at most once a run and
// at most twice a device, in the fifth session or after 15 to 20 snooker games (then only in
// the game or mode choice). The decision is stored at once; the window opens a second later.
class CheckRateAppCommand : public inject::Command {
public:
    static constexpr const char* kFiveSessionKey = "FIVE_SESSION_RATE";
    static constexpr const char* kGamesKey = "X_GAMES_RATE";
    static constexpr int ShowOnNthSession = 5;
    static constexpr int ShowAfterXGames = 15;
    static constexpr int kGamesWindow = 5;
    // Unscaled seconds between the decision and the window.
    static constexpr float kDelay = 1.0f;

    // A prompt has been decided in this run.
    static inline bool alreadyShown = false;

    void Inject(inject::Injector& injector);

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::OpenRateAppWindowSignal> OpenRateAppWindowSignal;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<engine::IPreferences> Preferences;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Execute() override;

private:
    bool SessionRule();
    bool GamesRule();
    void Store(const char* key);
    void Show();
};

}  // namespace baize::shell
