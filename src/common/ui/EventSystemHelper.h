#pragma once

#include <memory>

#include "common/ui/RaycastedObjectsModel.h"
#include "engine/scene/Component.h"

namespace baize::inject {
class Injector;
}

namespace baize::common {

// Each frame: every interface element under the pointer, stored in the model.
class EventSystemHelper : public engine::Cloneable<EventSystemHelper> {
public:
    void Inject(inject::Injector& injector);
    void SetModel(std::shared_ptr<RaycastedObjectsModel> model) { model_ = std::move(model); }
    RaycastedObjectsModel* Model() const { return model_.get(); }

protected:
    void Update() override;

private:
    std::shared_ptr<RaycastedObjectsModel> model_;
};

}  // namespace baize::common
