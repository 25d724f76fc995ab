#pragma once

#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {
class Toggle;
}

namespace baize::shell {

// The settings window's two tabs: the selected tab's toggle cannot be pressed again, its page
// fades in after the other has faded out.
class SettingsTabSwitcher : public engine::Cloneable<SettingsTabSwitcher> {
public:
    static constexpr float kFadeTime = 0.2f;

    // Pages, each with a canvas group, and their toggles.
    engine::Ref<engine::SceneObject> mainContent;
    engine::Ref<engine::SceneObject> socialContent;
    engine::Ref<engine::Toggle> mainToggle;
    engine::Ref<engine::Toggle> socialToggle;

    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnToggleChanged(engine::Toggle* toggle, engine::SceneObject* page, bool on);

    engine::NotCloned<engine::ConnectionSet> connections_;
};

}  // namespace baize::shell
