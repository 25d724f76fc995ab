#pragma once

#include <memory>

#include "common/values/NotifiableValue.h"
#include "engine/event/Event.h"

namespace baize::inject {
class Injector;
}
namespace baize::shell {
class WindowManagerModel;
}

namespace baize::table {

// The table's input gate: aiming, strength meter, power-ups and ball selection check it.
class InputEnabledModel {
public:
    void Inject(inject::Injector& injector);

    // The root's window stack.
    std::shared_ptr<shell::WindowManagerModel> WindowManagerModel;
    engine::Event<InputEnabledModel&> InputEnabled;
    engine::Event<InputEnabledModel&> InputDisabled;
    // The cue rests next to the cue ball.
    common::NotifiableValue<bool> IsCueNextToBall{false};
    // Written by whoever opens or closes a window over the table that blocks its input (the spin
    // window, a lost table connection).
    common::NotifiableValue<bool> IsOverlayWindowOpened{false};

    bool IsEnabled() const { return isEnabled; }
    // A new value is stored, then InputEnabled or InputDisabled is raised; the same value does
    // nothing.
    void SetIsEnabled(bool value);

    // True while a window is stacked over the table or the own overlay flag is set. Writers set
    // the flag, never this answer: a window closing under a stacked one still clears it.
    bool OverlayWindowOpened() const;

private:
    bool isEnabled = false;
};

}  // namespace baize::table
