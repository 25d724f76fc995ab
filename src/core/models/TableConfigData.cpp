/*
 * Hands stake formatting to the shared number formatter, which the header therefore need not
 * include.
 */
#include "core/models/TableConfigData.h"

#include "common/format/NumberFormat.h"

namespace baize::core {

std::string TableConfigData::FormatValue(std::int64_t value) {
    return common::NumberFormat::Grouped(value);
}

}  // namespace baize::core
