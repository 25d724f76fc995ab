/*
 * Declares the controller that plays the reveal, with StartAnimation as its entry point. The
 * spawners and paths are references set from outside and remapped when the template is cloned,
 * while the private slots are filled at run time as the spawners create their objects. The getters
 * therefore return null until the matching view exists.
 */
#pragma once

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/TemplateSpawner.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "lobby/matchmaking/GamechipFlight.h"

namespace baize::engine {
class CanvasGroup;
}

namespace baize::lobby {

class AnimationGCController;
class MatchingPrizeLabel;
class PathAnimation;

// The reveal when an opponent is found: the prize view fades in, then gamechips fly from both
// avatars and the prize counts up.
class PlayersMatchingAnimationController
    : public engine::Cloneable<PlayersMatchingAnimationController, common::InjectedBehaviour> {
public:
    // In seconds; the chip flights and the prize count wait for this fade.
    static constexpr float kFadeTime = 0.3f;

    engine::Ref<common::TemplateSpawner> userAvatarView;
    engine::Ref<common::TemplateSpawner> opponetAvatarView;
    engine::Ref<common::TemplateSpawner> PrizeView;
    // Handed to the user's chip animation as its route; without it, that flight is skipped.
    engine::Ref<PathAnimation> UserPathAnimation;
    engine::Ref<PathAnimation> OpponentPathAnimation;

    bool RequiresContext() const override { return false; }
    void RemapReferences(const engine::ReferenceMap& map) override;

    void StartAnimation();

    AnimationGCController* UserAvatarController() const;
    AnimationGCController* OpponentAvatarController() const;
    MatchingPrizeLabel* PrizeLabel() const;
    engine::CanvasGroup* View() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnd() override;

private:
    // Left out of RemapReferences, because the Spawned subscriptions made in OnCreate fill these
    // three.
    engine::NotCloned<engine::Ref<engine::SceneObject>> user_;
    engine::NotCloned<engine::Ref<engine::SceneObject>> opponent_;
    engine::NotCloned<engine::Ref<engine::SceneObject>> prize_;
    engine::NotCloned<engine::ConnectionSet> spawned_;
};

}  // namespace baize::lobby
