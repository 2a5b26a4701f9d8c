#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace lb {

/// Six hexadecimal digits as an opaque colour, any other number of them as AARRGGBB. "#" is ignored.
[[nodiscard]] std::optional<QColor> parseHexColor(QString text);

} // namespace lb
