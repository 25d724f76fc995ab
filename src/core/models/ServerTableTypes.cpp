/*
 * Gives table types their text names.
 */
#include "core/models/ServerTableTypes.h"

namespace baize::core {

std::string EnumName(ServerTableTypes type) {
    switch (type) {
    case ServerTableTypes::None:
        return "None";
    case ServerTableTypes::OneOnOne:
        return "OneOnOne";
    case ServerTableTypes::Tournament:
        return "Tournament";
    case ServerTableTypes::Challenge:
        return "Challenge";
    }
    // Reached by a number cast to the enum without a member of its own: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace baize::core
