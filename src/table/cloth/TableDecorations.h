#pragma once

#include <memory>
#include <string>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class AppStateModel;
class IAssetsRepository;
class PlayerGamestateModel;
}  // namespace baize::core
namespace baize::engine {
class SpriteRenderer;
}

namespace baize::table {

// The player's active table decoration, applied when the table piece is taken from its pool;
// later changes show on the next table. Each works on its object's own sprite renderer.

// The cloth's colour.
class ClothColorController
    : public engine::Cloneable<ClothColorController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    engine::Ref<engine::SpriteRenderer> View;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override {}
};

// The frame's sprite, "DynamicTextures/Frames/" + Suffix + the frame id.
class LoadFrameController
    : public engine::Cloneable<LoadFrameController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr const char* kFrames = "DynamicTextures/Frames/";

    std::string Suffix;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::IAssetsRepository> Assets;
    engine::Ref<engine::SpriteRenderer> View;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override { Apply(); }
    void OnReturnToPool() override {}

    // The sprite for the active frame: none for an id that may not name an asset.
    static std::string FramePath(const std::string& suffix, const std::string& frameId);

protected:
    void OnCreate() override;

private:
    void Apply();
};

// The print on the cloth, "DynamicTextures/Prints/" + the print id; the default print has a
// snooker version.
class PrintController : public engine::Cloneable<PrintController, common::InjectedBehaviour>,
                        public common::IPoolableBehaviour {
public:
    static constexpr const char* kPrints = "DynamicTextures/Prints/";
    static constexpr const char* kDefaultPrint = "PRINT_0";
    static constexpr const char* kSnookerPrefix = "QDX_";

    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::AppStateModel> AppstateModel;
    std::shared_ptr<core::IAssetsRepository> Assets;
    engine::Ref<engine::SpriteRenderer> View;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override {}

    // The sprite for a print id in a game: none for an id that may not name an asset.
    static std::string PrintPath(const std::string& printId, bool snooker);
};

// Marks a cushion's collider for the aiming aids and the spin window.
class BandController : public engine::Cloneable<BandController> {};

}  // namespace baize::table
