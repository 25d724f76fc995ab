/*
 * Shows progress as a row of coloured images. OnStart ties Refresh to the model's step, and
 * Refresh recolours the whole row, so calling it again does no harm.
 */
#pragma once

#include <memory>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/render/Color.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
}

namespace baize::table {

class ITableTutorialModel;
class TableTutorialModel;

// The tutorial's step dots: lit up to the running step, dimmed after it.
class TutorialStepIndicator
    : public engine::Cloneable<TutorialStepIndicator, common::InjectedBehaviour> {
public:
    // Order matters: entry i stands for step index i.
    std::vector<engine::Ref<engine::Image>> steps;
    // Read in Refresh, so a new colour shows at the next one.
    engine::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color inactiveColor{0.7f, 0.7f, 0.7f, 1.0f};

    std::shared_ptr<ITableTutorialModel> TableTutorialModel;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    void Refresh();

protected:
    void OnStart() override;
    void OnEnd() override;
};

}  // namespace baize::table
