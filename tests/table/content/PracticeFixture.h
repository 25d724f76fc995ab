/*
 * Replaces the scripted parts of the test root with real ones and adds the services that a
 * practice table looks up. The constructor prepares bindings, templates and pools; Open then takes
 * the app through its states and stores the resulting view. Table, Get and Named all go through
 * that view, so they may be called only after Open has succeeded. Frames are run by the caller
 * through the driver.
 */
#pragma once

// A practice table opened as the lobby opens it, on the real physics library and the real table
// templates, with the root's part that the table takes from the client.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/format/ScreenDataModel.h"
#include "common/pool/Pool.h"
#include "common/pool/PoolGlobal.h"
#include "common/ui/RaycastedObjectsModel.h"
#include "core/root/RootBindingExtensions.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "core/types/GameTypesHelper.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/physics2d/QueryWorld.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/world/Collider2D.h"
#include "table/TableRegistration.h"
#include "table/TableTestSupport.h"
#include "table/context/TableContextView.h"
#include "table/practice/SingleplayerTableScene.h"
#include "table/scene/TableSceneOpener.h"

namespace baize::table::support {

class PracticeFixture {
public:
    static constexpr const char* kBasePool = "Test/BasePool";

    // The size is captured by value, because the screen model keeps the function after the
    // constructor has returned.
    explicit PracticeFixture(int width = 1920, int height = 1080)
        : screen(std::make_shared<common::ScreenDataModel>([width, height] {
              return common::ScreenInfo{width, height, 160.0f};
          })) {
        // The query world is a global setting: the fixture built last decides it, and the
        // destructor of any fixture clears it.
        engine::Physics2D::SetWorld(world);
        auto& injector = root.Injector();
        injector.Unbind<IPhysicsLibrary>();  // the native library
        for (const char* layout :
             {"pool8_training", "blackball_training", "pool9_training", "snooker_training"}) {
            const std::string name = std::string("TableDescription/") + layout;
            // The layouts are stored under their asset names, without the .json ending that the
            // files carry.
            root.assets->texts[name] = ReadResource(name + ".json");
        }
        root.clips->AssetsManager = root.assets;
        injector.BindValue<core::AppStateModel>(appState, inject::Scope::CrossContext);
        injector.BindValue<common::ScreenDataModel>(screen, inject::Scope::CrossContext);
        injector.BindSingleton<core::CameraActivatorChangeValueSignal>(inject::Scope::CrossContext);
        // The client's root holds it; the table's pointer handlers read it.
        injector.BindSingleton<common::RaycastedObjectsModel>(inject::Scope::CrossContext);
        core::RootBindingExtensions unused;
        TableRegistration::Register(root.engine.Templates(), unused);
        injector.Unbind<TableModeConfigurators>();
        TableRegistration::BindModels(injector);

        auto& templates = root.engine.Templates();
        const auto& basePool = templates.Register(kBasePool, [](engine::SceneObject& object) {
            auto& holder = object.GetScene().CreateObject("Holder", &object);
            // The holder is inactive, so that objects parked under it take no part in the scene.
            holder.SetActive(false);
            object.AddComponent<common::Pool>().pooledObjectsHolder =
                engine::Ref<engine::SceneObject>(holder);
        });
        auto& services = root.engine.GetScene().CreateObject("Pools");
        pools = &services.AddComponent<common::PoolGlobal>();
        // The pools keep only a pointer to the template, which the engine's registry owns. It is
        // set before the pools are bound and can be asked for.
        pools->basePoolTemplate = &basePool;
        pools->InjectWith(injector);
        injector.BindValue<common::PoolGlobal>(*pools, inject::Scope::CrossContext);
    }

    // The scene goes first, while the world, the bindings and the pools that its objects may use
    // are still there. Only then is the global world cleared.
    ~PracticeFixture() {
        root.engine.GetScene().DestroyAll();
        engine::Physics2D::SetWorld(nullptr);
    }

    // A file that cannot be opened gives an empty string and no error, so a wrong source directory
    // shows up only later, as an empty layout.
    static std::string ReadResource(const std::string& name) {
        std::ifstream in(std::filesystem::path(BAIZE_SOURCE_DIR) / "resources" / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // LOGIN -> GAME_SELECT -> GAME_MODE_SELECT -> TRAINING for the game, then the practice
    // template opened with the lobby's steps.
    TableContextView* Open(core::RealGameTypes game) {
        using T = core::AppTransitions;
        // The game is chosen before the transitions and the opening.
        appState->SetCurrentGame(core::GameTypesHelper::ConvertToGameType(game));
        for (T t : {T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING}) {
            // The state machine is taken through each step in turn and not set to the training
            // state directly.
            appState->FSM().ChangeState(t);
        }
        root.connection->GameType = game;
        const auto* scene = root.engine.Templates().Find(SingleplayerTableScene::kTemplate);
        // Null if the practice template is not registered; callers check the result before they
        // use the table.
        view = scene ? TableSceneOpener::Open(*scene, root.Injector()) : nullptr;
        return view;
    }

    // Dereferences the view, so it needs a successful Open first.
    inject::Injector& Table() { return TableRoot::TableInjector(*view); }
    template <class T>
    std::shared_ptr<T> Get() {
        return Table().Get<T>();
    }
    engine::SceneObject* Named(const std::string& name) {
        // Returns a plain pointer to an object that the scene owns; it must not be used after the
        // table is gone.
        return Table().TryGet<engine::SceneObject>(name).get();
    }

    // Declared first and so destroyed last, after the root and its engine.
    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    TableRoot root;
    std::shared_ptr<core::AppStateModel> appState = std::make_shared<core::AppStateModel>();
    std::shared_ptr<common::ScreenDataModel> screen;
    common::PoolGlobal* pools = nullptr;
    TableContextView* view = nullptr;
    engine::HeadlessDriver driver{root.engine};
};

}  // namespace baize::table::support
