/*
 * Combines a stored aim assist switch with the table config, which can force the answer to off.
 */
#include "table/models/AimAssistModel.h"

#include "inject/Injector.h"
#include "table/models/TableModel.h"

namespace baize::table {

void AimAssistModel::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
}

bool AimAssistModel::AimAssistIsOn() const {
    if (TableModel) {
        const auto& config = TableModel->TableConfig.Value();
        // The stored switch is left untouched, so it counts again under a config that shows the
        // ruler.
        if (config && !config->ShowRuler) {
            return false;
        }
    }
    return aimAssistIsOn;
}

void AimAssistModel::SetAimAssistIsOn(bool value) {
    aimAssistIsOn = value;
    AimAssistChanged.Invoke();
}

}  // namespace baize::table
