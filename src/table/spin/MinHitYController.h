#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::table {

class CueModel;
class InputEnabledModel;
class TableModel;

// A cushion or another ball close behind the cue ball forbids striking it low. Sits on the cue
// ball; works only while table input is on.
class MinHitYController : public engine::Cloneable<MinHitYController, common::InjectedBehaviour> {
public:
    static constexpr float kRayLength = 4.0f;
    static constexpr double kFree = -2.0;

    MinHitYController() = default;
    MinHitYController(const MinHitYController& other) : Cloneable(other) {}

    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<table::TableModel> TableModel;

    void Inject(inject::Injector& injector) override;

protected:
    void Update() override;
};

}  // namespace baize::table
