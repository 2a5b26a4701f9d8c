#include "models/hex_color.h"

namespace lb {

std::optional<QColor> parseHexColor(QString text) {
    text.remove('#');
    bool parsed = false;
    const auto bits = static_cast<QRgb>(text.toULongLong(&parsed, 16));
    if (!parsed)
        return std::nullopt;
    return text.size() == 6 ? QColor::fromRgb(bits) : QColor::fromRgba(bits);
}

} // namespace lb
