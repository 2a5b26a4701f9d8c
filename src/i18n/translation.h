#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace lb {

/// Placeholder names, without their braces, and what takes their place.
using Placeholders = std::initializer_list<std::pair<const char*, QString>>;

/// The text of a key in the current language, or the key followed by " not found".
/// Views use `qsTrId("key")`, which reads the same table.
[[nodiscard]] QString translate(const QString& key, Placeholders placeholders = {});

} // namespace lb
