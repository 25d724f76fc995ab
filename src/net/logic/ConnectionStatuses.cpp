/*
 * Turns status values into text for the log and folds the detailed statuses into the simpler set.
 * The ToString overloads accept values outside their enumerations, whereas Simplyfy rejects them
 * with an exception.
 */
#include "net/logic/ConnectionStatuses.h"

#include <stdexcept>

namespace baize::net {

std::string ToString(ConnectionStatuses status) {
    switch (status) {
    case ConnectionStatuses::CONNECTION_STATUS_NONE:
        return "CONNECTION_STATUS_NONE";
    case ConnectionStatuses::CONNECTION_STATUS_CONNECTING:
        return "CONNECTION_STATUS_CONNECTING";
    case ConnectionStatuses::CONNECTION_STATUS_READY:
        return "CONNECTION_STATUS_READY";
    case ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED_BAD_CREDENTIALS:
        return "CONNECTION_STATUS_DISCONNECTED_BAD_CREDENTIALS";
    case ConnectionStatuses::CONNECTION_STATUS_DISCONNECTED:
        return "CONNECTION_STATUS_DISCONNECTED";
    case ConnectionStatuses::CONNECTION_STATUS_CONNECTING_TRANSFER:
        return "CONNECTION_STATUS_CONNECTING_TRANSFER";
    case ConnectionStatuses::CONNECTION_STATUS_RECONNECTING:
        return "CONNECTION_STATUS_RECONNECTING";
    }
    // Reached for a value without an enumerator, which is printed as its number, so 9 becomes "9".
    // Without a default case, compilers can warn when a new enumerator is not handled above.
    return std::to_string(static_cast<int>(status));
}

std::string ToString(SimpleConnectionStatuses status) {
    switch (status) {
    case SimpleConnectionStatuses::CONNECTION_STATUS_NONE:
        return "CONNECTION_STATUS_NONE";
    case SimpleConnectionStatuses::CONNECTION_STATUS_CONNECTING:
        return "CONNECTION_STATUS_CONNECTING";
    case SimpleConnectionStatuses::CONNECTION_STATUS_READY:
        return "CONNECTION_STATUS_READY";
    case SimpleConnectionStatuses::CONNECTION_STATUS_DISCONNECTED:
        return "CONNECTION_STATUS_DISCONNECTED";
    case SimpleConnectionStatuses::CONNECTION_STATUS_RECONNECTING:
        return "CONNECTION_STATUS_RECONNECTING";
    }
    return std::to_string(static_cast<int>(status));
}

// The two enumerations number their members differently, so a plain cast would be wrong: 4 is
// DISCONNECTED in the detailed set but RECONNECTING in the simple one. Both kinds of
// disconnection, 3 and 4, become 3; a transfer, 5, becomes CONNECTING; and 6 becomes 4. A status
// added to the detailed enumeration needs a case here, or it throws.
SimpleConnectionStatuses ConnectionStatusesHelper::Simplyfy(ConnectionStatuses connectionStatus) {
    using S = SimpleConnectionStatuses;
    switch (static_cast<int>(connectionStatus)) {
    case 0:
        return S::CONNECTION_STATUS_NONE;
    case 1:
        return S::CONNECTION_STATUS_CONNECTING;
    case 2:
        return S::CONNECTION_STATUS_READY;
    case 3:
    case 4:
        return S::CONNECTION_STATUS_DISCONNECTED;
    case 5:
        return S::CONNECTION_STATUS_CONNECTING;
    case 6:
        return S::CONNECTION_STATUS_RECONNECTING;
    default:
        throw std::out_of_range("connectionStatus");
    }
}

}  // namespace baize::net
