#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/context/AbstractContextConfigurator.h"
#include "inject/Context.h"

namespace baize::core {

// A child context assembled from configurators (the table scene's: chosen by game type and
// mode). Construction maps the core components, runs each configurator's MapBindings in order,
// injects the view, launches, and finally hands the context to its start strategy.
// An exception from a configurator leaves the constructor; the configurators after it do not run.
class ConfigurableMVCSContext final : public inject::Context {
public:
    using Strategy = std::function<void(ConfigurableMVCSContext&)>;
    using Configurators = std::vector<std::shared_ptr<AbstractContextConfigurator>>;

    ConfigurableMVCSContext(inject::ContextView* view, Strategy startStrategy,
                            Configurators configurators);
    ConfigurableMVCSContext(
        inject::ContextView* view, Strategy startStrategy,
        std::span<const std::shared_ptr<AbstractContextConfigurator>> configurators);

    void Start() override;

protected:
    void AddCoreComponents() override;
    void MapBindings() override;

private:
    Strategy StartStrategy;
    Configurators configurators;
};

}  // namespace baize::core
