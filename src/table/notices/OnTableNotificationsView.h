#pragma once

#include <memory>
#include <vector>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class SceneObject;
class TweenManager;
}  // namespace baize::engine

namespace baize::table {

// The notice panel: slides in from the left with a content, out to the right when the content
// is done (or back to the left when another prompt takes its place at once).
class OnTableNotificationsView
    : public engine::Cloneable<OnTableNotificationsView, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kContentY = -121.0f;

    OnTableNotificationsView() = default;
    OnTableNotificationsView(const OnTableNotificationsView& other)
        : Cloneable(other), windowArea(other.windowArea) {}

    engine::Ref<engine::SceneObject> windowArea;
    engine::Ref<engine::SceneObject> currentWindowContent;
    float Width = 0.0f;
    std::shared_ptr<engine::TweenManager> Tweens;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override {}
    void OnReturnToPool() override;

    bool IsVisible() const;
    // Shows the content for seconds, then hides it.
    void Show(engine::SceneObject& content, float seconds);
    // Shows the content until it is hidden.
    void Show(engine::SceneObject& content);
    // Slides the content out: back to the left when forced, else on to the right.
    void Hide(bool force);

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Present(engine::SceneObject& content, float seconds, bool timed);
    void ForceShow(engine::SceneObject& content);
    void KillPanelTweens();
    void Destroy(engine::Ref<engine::SceneObject>& content);
    float PanelX() const;

    engine::Ref<engine::SceneObject> hidingContent_;
};

}  // namespace baize::table
