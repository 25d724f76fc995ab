/*
 * Colours a row of images from the model's step number, once at the start and again whenever that
 * number changes.
 */
#include "table/tutorial/TutorialStepIndicator.h"

#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "inject/Injector.h"
#include "table/tutorial/TableTutorialModel.h"

namespace baize::table {

void TutorialStepIndicator::Inject(inject::Injector& injector) {
    TableTutorialModel = injector.Get<ITableTutorialModel>();
}

void TutorialStepIndicator::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& step : steps) {
        map.Remap(step);
    }
}

void TutorialStepIndicator::OnStart() {
    // The change event is on the concrete model, not on the interface. With another implementation
    // the dots are coloured once here and then only when Refresh is called.
    if (auto* model = dynamic_cast<table::TableTutorialModel*>(TableTutorialModel.get())) {
        Connections() += model->Step.ValueChanged.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void TutorialStepIndicator::Refresh() {
    // Step 2 lights dots 0, 1 and 2; without a model, -1 lights none.
    const int running = TableTutorialModel ? TableTutorialModel->TutorialStep() : -1;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (auto* image = steps[i].Get()) {
            image->SetColor(static_cast<int>(i) <= running ? activeColor : inactiveColor);
        }
    }
}

void TutorialStepIndicator::OnEnd() {
    Connections().Clear();
}

}  // namespace baize::table
