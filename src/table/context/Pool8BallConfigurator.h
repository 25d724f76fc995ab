/*
 * Declares the configurator that the context view puts in its list for Billiard8 tables.
 */
#pragma once

#include "core/context/AbstractContextConfigurator.h"

namespace baize::table {

// 8-ball's first-contact rule.
class Pool8BallConfigurator : public core::AbstractContextConfigurator {
public:
    void MapBindings(core::ConfigurableMVCSContext& context) override;
};

}  // namespace baize::table
