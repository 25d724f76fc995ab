/*
 * Instantiates the modal window template, attaches the copy to the root view's object and then
 * binds its instances. Inject must run first, because the callback dereferences the root context.
 */
#include "core/tasks/CreateModalWindowPreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/root/RootContext.h"
#include "core/root/RootContextView.h"
#include "engine/loop/Engine.h"
#include "inject/Injector.h"

namespace baize::core {

void CreateModalWindowPreloaderTask::Inject(inject::Injector& injector) {
    AbstractTemplatePreloaderTask::Inject(injector);
    Injector = injector.Get<inject::Injector>();
    rootContext = injector.Get<RootContext>();
}

engine::Routine CreateModalWindowPreloaderTask::TaskRoutine() {
    return CreateFromTemplate(kTemplate, [this](const engine::ObjectTemplate& asset) {
        auto& copy = Engine->GetScene().Instantiate(asset);
        // Parenting comes before binding, so the copy is already in its final place in the tree.
        copy.SetParent(&rootContext->RootView().Object(), true);
        common::SceneObjectHelper::BindInstances(copy);
    });
}

}  // namespace baize::core
