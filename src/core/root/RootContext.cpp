/*
 * Builds the application's object graph in one pass. The constructor calls Start, whose base part
 * leads to AddCoreComponents and MapBindings, and the dispatch of RootStartSignal then sets the
 * application going. Each binding step ends by running the extensions registered for it, so
 * features add their bindings without a change here. The steps run in the order of
 * RootBindingStep, and later ones may rely on what earlier ones bound. After construction, the
 * session models are the one part meant to be bound again.
 */
#include "core/root/RootContext.h"

#include "common/format/ScreenDataModel.h"
#include "common/time/ApplicationModel.h"
#include "common/time/IRoutineRunner.h"
#include "common/time/RoutineRunner.h"
#include "common/ui/RaycastedObjectsModel.h"
#include "core/assets/AssetBundlesRepository.h"
#include "core/assets/AssetsManager.h"
#include "core/assets/BilliardsAssetManager.h"
#include "core/assets/IAssetsRepository.h"
#include "core/assets/RequiredBundlesService.h"
#include "core/assets/ResourcesRepository.h"
#include "core/models/AchievementsConfigModel.h"
#include "core/models/AndroidBackButtonStateModel.h"
#include "core/models/AppTutorialModel.h"
#include "core/models/AvatarCacheModel.h"
#include "core/models/BlockInputModel.h"
#include "core/models/BonusConfigModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/CupModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/GamesInfoModel.h"
#include "core/models/GamestateConnectionModel.h"
#include "core/models/LogicConnectionStatusModel.h"
#include "core/models/LoginModel.h"
#include "core/models/OnlyOnePressedButtonModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/ScratchModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/models/ShowedSpecialOffersModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/models/UsersListModel.h"
#include "core/root/RootContextView.h"
#include "core/root/RootStartCommand.h"
#include "core/shop/ShopModel.h"
#include "core/signals/AppFlowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/audio/SoundPool.h"
#include "engine/device/IDevice.h"
#include "engine/http/IHttpClient.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/IPreferences.h"
#include "inject/InjectionError.h"
#include "inject/SignalCommandBinder.h"
#include "net/vosk/GamestateService.h"

