/*
 * Composes the context of one table scene and takes it down again. Inject must run first, because
 * CreateContext needs the connection model to choose the game's configurator. CreateContext makes
 * the lifetime, collects the configurators and gives the new context a start callback. That
 * callback fills open bindings, spawns the nested templates and dispatches the start signal.
 */
#include "table/context/TableContextView.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/TableConnectionModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "table/balls/BallDressing.h"
#include "table/context/BlackBallConfigurator.h"
#include "table/context/Pool8BallConfigurator.h"
#include "table/context/Pool9BallConfigurator.h"
#include "table/context/SharedTableConfigurator.h"
#include "table/context/SnookerConfigurator.h"
#include "table/context/TableLifetime.h"
#include "table/context/TableModeConfigurators.h"
#include "table/models/FirstNotificationModel.h"
#include "table/rules/GhostBallWrongSinglePlayer.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

using core::RealGameTypes;

namespace {

// Null for a game type without a case here. ConfiguratorList then adds no game entry, and the
// start callback supplies the rule and the dressing.
std::shared_ptr<core::AbstractContextConfigurator> GameConfigurator(RealGameTypes type) {
    switch (type) {
    case RealGameTypes::Billiard8:
        return std::make_shared<Pool8BallConfigurator>();
    case RealGameTypes::Billiard8UK:
        return std::make_shared<BlackBallConfigurator>();
    case RealGameTypes::Billiard9:
        return std::make_shared<Pool9BallConfigurator>();
    case RealGameTypes::Snooker:
    case RealGameTypes::SnookerExpert:
    case RealGameTypes::SnookerSix:
        return std::make_shared<SnookerConfigurator>();
    default:
        return nullptr;
    }
}

const char* ModeName(TypeOfGame mode) {
    switch (mode) {
    case TypeOfGame::SINGLEPLAYER:
        return "SINGLEPLAYER";
    case TypeOfGame::MULTIPLAYER:
        return "MULTIPLAYER";
    default:
        return "TUTORIAL";
    }
}

}  // namespace

std::unique_ptr<engine::Component> TableContextView::Clone() const {
    // A copy is a fresh view of the same mode, without a context.
    return std::make_unique<TableContextView>(type);
}

// The connection model is required, while the mode registry may be absent: ConfiguratorList then
// logs the mode as unregistered and still returns the shared and game entries.
void TableContextView::Inject(inject::Injector& injector) {
    ConnectionModel = injector.Get<core::TableConnectionModel>();
    ModeConfigurators = injector.TryGet<TableModeConfigurators>();
}

// The order matters: the practice configurator unbinds the rule the game has bound, so the mode
// must come after the game. A Billiard9 table lists SharedTableConfigurator, Pool9BallConfigurator
// and then whatever the registry appends.
core::ConfigurableMVCSContext::Configurators TableContextView::ConfiguratorList() const {
    core::ConfigurableMVCSContext::Configurators list;
    list.push_back(std::make_shared<SharedTableConfigurator>());
    if (auto game = GameConfigurator(ConnectionModel->GameType)) {
        list.push_back(std::move(game));
    }
    // Any value but the practice and online modes is the tutorial.
    const TypeOfGame mode = type == TypeOfGame::SINGLEPLAYER || type == TypeOfGame::MULTIPLAYER
                                ? type
                                : TypeOfGame::TUTORIAL;
    if (!ModeConfigurators || !ModeConfigurators->Append(mode, *ConnectionModel, list)) {
        engine::Log::Error("No configurators registered for the table mode ", ModeName(mode));
    }
    return list;
}

// Both early returns leave the view as it was: a second call keeps the running context and its
// lifetime.
void TableContextView::CreateContext() {
    if (GetContext()) {
        engine::Log::Error("The table context exists already");
        return;
    }
    if (!ConnectionModel) {
        engine::Log::Error("A table context needs its view injected first");
        return;
    }
    // Made ahead of the context, because the start callback binds this object for the commands to
    // inject.
    lifetime_ = std::make_shared<TableLifetime>();
    // The callback holds a plain pointer to this view, so the context must not start once the view
    // is gone.
    auto context = std::make_shared<core::ConfigurableMVCSContext>(
        this, [this](core::ConfigurableMVCSContext& started) { OnContextStartStrategy(started); },
        ConfiguratorList());
    SetContext(std::move(context));
}

// All bindings come before the spawn, since the spawned components are injected from this context.
// The start signal goes last, so that what was spawned can already be listening.
void TableContextView::OnContextStartStrategy(core::ConfigurableMVCSContext& context) {
    auto& injector = context.GetInjector();
    // 14.1 and sinuca have no game configurator: their aiming still needs a rule.
    if (!injector.HasBinding<IGhostBallWrong>()) {
        injector.BindSingleton<IGhostBallWrong, GhostBallWrongSinglePlayer>(inject::Scope::Local);
    }
    // Nor a ball dressing: their balls get the plain numbered one.
    if (!injector.HasBinding<IPrepareBall>()) {
        injector.BindSingleton<IPrepareBall, PrepareNumberedBall>(inject::Scope::Local);
    }
    if (!lifetime_) {
        lifetime_ = std::make_shared<TableLifetime>();
    }
    injector.BindValue<TableLifetime>(lifetime_, inject::Scope::Local);
    // The first verdict can arrive before anything asks for the model: it must listen already.
    injector.Get<FirstNotificationModel>();
    common::SceneObjectHelper::InjectAndSpawnSubTemplates(Object(), injector);
    injector.Get<TableContextStartSignal>()->Dispatch();
}

void TableContextView::OnDestroy() {
    // The context's chains stop listening (root signals included), then its listeners go.
    SetContext(nullptr);
    // Null if no context was ever created. The pointer is not reset, so Lifetime() goes on
    // returning the ended object.
    if (lifetime_) {
        lifetime_->End();
    }
}

}  // namespace baize::table
