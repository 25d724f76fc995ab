#pragma once

#include <memory>

#include "common/values/NotifiableValue.h"
#include "engine/event/Event.h"

namespace baize::inject {
class Injector;
}

namespace baize::table {

// The table's input gate: aiming, strength meter, power-ups and ball selection check it.
class InputEnabledModel {
public:
    void Inject(inject::Injector& injector);

    engine::Event<InputEnabledModel&> InputEnabled;
    engine::Event<InputEnabledModel&> InputDisabled;
    // The cue rests next to the cue ball.
    common::NotifiableValue<bool> IsCueNextToBall{false};
    // Set by whoever opens a window over the table that blocks its input.
    common::NotifiableValue<bool> IsOverlayWindowOpened{false};

    bool IsEnabled() const { return isEnabled; }
    // A new value is stored, then InputEnabled or InputDisabled is raised; the same value does
    // nothing.
    void SetIsEnabled(bool value);

    // True while a window is stacked over the table or the own overlay flag is set.
    bool OverlayWindowOpened() const;

private:
    bool isEnabled = false;
};

}  // namespace baize::table
