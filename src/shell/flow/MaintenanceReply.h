#pragma once

#include <optional>

namespace baize::net {
class JSON;
}

namespace baize::shell {

// The wait the maintenance reply announces: "data"."end_time" minus "data"."current_time", both
// decimal texts of Unix seconds. Nothing when "data" or a field is missing, is not a text (a
// number too: read as 0 it would give a wait of decades) or is not a 64-bit whole number.
std::optional<float> MaintenanceCountdown(const net::JSON* reply);

}  // namespace baize::shell
