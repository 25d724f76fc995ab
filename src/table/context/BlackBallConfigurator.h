#pragma once

#include "core/context/AbstractContextConfigurator.h"

namespace baize::table {

// UK 8-ball's first-contact rule (the 8-ball one).
class BlackBallConfigurator : public core::AbstractContextConfigurator {
public:
    void MapBindings(core::ConfigurableMVCSContext& context) override;
};

}  // namespace baize::table
