#pragma once

#include <memory>

#include "engine/event/Event.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

class TableModel;

// The practice table's aim assist switch; a stake that hides the ruler keeps it off.
class AimAssistModel {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<table::TableModel> TableModel;
    engine::Event<> AimAssistChanged;

    bool AimAssistIsOn() const;
    // Stores the value and raises AimAssistChanged, also when it did not change.
    void SetAimAssistIsOn(bool value);

private:
    bool aimAssistIsOn = true;
};

}  // namespace baize::table
