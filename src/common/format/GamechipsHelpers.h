#pragma once

#include <cstdint>
#include <string>

namespace baize::common {

// Gamechip amounts are kept in server units; the player sees them multiplied by ten, except in the
// web-portal build, whose inventory already holds display units. The caller passes that flag
// because the portal model lives above this library.
class GamechipsHelpers {
public:
    static std::int64_t RealGamechipsValue(std::int64_t value, bool isZentrig);
    static std::string RealGamechips(std::int64_t value, bool isZentrig);
    static std::string RealGamechipsWithFormat(std::int64_t value, bool isZentrig);
    static std::string RealGamechipsShorthand(std::int64_t value, bool isZentrig);
    static std::string NumberWithFormat(std::int64_t value);
    static std::string Shorthand(std::int64_t value);
};

}  // namespace baize::common
