#pragma once

#include <QVariant>

/// The achievements service sends one and the same field as a number, a text or a boolean.
namespace lb::RAParsingUtils {

/// Real numbers are truncated and booleans count 1 and 0; anything unreadable is 0.
[[nodiscard]] int toInt(const QVariant& value);

/// On for true, a whole number other than 0, "1", and "true" in any letter case.
[[nodiscard]] bool toBool(const QVariant& value);

} // namespace lb::RAParsingUtils
