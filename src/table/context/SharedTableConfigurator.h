#pragma once

#include "core/context/AbstractContextConfigurator.h"

namespace baize::table {

// What every table shares: its models, its signal catalogue, the ball views, and the shot
// cycle's command chains.
class SharedTableConfigurator : public core::AbstractContextConfigurator {
public:
    void MapBindings(core::ConfigurableMVCSContext& context) override;

private:
    void BindTableSignals(core::ConfigurableMVCSContext& context) const;
};

}  // namespace baize::table
