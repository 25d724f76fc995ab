#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "inject/ContextView.h"

namespace baize::lobby {

// The component at the root of the lobby scene: creates the lobby context when it starts (so
// the tree is complete) and ends it with the scene.
class LobbyContextView : public engine::Component, public inject::ContextView {
public:
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace baize::lobby
