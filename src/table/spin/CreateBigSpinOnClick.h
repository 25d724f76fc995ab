#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class ObjectTemplate;
}

namespace baize::table {

class InputEnabledModel;

// A tap on the small spin panel opens the big spin window over the table.
class CreateBigSpinOnClick
    : public engine::Cloneable<CreateBigSpinOnClick, common::InjectedBehaviour> {
public:
    static constexpr const char* kWindowTemplate = "Prefabs/Table/Shared/SpinAimWindow";

    CreateBigSpinOnClick() = default;
    CreateBigSpinOnClick(const CreateBigSpinOnClick& other)
        : Cloneable(other), windowTemplate(other.windowTemplate) {}

    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    engine::Ref<engine::SceneObject> MainCanvas;
    std::shared_ptr<inject::Injector> Injector;
    const engine::ObjectTemplate* windowTemplate = nullptr;

    void Inject(inject::Injector& injector) override;
    // The window, or null when input is off or there is no template.
    engine::SceneObject* createBigSpin();
};

}  // namespace baize::table
