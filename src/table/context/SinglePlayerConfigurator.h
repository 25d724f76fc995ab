#pragma once

#include "core/context/AbstractContextConfigurator.h"

namespace baize::table {

// The practice table: any ball in play may be taken in hand, and no first contact is wrong.
class SinglePlayerConfigurator : public core::AbstractContextConfigurator {
public:
    void MapBindings(core::ConfigurableMVCSContext& context) override;
};

}  // namespace baize::table
