#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Canvas.h"

namespace baize::shell {

class WindowAnimationModel;

// Lets touches through its canvas group while any window animation runs, and blocks them
// otherwise.
class InputWindowController
    : public engine::Cloneable<InputWindowController, common::InjectedBehaviour> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::shared_ptr<shell::WindowAnimationModel> WindowAnimationModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(canvasGroup); }

protected:
    void OnStart() override;

private:
    void Apply();
};

}  // namespace baize::shell
