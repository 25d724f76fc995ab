/*
 * Composes a headless client for end-to-end tests by giving session::DesktopClient a function that
 * registers the folders. The base constructor calls that function once, when the login platform is
 * filled in but the root does not exist yet. Registrations therefore only add templates or hand
 * over binding steps, and a step receives the root as an argument when it runs. Afterwards a test
 * drives the client through the base class and reads its progress with State().
 */
#pragma once

#include <functional>
#include <string>

#include "app/ConfigurationParsers.h"
#include "app/StateCheckSequences.h"
#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/state/AppStateModel.h"
#include "engine/template/TemplateRegistry.h"
#include "lobby/LobbyConfigurationRegistration.h"
#include "lobby/LobbyRegistration.h"
#include "rewards/DailyBonusRegistration.h"
#include "rewards/WarmupBonusRegistration.h"
#include "session/DesktopClient.h"
#include "session/GamestateParsersRegistration.h"
#include "session/LoginRegistration.h"
#include "session/RequestServicesRegistration.h"
#include "session/SessionRegistration.h"
#include "shell/ShellRegistration.h"
#include "table/TableRegistration.h"
#include "table/match/MatchRegistration.h"

namespace baize::rewards::fixture {

// The whole client, from the login to the lobby and the online table, in the order its start
// registers the folders. `templates` adds the test's own templates before the root is made.
class WholeClient : public session::DesktopClient {
public:
    using Templates = std::function<void(engine::TemplateRegistry&)>;

    // Capturing `templates` by reference works because the base constructor calls the lambda
    // before it returns and keeps no copy, so even the temporary made for the default argument is
    // still alive.
    explicit WholeClient(const std::string& webLogin, const Templates& templates = {})
        : session::DesktopClient(webLogin, [&templates](engine::TemplateRegistry& registry,
                                                        core::RootBindingExtensions& extensions,
                                                        const session::LoginPlatform& login) {
              shell::ShellRegistration::Register(registry, extensions);
              table::TableRegistration::Register(registry, extensions);
              table::MatchRegistration::Register(registry, extensions);
              session::RegisterSession(extensions);
              session::AddGamestateParsers(extensions);
              lobby::AddLobbyConfiguration(extensions);
              AddDailyBonus(extensions);
              extensions.Add(core::RootBindingStep::Commands, [](core::RootContext& root) {
                  app::BindConfigurationParsers(root.GetCommandBinder());
              });
              session::LoginRegistration::Register(registry, extensions, login);
              session::AddRequestServices(registry, extensions);
              lobby::AddLobby(registry, extensions);
              AddWarmupBonus(extensions);
              extensions.Add(core::RootBindingStep::LogicCommands, [](core::RootContext& root) {
                  app::BindStateCheckSequences(root.GetCommandBinder());
              });
              // Calling an empty std::function throws std::bad_function_call, and the default
              // argument is empty.
              if (templates) {
                  templates(registry);
              }
          }) {}

    // Looks the model up in the first context on each call, so the root must still be alive.
    core::AppStates State() { return Get<core::AppStateModel>()->FSM().CurrentState(); }
};

}  // namespace baize::rewards::fixture
