#pragma once

#include <QJsonDocument>

namespace lb {

/// An object or a list as it is stored and sent: on one line, without blanks.
template <class ObjectOrList>
[[nodiscard]] QString toJsonText(const ObjectOrList& value) {
    return QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact));
}

} // namespace lb
