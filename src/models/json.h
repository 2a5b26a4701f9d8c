#pragma once

#include <QByteArray>
#include <QVariant>

#include <nlohmann/json_fwd.hpp>

namespace lb {

/// JSON that, unlike Qt's, keeps the order of members and tells 1 from 1.0.
using Json = nlohmann::ordered_json;

/// Throws `Error` for malformed text. Include <nlohmann/json.hpp> to use the result.
[[nodiscard]] Json parseJson(const QByteArray& text);

/// Objects become `Row`s, lists `QVariantList`s and null an invalid value.
[[nodiscard]] QVariant toVariant(const Json& json);

/// `toVariant` of `parseJson`.
[[nodiscard]] QVariant decodeJson(const QByteArray& text);

} // namespace lb
