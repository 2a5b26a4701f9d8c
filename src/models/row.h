#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>

namespace lb {

/// A database row or a decoded JSON object. NULL is an invalid `QVariant`; see `isNull`.
using Row = QVariantMap;

/// Whether the value is missing, SQL NULL or JSON null.
[[nodiscard]] bool isNull(const QVariant& value);
[[nodiscard]] bool isList(const QVariant& value);
[[nodiscard]] bool isMap(const QVariant& value);

/// The value of the first of `keys` that is present and not null.
[[nodiscard]] QVariant firstValue(const Row& row, std::initializer_list<QString> keys);

// Lenient readers. Stored and received values come as numbers, texts or booleans alike, so each
// reader goes by the value's text form and none of them throws.

/// Numbers as their digits (a real one always with a fraction), booleans as "true" or "false".
[[nodiscard]] QString textOf(const QVariant& value, const QString& whenNull = {});

/// The text forms of a list's elements; empty for anything but a list.
[[nodiscard]] QStringList textsOf(const QVariant& value);

/// None unless the text form is a whole number: "1.0" is not.
[[nodiscard]] std::optional<qint64> integerOf(const QVariant& value);

/// `integerOf`, for values that fit an `int`.
[[nodiscard]] std::optional<int> intOf(const QVariant& value);

[[nodiscard]] std::optional<double> realOf(const QVariant& value);

/// Invalid unless the text form is ISO-8601.
[[nodiscard]] QDateTime timeOf(const QVariant& value);

/// `timeOf`, with the current time in place of an invalid one.
[[nodiscard]] QDateTime timeOrNow(const QVariant& value);

/// On for the whole number 1 only.
[[nodiscard]] bool isOne(const QVariant& value);

/// On for "true" in any letter case only.
[[nodiscard]] bool isTrue(const QVariant& value);

/// On for "1" and for "true" in any letter case.
[[nodiscard]] bool flagOf(const QVariant& value);

/// The texts of the list under `key`, empty when there is none. Throws `Error` for any other kind of value.
[[nodiscard]] QStringList requireTexts(const Row& row, const QString& key);

// Writers, for fields that may hold nothing.

[[nodiscard]] QVariant textOrNull(const QString& text);
[[nodiscard]] QVariant timeOrNull(const QDateTime& time);

template <class T>
[[nodiscard]] QVariant valueOrNull(const std::optional<T>& value) {
    return value ? QVariant(*value) : QVariant();
}

/// A record's text for the log: "Type(name: value, name: value)".
[[nodiscard]] QString describeRecord(const QString& type,
                                     std::initializer_list<std::pair<const char*, QVariant>> fields);

} // namespace lb