namespace baize::core {

using inject::Scope;

namespace {

// Binds each listed type to itself as one shared instance; the fold makes the calls from left to
// right.
template <class... T>
void BindSharedSingles(inject::Injector& injector) {
    (injector.BindSingleton<T>(Scope::CrossContext), ...);
}

}  // namespace

// Start is called here and not left to the base constructor, because virtual calls made there
// would not reach this class's overrides. By now view_ is set, which InjectContext needs for the
// engine, the platform and the extensions. A context that is not the first throws before it binds
// anything.
RootContext::RootContext(RootContextView& view) : inject::Context(&view), view_(view) {
    if (!IsRoot()) {
        throw inject::InjectionError("the root context must be the first context");
    }
    Start();
}

// The base installs its default command binder first, which is then unbound and replaced; the
// other way round there would be no default to remove yet. Local scope keeps the signal-based
// binder to this context, and MapCommands maps onto it later.
void RootContext::AddCoreComponents() {
    inject::Context::AddCoreComponents();
    auto& injector = GetInjector();
    injector.Unbind<inject::ICommandBinder>();
    injector.BindSingleton<inject::ICommandBinder, inject::SignalCommandBinder>(Scope::Local);
}

// The signal can be fetched only after the base call, which has the bindings made. Dispatching it
// runs RootStartCommand before the constructor returns.
void RootContext::Start() {
    inject::Context::Start();
    GetInjector().Get<RootStartSignal>()->Dispatch();
}

// Commands come last because they are tied to signals and receive models and services, which must
// be bound by the time a signal fires.
void RootContext::MapBindings() {
    MapInjections();
    BindRootSignals();
    MapCommands();
}

void RootContext::MapInjections() {
    InjectContext();
    InjectModels();
    InjectServices();
    InjectVosk();
}

void RootContext::InjectContext() {
    auto& injector = GetInjector();
    injector.BindValue<RootContext>(*this, Scope::CrossContext);
    // The platform, shared as the engine's own services would be.
    engine::Engine& engine = view_.GetEngine();
    injector.BindValue<engine::Engine>(engine, Scope::CrossContext);
    injector.BindValue<engine::RoutineScheduler>(engine.Routines(), Scope::CrossContext);
    injector.BindValue<engine::TweenManager>(engine.Tweens(), Scope::CrossContext);
    injector.BindValue<engine::TemplateRegistry>(engine.Templates(), Scope::CrossContext);
    const RootPlatform& platform = view_.Platform();
    // A service the caller left null gets no binding at all, so code that can run without it
    // should use TryGet. With a default RootPlatform, just the context, the engine and the
    // engine's own parts are bound in this step.
    if (platform.device) {
        injector.BindValue<engine::IDevice>(*platform.device, Scope::CrossContext);
    }
    if (platform.preferences) {
        injector.BindValue<engine::IPreferences>(*platform.preferences, Scope::CrossContext);
    }
    if (platform.http) {
        injector.BindValue<engine::IHttpClient>(*platform.http, Scope::CrossContext);
    }
    if (platform.sounds) {
        injector.BindValue<engine::SoundPool>(*platform.sounds, Scope::CrossContext);
    }
    view_.Extensions().Run(RootBindingStep::Context, *this);
}

void RootContext::InjectModels() {
    BindSharedSingles<common::RaycastedObjectsModel, AppStateModel, LoginModel, GamesInfoModel,
                      OnlyOnePressedButtonModel, PlayerGamestateModel, AvatarCacheModel,
                      common::ApplicationModel, PlayerFriendsModel, CupModel,
                      AchievementsConfigModel>(GetInjector());
    if (engine::IDevice* device = view_.Platform().device) {
        // Read from the device at each question, so a resized window is seen at once.
        GetInjector().BindValue<common::ScreenDataModel>(
            std::make_shared<common::ScreenDataModel>([device] {
                // The lambda keeps the raw device pointer, so the caller's device must outlive
                // this model. A 1280 by 720 window at 96 dpi is reported as {1280, 720, 96}, and
                // the next question after a resize gives the new size.
                const auto screen = device->Screen();
                return common::ScreenInfo{screen.width, screen.height, device->Dpi()};
            }),
            Scope::CrossContext);
    }
    BindSharedSingles<BonusConfigModel, ServerTimeModel, PendingAchievementsModel, BlockInputModel,
                      ShopModel, AppTutorialModel, AndroidBackButtonStateModel,
                      ShowedSpecialOffersModel, DailyBonusModel, FeaturesAvailabilityModel>(
        GetInjector());
    view_.Extensions().Run(RootBindingStep::Models, *this);
    // Runs after the extensions, so a binding that one of them made for a session model is
    // replaced by the plain singleton.
    ResetSessionModelsBindings();
}

// The first call finds nothing bound and only binds; a later call drops each binding first, so the
// next lookup builds an empty session's object. Code that outlives a session must look these six
// up again, as NetUpdater does with LogicConnectionStatusModel before it writes.
void RootContext::ResetSessionModelsBindings() {
    ResetBinding<TableConnectionModel>();
    ResetBinding<UsersListModel>();
    ResetBinding<ConfigModel>();
    ResetBinding<GamestateConnectionModel>();
    ResetBinding<LogicConnectionStatusModel>();
    ResetBinding<ScratchModel>();
}

void RootContext::InjectServices() {
    auto& injector = GetInjector();
    injector.BindSingleton<BilliardsAssetManager>(Scope::CrossContext);
    injector.BindSingleton<common::IRoutineRunner, common::RoutineRunner>(Scope::CrossContext);
    injector.BindSingleton<AssetBundlesRepository>(Scope::CrossContext);
    injector.BindSingleton<ResourcesRepository>(Scope::CrossContext);
    injector.BindSingleton<RequiredBundlesService>(Scope::CrossContext);
    // The one shared binding that is not single: every holder gets its own facade.
    injector.BindNew<IAssetsRepository, AssetsManager>(Scope::CrossContext);
    view_.Extensions().Run(RootBindingStep::Services, *this);
}

// NetUpdater polls through IMessageHandler while senders ask for GamestateService. With two
// separate singletons, the polled connection would not be the one that sends.
void RootContext::InjectVosk() {
    // One object behind both keys: the game-state connection and the sender of its messages.
    GetInjector()
        .BindSingleton<inject::Keys<net::IMessageHandler, net::GamestateService>,
                       net::GamestateService>(Scope::CrossContext);
    view_.Extensions().Run(RootBindingStep::Vosk, *this);
}

void RootContext::BindRootSignals() {
    BindCatalogueSignals();
    view_.Extensions().Run(RootBindingStep::Signals, *this);
}

void RootContext::MapCommands() {
    auto& commands = GetCommandBinder();
    // Mapped before Start dispatches the signal, which happens a single time; a later mapping
    // would miss it.
    commands.Bind<RootStartSignal>().To<RootStartCommand>().Once();
    view_.Extensions().Run(RootBindingStep::Commands, *this);
    BindLogicCommands();
}

// The core maps no logic commands itself. The step gives extensions a place after all mappings of
// the Commands step.
void RootContext::BindLogicCommands() {
    view_.Extensions().Run(RootBindingStep::LogicCommands, *this);
}

}  // namespace baize::core
