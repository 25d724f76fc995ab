#pragma once

#include "core/context/AbstractContextConfigurator.h"

namespace baize::table {

// 9-ball's first-contact rule, and the next-ball marker hidden while a shot runs.
class Pool9BallConfigurator : public core::AbstractContextConfigurator {
public:
    void MapBindings(core::ConfigurableMVCSContext& context) override;
};

}  // namespace baize::table
