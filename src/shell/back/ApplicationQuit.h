#pragma once

#include <memory>

namespace baize::engine {
class Engine;
class IPreferences;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// Ends the application on the player's request. Bound in the root; a test binds its own
// first to see the request without stopping anything.
class IApplicationQuit {
public:
    virtual ~IApplicationQuit() = default;
    virtual void Quit() = 0;
};

// Saves the stored preferences that are still pending, then asks the engine to stop: its quit
// hooks run and no further frame is run.
class EngineApplicationQuit : public IApplicationQuit {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<engine::Engine> Engine;
    std::shared_ptr<engine::IPreferences> Preferences;

    void Quit() override;
};

}  // namespace baize::shell
