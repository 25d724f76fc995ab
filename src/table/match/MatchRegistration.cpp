/*
 * Connects the online table to the application's start-up. Templates are registered at once, while
 * the mode configurator waits for the Models binding step, where the root context and its injector
 * are handed in. The match-end part then registers through the same two objects.
 */
#include "table/match/MatchRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "inject/Injector.h"
#include "table/context/TableModeConfigurators.h"
#include "table/match/MultiplayerConfigurator.h"
#include "table/match/MultiplayerTableTemplates.h"
#include "table/match/end/MatchEndRegistration.h"

namespace baize::table {

void MatchRegistration::Register(engine::TemplateRegistry& templates,
                                 core::RootBindingExtensions& extensions) {
    MultiplayerTableTemplates::Register(templates);
    extensions.Add(core::RootBindingStep::Models, [](core::RootContext& root) {
        // A root without the mode registry is accepted and simply gets no multiplayer entry.
        auto modes = root.GetInjector().TryGet<TableModeConfigurators>();
        if (!modes) {
            return;
        }
        modes->Register(TypeOfGame::MULTIPLAYER, [](const core::TableConnectionModel&,
                                                    TableModeConfigurators::Configurators& list) {
            list.push_back(std::make_shared<MultiplayerConfigurator>());
        });
    });
    MatchEndRegistration::Register(templates, extensions);
}

}  // namespace baize::table
