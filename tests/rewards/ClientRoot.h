/*
 * Builds the client's dependency root for tests. The constructor gathers the registrations of each
 * area as binding steps and then lets the bootstrap run them against a headless engine, in-memory
 * preferences and an unreachable host. Tests then fetch models and signals through Get.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "app/ConfigurationParsers.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/root/UnreachableHost.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Context.h"
#include "lobby/LobbyConfigurationRegistration.h"
#include "rewards/DailyBonusRegistration.h"
#include "session/GamestateParsersRegistration.h"
#include "shell/ShellRegistration.h"

namespace baize::rewards::fixture {

// The client's root as the application assembles it, over a headless engine without a network.
// `services` binds at the end of the services step (the player service this root has no connection
// for).
struct ClientRoot {
    using Binder = std::function<void(core::RootContext&)>;

    // Only collects binders until CreateRoot, which runs them. `services` is added after the other
    // registrations so that it can replace what they bound.
    explicit ClientRoot(Binder services) {
        core::RootBindingExtensions extensions;
        shell::ShellRegistration::Register(engine.Templates(), extensions);
        session::AddGamestateParsers(extensions);
        lobby::AddLobbyConfiguration(extensions);
        AddDailyBonus(extensions);
        extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
            app::BindConfigurationParsers(root.GetCommandBinder());
        });
        extensions.Add(core::RootBindingStep::Services, std::move(services));
        core::ClientBootstrap::CreateRoot(engine, core::RootPlatform{nullptr, &preferences, &http},
                                          std::move(extensions));
    }
    // Destroys the scene objects while the members are still alive, since those objects may use
    // the preferences or the host.
    ~ClientRoot() { engine.GetScene().DestroyAll(); }

    // Goes through the static first context and not through a member, so it answers for that
    // context whichever ClientRoot is asked.
    inject::Injector& Injector() { return inject::Context::FirstContext()->GetInjector(); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Injector().Get<T>();
    }

    // This and the host are passed to the root by address. Being declared before the engine, they
    // are destroyed after it.
    engine::MemoryPreferences preferences;
    core::UnreachableHost http;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 1.0 / 60.0};
};

}  // namespace baize::rewards::fixture
