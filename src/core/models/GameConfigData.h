#pragma once

#include <map>

#include "core/models/TableConfigData.h"

namespace baize::core {

// The stakes of one game family by stake id.
struct GameConfigData {
    std::map<int, TableConfigData> TableConfigs;
};

}  // namespace baize::core
