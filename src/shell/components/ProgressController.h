#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class ConfigModel;
}
namespace baize::engine {
class Image;
}

namespace baize::shell {

// A 0..1 progress bar: the fill amount of its filled image.
class ProgressController : public engine::Cloneable<ProgressController, common::InjectedBehaviour> {
public:
    engine::Ref<engine::Image> ProgressBarImage;
    std::shared_ptr<core::ConfigModel> ConfigModel;  // received, not read

    void Inject(inject::Injector& injector) override;
    bool RequiresContext() const override { return false; }

    float Value() const;
    void SetValue(float value);

protected:
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace baize::shell
