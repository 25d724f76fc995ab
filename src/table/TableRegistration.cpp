/*
 * Connects the table's templates and shared services to the application's root. Register hands the
 * template registry to each group of templates at once, but only queues BindModels, which runs
 * when the root reaches its Models step. BindModels then builds the registry of mode
 * configurators, fills in single player and the tutorial, and binds it with the cue factory and
 * the cue description signals.
 */
#include "table/TableRegistration.h"

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "inject/Injector.h"
#include "table/achievements/AchievementNotificationTemplates.h"
#include "table/content/TableContent.h"
#include "table/content/controls/ShotControlTemplates.h"
#include "table/context/SinglePlayerConfigurator.h"
#include "table/context/TableModeConfigurators.h"
#include "table/cue/CueFactory.h"
#include "table/lines/MarkingTemplates.h"
#include "table/practice/SingleplayerTableScene.h"
#include "table/select/SelectionTemplates.h"
#include "table/signals/TableSignals.h"
#include "table/tutorial/TableTutorialConfigurator.h"
#include "table/tutorial/TutorialTableScene.h"

namespace baize::table {

void TableRegistration::Register(engine::TemplateRegistry& templates,
                                 core::RootBindingExtensions& extensions) {
    TableContent::Register(templates);
    ShotControlTemplates::Register(templates);
    SelectionTemplates::Register(templates);
    MarkingTemplates::Register(templates);
    SingleplayerTableScene::Register(templates);
    AchievementNotificationTemplates::Register(templates);
    TutorialTableScene::Register(templates);
    extensions.Add(core::RootBindingStep::Models,
                   [](core::RootContext& root) { BindModels(root.GetInjector()); });
}

void TableRegistration::BindModels(inject::Injector& injector) {
    auto modes = std::make_shared<TableModeConfigurators>();
    // The configurator is created inside the callback, so each call appends a new one and no state
    // carries over between calls. Neither mode needs the connection model.
    modes->Register(TypeOfGame::SINGLEPLAYER, [](const core::TableConnectionModel&,
                                                 TableModeConfigurators::Configurators& list) {
        list.push_back(std::make_shared<SinglePlayerConfigurator>());
    });
    modes->Register(TypeOfGame::TUTORIAL, [](const core::TableConnectionModel&,
                                             TableModeConfigurators::Configurators& list) {
        list.push_back(std::make_shared<TableTutorialConfigurator>());
    });
    // The registry is bound as a value, so a later extension that asks for it gets this same
    // object and can add its modes to it.
    injector.BindValue<TableModeConfigurators>(modes, inject::Scope::CrossContext);
    // Cues are shown by the shop, result and profile screens too, and name themselves in a
    // tooltip wherever they are.
    injector.BindSingleton<CueFactory>(inject::Scope::CrossContext);
    // Each signal is a singleton because a sender and its listeners have to hold the same object
    // to reach each other.
    injector.BindSingleton<ShowCueDescriptionSignal>(inject::Scope::CrossContext);
    injector.BindSingleton<HideCueDescriptionSignal>(inject::Scope::CrossContext);
}

}  // namespace baize::table
