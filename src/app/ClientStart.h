#pragma once

#include <memory>
#include <optional>
#include <string>

namespace baize::engine {
class Application;
}  // namespace baize::engine

namespace baize::app {

// The platform services the client runs on. They must outlive the Application the client runs
// in, so the entry creates them before it.
class ClientStart {
public:
    // Without the login road nothing is registered for signing in, so no login window opens and
    // the client stays at LOGIN (the practice sandbox takes it on from there).
    enum class Road { WithLogin, WithoutLogin };

    // launchNotification: the id of the reminder the run was launched from, if any; its title is
    // read from the stored plan now, before the first frame.
    explicit ClientStart(std::optional<std::string> launchNotification,
                         Road road = Road::WithLogin);
    ~ClientStart();
    ClientStart(const ClientStart&) = delete;
    ClientStart& operator=(const ClientStart&) = delete;

    // Creates the scene's root object, which builds the root context and starts the loader.
    void operator()(engine::Application& app);

private:
    struct Services;
    std::unique_ptr<Services> services_;
    Road road_;
};

}  // namespace baize::app
