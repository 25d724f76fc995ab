#pragma once

#include "core/context/AbstractContextConfigurator.h"

namespace baize::table {

// The online table: ball in hand as the server grants it, the table's server link, the two
// players' models and the match signals, and the commands of the turn, verdict and shot relay.
class MultiplayerConfigurator : public core::AbstractContextConfigurator {
public:
    void MapBindings(core::ConfigurableMVCSContext& context) override;

private:
    static void BindServices(inject::Injector& injector);
    static void BindModels(inject::Injector& injector);
    static void BindSignals(inject::Injector& injector);
    void BindCommands(core::ConfigurableMVCSContext& context) const;
};

}  // namespace baize::table
