#pragma once

#include <memory>

#include "table/strength/SlidingPanel.h"

namespace baize::table {

class StrengthMetterModel;

// Slides the meter in from the left edge while it is visible and out again when it is not.
class StrenghtMetterAnimationController
    : public engine::Cloneable<StrenghtMetterAnimationController, SlidingPanel> {
public:
    StrenghtMetterAnimationController() : Cloneable(1.0f) {}
    StrenghtMetterAnimationController(const StrenghtMetterAnimationController& other)
        : Cloneable(other) {}

    std::shared_ptr<table::StrengthMetterModel> StrengthMetterModel;

    void Inject(inject::Injector& injector) override;

    void StartAfterPool() override;
};

}  // namespace baize::table
