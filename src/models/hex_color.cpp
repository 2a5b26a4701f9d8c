#include "models/hex_color.h"

#include <algorithm>

namespace lb {
namespace {

bool isHexDigit(QChar character) {
    return (character >= u'0' && character <= u'9') || (character >= u'a' && character <= u'f') ||
           (character >= u'A' && character <= u'F');
}

} // namespace

std::optional<QColor> parseHexColor(QString text) {
    text.remove('#');
    // Digits only: Qt's parser would also take "0x" and read "0xFF0000" as a transparent red.
    const QStringView digits = QStringView(text).trimmed();
    if (!std::ranges::all_of(digits, isHexDigit))
        return std::nullopt;
    bool parsed = false;
    const auto bits = static_cast<QRgb>(text.toULongLong(&parsed, 16));
    if (!parsed)
        return std::nullopt;
    return text.size() == 6 ? QColor::fromRgb(bits) : QColor::fromRgba(bits);
}

} // namespace lb
