#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "core/state/AppStates.h"
#include "engine/render/Color.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class AppStateModel;
class ChangeStateSignal;
}  // namespace baize::core
namespace baize::engine {
class Button;
class Graphic;
}  // namespace baize::engine

namespace baize::shell {

// The states in which a match or the practice table is on: settings entries that make no sense
// there are hidden or greyed out.
bool IsPlayMode(core::AppStates state);

// Hides its object while playing (a match, its results, the practice table); shows it in every
// other state.
class DisableInPlayMode : public engine::Cloneable<DisableInPlayMode, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ChangeStateSignal> ChangeStateSignal;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Apply(core::AppStates state);

    engine::NotCloned<engine::Connection> changed_;
};

// Greys out everything below it and makes its button unclickable while playing; the Enable
// colours and a clickable button in every other state.
class DisableInteractableInPlayMode
    : public engine::Cloneable<DisableInteractableInPlayMode, common::InjectedBehaviour> {
public:
    engine::Color Enable = engine::Color::White();
    engine::Color Disable = engine::Color::FromRgba8(128, 128, 128);

    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::ChangeStateSignal> ChangeStateSignal;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Apply(core::AppStates state);

    // Every image and text below it, found at start.
    std::vector<engine::Ref<engine::Graphic>> graphics_;
    engine::Ref<engine::Button> button_;
    engine::NotCloned<engine::Connection> changed_;
};

}  // namespace baize::shell
