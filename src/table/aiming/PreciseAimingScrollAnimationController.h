#pragma once

#include <memory>

#include "table/strength/SlidingPanel.h"

namespace baize::table {

class PreciseAimingModel;
class PreciseAimingScrollModel;

// Slides the fine-aim wheel in from the right edge (the meter's mirror) and out again.
class PreciseAimingScrollAnimationController
    : public engine::Cloneable<PreciseAimingScrollAnimationController, SlidingPanel> {
public:
    PreciseAimingScrollAnimationController() : Cloneable(-1.0f) {}
    PreciseAimingScrollAnimationController(const PreciseAimingScrollAnimationController& other)
        : Cloneable(other) {}

    std::shared_ptr<table::PreciseAimingScrollModel> PreciseAimingScrollModel;
    std::shared_ptr<table::PreciseAimingModel> PreciseAimingModel;

    void Inject(inject::Injector& injector) override;

    void StartAfterPool() override;
};

}  // namespace baize::table
