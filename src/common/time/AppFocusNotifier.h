#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "inject/Injector.h"

namespace baize::common {

// Turns the application's focus changes into the two signals (and nothing else). The signal
// types live with the application's signal catalogue, which builds on this folder:
//   using AppFocusNotifier = AppFocusNotifierOf<AppInFocusSignal, AppOutOfFocusSignal>;
template <class InFocusSignal, class OutOfFocusSignal>
class AppFocusNotifierOf
    : public engine::Cloneable<AppFocusNotifierOf<InFocusSignal, OutOfFocusSignal>,
                               InjectedBehaviour> {
public:
    std::shared_ptr<InFocusSignal> appInFocusSignal;
    std::shared_ptr<OutOfFocusSignal> appOutOfFocusSignal;

    void Inject(inject::Injector& injector) override {
        appInFocusSignal = injector.Get<InFocusSignal>();
        appOutOfFocusSignal = injector.Get<OutOfFocusSignal>();
    }

protected:
    void OnApplicationFocus(bool focused) override {
        if (focused && appInFocusSignal) {
            appInFocusSignal->Dispatch();
        } else if (!focused && appOutOfFocusSignal) {
            appOutOfFocusSignal->Dispatch();
        }
    }
};

}  // namespace baize::common
