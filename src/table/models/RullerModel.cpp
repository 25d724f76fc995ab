/*
 * Reads the injected input model's flag afresh on each call and keeps no copy; before Inject the
 * answer is false.
 */
#include "table/models/RullerModel.h"

#include "inject/Injector.h"
#include "table/models/InputEnabledModel.h"

namespace baize::table {

void RullerModel::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
}

bool RullerModel::IsEnabled() const {
    return InputEnabledModel && InputEnabledModel->IsCueNextToBall.Value();
}

}  // namespace baize::table
