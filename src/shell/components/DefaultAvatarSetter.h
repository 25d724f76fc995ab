#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class BilliardsAssetManager;
}

namespace baize::shell {

// Puts the default avatar into the avatar image of its object once it has its dependencies.
// Pictures reach the renderer by sprite name: the default avatar is drawn as the renderer's
// avatar placeholder, cropped to the default picture's proportions when there is one.
class DefaultAvatarSetter
    : public engine::Cloneable<DefaultAvatarSetter, common::InjectedBehaviour> {
public:
    std::shared_ptr<core::BilliardsAssetManager> AssetManager;

    void Inject(inject::Injector& injector) override;
    void PostConstruct() override;
    bool RequiresContext() const override { return false; }
};

}  // namespace baize::shell
