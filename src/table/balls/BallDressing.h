#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/scene/Vector.h"
#include "table/balls/IPrepareBall.h"

namespace baize::core {
class AppStateModel;
class IAssetsRepository;
}  // namespace baize::core
namespace baize::inject {
class Injector;
}

namespace baize::table {

// What the game's ball dressings share: a ball's texture by resource path, and overlays by
// template path. An overlay whose template is not registered is skipped, with one warning per
// path.
class BallDressing : public IPrepareBall {
public:
    static constexpr const char* kBallTextures = "DynamicTextures/Balls/";
    static constexpr const char* kSnookerBallTextures = "DynamicTextures/Balls/snooker/";

    void Inject(inject::Injector& injector);

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::IAssetsRepository> Assets;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    // The texture of the first ball renderer in the object's tree; a resource that does not
    // exist leaves it untextured.
    void SetTexture(engine::SceneObject& ballObject, const std::string& resource) const;
    // The overlay parented to the ball (keeping its world placement), then placed at the local
    // position and, when given, scaled; its IBallOverlay components receive the ball. Null when
    // the template is not registered.
    engine::SceneObject* AddOverlay(engine::SceneObject& ballObject, const std::string& path,
                                    engine::Vector3 localPosition, std::optional<float> scale,
                                    const std::shared_ptr<BallModel>& ballModel);

protected:
    // The application is in the practice state.
    bool InPractice() const;

private:
    std::set<std::string> warned_;
};

// 8-ball: numbered textures and the select view on every ball but the 8 (not in practice).
class Prepare8Ball : public BallDressing {
public:
    static constexpr const char* kSelectView = "Prefabs/Table/Shared/EightBallSelectBallView";
    void PrepareBall(engine::SceneObject& ballObject,
                     const std::shared_ptr<BallModel>& ballModel) override;
};

// UK 8-ball: reds and yellows by group, the black its own.
class Prepare8UKBall : public BallDressing {
public:
    static constexpr int red[] = {1, 2, 3, 4, 5, 6, 7};
    void PrepareBall(engine::SceneObject& ballObject,
                     const std::shared_ptr<BallModel>& ballModel) override;
};

// 9-ball: numbered textures and the next-ball marker on every ball, practice included.
class Prepare9Ball : public BallDressing {
public:
    static constexpr const char* kHelpIcon = "Prefabs/Table/Multiplayer/9Ball/HelpIconNextBall";
    void PrepareBall(engine::SceneObject& ballObject,
                     const std::shared_ptr<BallModel>& ballModel) override;
};

// Every snooker variant: colours by id, one texture for the reds; outside practice the tangent
// line on every ball and the select view on the colours.
class PrepareSnookerBall : public BallDressing {
public:
    static constexpr const char* kTangentLine = "Prefabs/Table/Shared/Snooker/TangentLine";
    static constexpr const char* kSelectView = "Prefabs/Table/Shared/SelectBallView";
    static constexpr int kFirstRed = 7;
    void PrepareBall(engine::SceneObject& ballObject,
                     const std::shared_ptr<BallModel>& ballModel) override;
};

// Tables of the games without a dressing of their own (14.1, sinuca): the numbered textures.
class PrepareNumberedBall : public BallDressing {
public:
    void PrepareBall(engine::SceneObject& ballObject,
                     const std::shared_ptr<BallModel>& ballModel) override;
};

}  // namespace baize::table
