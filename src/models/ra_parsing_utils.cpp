/*
 * Reads whole numbers and switches from loosely typed values, dealing with booleans and real
 * numbers here and leaving other values to the readers of row.h.
 */
#include "models/ra_parsing_utils.h"

#include "models/row.h"

#include <climits>

namespace lb::RAParsingUtils {

int toInt(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toInt();
    // The real 2.7 gives 2, while the text "2.7" is no whole number and gives 0 below.
    if (value.typeId() == QMetaType::Double)
        return static_cast<int>(std::clamp<double>(value.toDouble(), INT_MIN, INT_MAX));
    return intOf(value).value_or(0);
}

bool toBool(const QVariant& value) {
    // Texts are kept out, so the number 5 is on but the text "5" is off.
    const bool isNumber = value.typeId() != QMetaType::QString && integerOf(value).has_value();
    return isNumber ? integerOf(value) != 0 : flagOf(value);
}

} // namespace lb::RAParsingUtils
