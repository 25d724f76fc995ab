#pragma once

#include "common/values/NotifiableValue.h"

namespace baize::table {

// The pocket call.
class PocketDeclarationModel {
public:
    // The local player must call a pocket now.
    common::NotifiableValue<bool> SelectHole{false};
    // -1 for none.
    common::NotifiableValue<int> SelectedHoleID{-1};
};

}  // namespace baize::table
