/*
 * Builds number texts from their digits, so no locale setting can change the separators. Shorthand
 * picks the unit and scales the value, then OneDecimal prints the quotient in scientific form,
 * lays its digits out as a fixed decimal and rounds on the text. The functions share no state.
 */
#include "common/format/NumberFormat.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace baize::common {

std::string NumberFormat::Integer(std::int64_t value) {
    return std::to_string(value);
}

std::string NumberFormat::Grouped(std::int64_t value) {
    std::string digits = std::to_string(value);
    // The sign is set aside so that only digits are counted; otherwise -123456 would come out as
    // "-,123,456".
    std::string sign;
    if (!digits.empty() && digits.front() == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1500000 gets one at i = 1
        // (six left) and at i = 4 (three left). Skipping i = 0 avoids a leading comma for 123456.
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return sign + out;
}

std::string NumberFormat::OneDecimal(float value) {
    // "%.6e" gives the 7 significant digits and the exponent of the float's exact value.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    std::string text(buffer);
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.erase(0, 1);
    }
    const std::size_t e = text.find('e');
    // atoi takes the sign and leading zeros: "e+03" gives 3, "e-02" gives -2.
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i) {
        // Digits only: the decimal point printf writes follows the C locale.
        if (text[i] >= '0' && text[i] <= '9') {
            mantissa.push_back(text[i]);
        }
    }
    // mantissa = d0 d1 ... d6 with value d0.d1..d6 x 10^exponent; lay it out as a fixed decimal.
    std::string integerPart;
    std::string fraction;
    if (exponent >= 0) {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() < intDigits) {
            // Seven digits run out above exponent 6: 1.234567e+08 needs nine integer digits and
            // becomes 123456700.
            mantissa.append(intDigits - mantissa.size(), '0');
        }
        integerPart = mantissa.substr(0, intDigits);
        fraction = mantissa.substr(intDigits);
    } else {
        integerPart = "0";
        // Exponent -2 puts one zero ahead of the digits, so 1.234567e-02 has the fraction
        // "01234567".
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    // Guarantees the two fraction digits read below, even when the integer part has used up the
    // mantissa.
    fraction.append(2, '0');
    // Round to one decimal, half-up on the digit string.
    std::string kept = integerPart + fraction.substr(0, 1);
    if (fraction[1] >= '5') {
        // Carries through nines: 9.96 keeps "99", which turns to "00" and gains a leading 1,
        // giving "10.0".
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
        }
    }
    std::string whole = kept.substr(0, kept.size() - 1);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    std::string result = whole + "." + kept.back();
    // A value such as -0.04 rounds to "0.0" and drops its sign.
    if (negative && result != "0.0") {
        result.insert(result.begin(), '-');
    }
    return result;
}

std::string NumberFormat::Shorthand(std::int64_t value) {
    if (value < 1000) {
        return Integer(value);
    }
    if (value < 1000000) {
        return OneDecimal(static_cast<float>(value) / 1000.0f) + " K";
    }
    return OneDecimal(static_cast<float>(value) / 1000000.0f) + " M";
}

}  // namespace baize::common
