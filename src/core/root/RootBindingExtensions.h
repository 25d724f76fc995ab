#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace baize::inject {
class Injector;
}

namespace baize::core {

class RootContext;

// The root context's binding steps, in the order they run.
enum class RootBindingStep { Context, Models, Services, Vosk, Signals, Commands, LogicCommands };

// Bindings that folders building on the core add to the root context: each runs at the end of
// its step, in the order added, so a later feature binds at the position its step gives.
// Start steps run first in the root start, before the loading screen exists (the vocabulary's
// initialisation for the device locale, for one).
class RootBindingExtensions {
public:
    using Binder = std::function<void(RootContext&)>;
    using StartStep = std::function<void(inject::Injector&)>;

    void Add(RootBindingStep step, Binder binder) {
        binders_.emplace_back(step, std::move(binder));
    }
    void Run(RootBindingStep step, RootContext& context) const {
        for (const auto& [s, binder] : binders_) {
            if (s == step) {
                binder(context);
            }
        }
    }

    void AddStartStep(StartStep step) { startSteps_.push_back(std::move(step)); }
    void RunStartSteps(inject::Injector& injector) const {
        for (const auto& step : startSteps_) {
            step(injector);
        }
    }

private:
    std::vector<std::pair<RootBindingStep, Binder>> binders_;
    std::vector<StartStep> startSteps_;
};

}  // namespace baize::core
