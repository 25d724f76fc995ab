/*
 * Creates the object that hosts the automatic login and the connectivity check, as a child of the
 * root object. It does so only when the template registry has no lobby scene and the root can be
 * found; otherwise the scene is left as it was.
 */
#include "session/loginscreen/AddLoginControllersCommand.h"

#include "core/root/ClientBootstrap.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "inject/Injector.h"
#include "session/loginscreen/AutoLoginController.h"
#include "session/loginscreen/CheckInternetConnectionStatusController.h"

namespace baize::session {

void AddLoginControllersCommand::Inject(inject::Injector& injector) {
    Engine = injector.Get<engine::Engine>();
}

void AddLoginControllersCommand::Execute() {
    // A registered lobby scene carries the controllers itself.
    if (Engine->Templates().Contains(kLobbyScene)) {
        return;
    }
    // The root is looked up by name, so it must already be in the scene when this command
    // executes.
    engine::Scene& scene = Engine->GetScene();
    engine::SceneObject* root = scene.Find(core::ClientBootstrap::kRootObjectName);
    if (!root) {
        engine::Log::Error("No root object: the login controllers are not made");
        return;
    }
    engine::SceneObject& controllers = scene.CreateObject(kObjectName, root);
    controllers.AddComponent<AutoLoginController>();
    controllers.AddComponent<CheckInternetConnectionStatusController>();
}

}  // namespace baize::session
