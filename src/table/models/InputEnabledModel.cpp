#include "table/models/InputEnabledModel.h"

#include "inject/Injector.h"

namespace baize::table {

void InputEnabledModel::Inject(inject::Injector& /*injector*/) {}

void InputEnabledModel::SetIsEnabled(bool value) {
    if (value == isEnabled) {
        return;
    }
    isEnabled = value;
    if (value) {
        InputEnabled.Invoke(*this);
    } else {
        InputDisabled.Invoke(*this);
    }
}

bool InputEnabledModel::OverlayWindowOpened() const {
    return IsOverlayWindowOpened.Value();
}

}  // namespace baize::table
