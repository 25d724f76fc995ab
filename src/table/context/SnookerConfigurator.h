#pragma once

#include "core/context/AbstractContextConfigurator.h"

namespace baize::table {

// The first-contact rule of every snooker variant.
class SnookerConfigurator : public core::AbstractContextConfigurator {
public:
    void MapBindings(core::ConfigurableMVCSContext& context) override;
};

}  // namespace baize::table
