#pragma once

#include <cstdint>
#include <string>

namespace baize::common {

// Display forms of numbers. The culture is fixed (group separator ",", decimal point ".") so the
// client never depends on the C locale of the machine it runs on.
class NumberFormat {
public:
    // Plain integer text, no separators: -1500 -> "-1500".
    static std::string Integer(std::int64_t value);

    // Thousands separators and no decimals: 1500000 -> "1,500,000".
    static std::string Grouped(std::int64_t value);

    // Below 1000 the plain integer; up to 999,999 thousands ("1.5 K"); from a million millions
    // ("123.5 M"). The quotient is taken in single precision, cut to 7 significant digits and then
    // rounded half-up to one decimal, so 1050 gives "1.1 K".
    static std::string Shorthand(std::int64_t value);

    // A single-precision value rounded like the "0.0" format: 7 significant digits first, then one
    // decimal, halves away from zero.
    static std::string OneDecimal(float value);
};

}  // namespace baize::common
