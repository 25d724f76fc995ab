/*
 * Converts stored chip amounts to display units and leaves the text to NumberFormat. The three
 * RealGamechips text forms take their scaling from RealGamechipsValue, so it is decided in one
 * place, while NumberWithFormat and Shorthand format the amount exactly as given.
 */
#include "common/format/GamechipsHelpers.h"

#include "common/format/NumberFormat.h"

namespace baize::common {

std::int64_t GamechipsHelpers::RealGamechipsValue(std::int64_t value, bool isZentrig) {
    return isZentrig ? value : value * 10;
}

std::string GamechipsHelpers::RealGamechips(std::int64_t value, bool isZentrig) {
    return NumberFormat::Integer(RealGamechipsValue(value, isZentrig));
}

std::string GamechipsHelpers::RealGamechipsWithFormat(std::int64_t value, bool isZentrig) {
    return NumberFormat::Grouped(RealGamechipsValue(value, isZentrig));
}

// A stored 150 becomes 1500 and shows as "1.5 K"; with the flag set it stays "150".
std::string GamechipsHelpers::RealGamechipsShorthand(std::int64_t value, bool isZentrig) {
    return NumberFormat::Shorthand(RealGamechipsValue(value, isZentrig));
}

std::string GamechipsHelpers::NumberWithFormat(std::int64_t value) {
    return NumberFormat::Grouped(value);
}

std::string GamechipsHelpers::Shorthand(std::int64_t value) {
    return NumberFormat::Shorthand(value);
}

}  // namespace baize::common
