/*
 * Reads loosely typed database and JSON values, and prepares optional ones for writing. `textOf`
 * is the common ground: the number, time and flag readers go through the text form unless the
 * value already has a fitting type, so 7 and "7" read alike. `intOf` and `isOne` build on
 * `integerOf`. Most readers answer bad input with an empty result, while `requireTexts` throws.
 */
#include "models/row.h"

#include "base/error.h"
#include "base/time_format.h"

#include <QLocale>

#include <cmath>

namespace lb {
namespace {

/// Most values are integers already, and need not go through their text form.
bool isInteger(const QVariant& value) {
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

// Writes the fewest digits that read back as the same number, without an exponent. 3 becomes
// "3.0", so reals stay distinct from integers, and infinity and NaN get no fraction.
QString realText(double number) {
    const QString text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    return text.contains('.') || !std::isfinite(number) ? text : QString(text + ".0");
}

} // namespace

bool isNull(const QVariant& value) {
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

bool isList(const QVariant& value) {
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

bool isMap(const QVariant& value) {
    return value.typeId() == QMetaType::QVariantMap;
}

// A null under an earlier key does not hide a later one: with {"a": null, "b": 5}, the keys "a",
// "b" give 5.
QVariant firstValue(const Row& row, std::initializer_list<QString> keys) {
    for (const QString& key : keys) {
        if (const auto found = row.constFind(key); found != row.cend() && !isNull(*found))
            return *found;
    }
    return {};
}

QString textOf(const QVariant& value, const QString& whenNull) {
    if (isNull(value))
        return whenNull;
    if (value.typeId() == QMetaType::Double)
        return realText(value.toDouble());
    // `textsOf` calls back into this function for each element, so nested lists work: 1 and the
    // list 2, 3 give "[1, [2, 3]]".
    if (isList(value))
        return '[' + textsOf(value).join(", ") + ']';
    return value.toString();
}

QStringList textsOf(const QVariant& value) {
    QStringList texts;
    if (isList(value)) {
        for (const QVariant& element : value.toList())
            texts.append(textOf(element));
    }
    return texts;
}

// Booleans give none, as "true" has no digits, and so does null, whose text is empty.
std::optional<qint64> integerOf(const QVariant& value) {
    if (isInteger(value))
        return value.toLongLong();
    bool parsed = false;
    const qint64 number = textOf(value).toLongLong(&parsed);
    return parsed ? std::optional(number) : std::nullopt;
}

std::optional<int> intOf(const QVariant& value) {
    const auto number = integerOf(value);
    // A number beyond the range gives none and is not wrapped: 3000000000 fits `qint64` but not a
    // 32-bit `int`.
    return number && std::in_range<int>(*number) ? std::optional(static_cast<int>(*number)) : std::nullopt;
}

std::optional<double> realOf(const QVariant& value) {
    if (value.typeId() == QMetaType::Double)
        return value.toDouble();
    bool parsed = false;
    const double number = textOf(value).toDouble(&parsed);
    // The finite check concerns parsed texts such as "inf"; a value that is already a double has
    // been returned above as it is.
    return parsed && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

QDateTime timeOf(const QVariant& value) {
    return isNull(value) ? QDateTime() : parseIso8601(textOf(value));
}

QDateTime timeOrNow(const QVariant& value) {
    const QDateTime time = timeOf(value);
    return time.isValid() ? time : QDateTime::currentDateTime();
}

bool isOne(const QVariant& value) {
    return integerOf(value) == 1;
}

bool isTrue(const QVariant& value) {
    return textOf(value).compare(u"true", Qt::CaseInsensitive) == 0;
}

bool flagOf(const QVariant& value) {
    // Only 1 counts among integers, so 2 is off.
    if (isInteger(value))
        return value.toLongLong() == 1;
    return isTrue(value) || textOf(value) == u"1";
}

QStringList requireTexts(const Row& row, const QString& key) {
    const QVariant value = row.value(key);
    // Must come before `textsOf`, which would turn a value of the wrong kind into an empty list
    // without a word.
    if (!isNull(value) && !isList(value))
        throw Error('"' + key + "\" is not a list");
    return textsOf(value);
}

// The counterpart of `textOf`, which reads the null back as an empty text.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant timeOrNull(const QDateTime& time) {
    return time.isValid() ? QVariant(toIso8601(time)) : QVariant();
}

QString describeRecord(const QString& type, std::initializer_list<std::pair<const char*, QVariant>> fields) {
    QStringList parts;
    // Both arguments go into one `arg` call, so a "%1" inside a value is left as it is.
    for (const auto& [name, value] : fields)
        parts.append(QString("%1: %2").arg(name, textOf(value, "null")));
    return type + '(' + parts.join(", ") + ')';
}

} // namespace lb
