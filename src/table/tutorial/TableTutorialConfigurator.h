#pragma once

#include "core/context/AbstractContextConfigurator.h"

namespace baize::table {

// The tutorial table (snooker, after the snooker configurator): the tutorial's ball dressing, no
// ball in hand, only the lesson's ball valid, the tutorial's model and signals and its commands.
class TableTutorialConfigurator : public core::AbstractContextConfigurator {
public:
    void MapBindings(core::ConfigurableMVCSContext& context) override;
};

}  // namespace baize::table
