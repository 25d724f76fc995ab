#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::engine {
class TemplateRegistry;
}
namespace baize::inject {
class ICommandBinder;
class Injector;
}  // namespace baize::inject

namespace baize::lobby {

// The lobby's part of the root: the lobby scene, its login panel, the award and congratulations
// windows; the shared lobby signals; the single commands of the table's way back, the rejoin,
// the social-link award and the invitation dialog. The two check sequences (after the login and
// after every change of state) are the application's, which join these commands with the
// other folders' in one binding each.
void AddLobby(engine::TemplateRegistry& templates, core::RootBindingExtensions& extensions);

void RegisterLobbyTemplates(engine::TemplateRegistry& templates);
void BindLobbySignals(inject::Injector& injector);
void BindLobbyCommands(inject::ICommandBinder& commands);

}  // namespace baize::lobby
