/*
 * Damages input at random and runs a test round by round on it, under limits of time and memory.
 * `mutate` changes parsed JSON value by value, so that the result still parses and the damage
 * reaches the code behind the parser; other input is damaged as raw bytes. Each round gets a
 * mutator made from its own seed, which a failure reports.
 */
#include "support/mutator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

namespace lb::test {
namespace {

constexpr int kSecondsPerRound = 120;
// 1 GiB, as the unit is a kilobyte.
constexpr long kMostKilobytesPerRound = 1 << 20;

/// Where sizes, counts and offsets overflow.
constexpr quint64 kEdges[] = {0,
                              1,
                              0x7F,
                              0xFF,
                              0x7FFF,
                              0xFFFF,
                              0x7FFF'FFFF,
                              0x8000'0000,
                              0xFFFF'FFFF,
                              0x7FFF'FFFF'FFFF'FFFF,
                              0x8000'0000'0000'0000,
                              0xFFFF'FFFF'FFFF'FFFF};

const QByteArrayList kTokens{"\"",
                             "'",
                             "\n",
                             "\r\n",
                             "=",
                             "#",
                             ":",
                             "~",
                             "/",
                             "\\",
                             "../",
                             "{",
                             "%1",
                             " ",
                             "\xEF\xBB\xBF",
                             "\xFF\xFE",
                             "\xED\xA0\x80",
                             QByteArray(5000, 'A')};

QJsonArray oddValues() {
    QJsonArray values = QJsonDocument::fromJson(R"([null, true, false, 0, -1, 0.5, 2147483647, -2147483648,
        4294967296, 9223372036854775807, -9223372036854775808, 1e308, -1e308, "", " ", "-1", "2147483647",
        "9223372036854775807", "1e999", "nan", "..", "../../x", "/", "\u0000", "\ud800", "%1 {x} \"", "1.2.",
        "0000-00-00", "9999-12-31T23:59:59Z", "&#99999999999;<b", [], [null], [[]], [{}], {}, {"": {}}])")
                            .array();
    return values << QString(70'000, 'x');
}

// This is the highest use of the process so far and never falls, so a difference shows only growth
// beyond the earlier peak.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

QByteArray Mutator::mutate(QByteArray bytes) {
    const QJsonDocument json = QJsonDocument::fromJson(bytes);
    // JSON, too, is sometimes damaged as bytes, which tries the parser itself.
    if (json.isNull() || below(5) == 0) {
        for (qsizetype changes = 1 + below(4); changes > 0; --changes)
            damage(bytes);
        return bytes;
    }
    QJsonValue value = json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object());
    for (qsizetype changes = 1 + below(4); changes > 0; --changes)
        value = damaged(value);
    // A document holds only an array or an object, but the damaged value may be a plain one. It is
    // therefore wrapped in an array whose brackets are cut off again: [5] becomes 5.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).sliced(1).chopped(1);
}

void Mutator::damage(QByteArray& bytes) {
    // Half of the changes go to the beginning, where the headers are.
    const qsizetype at = below(below(2) ? bytes.size() : std::min<qsizetype>(bytes.size(), 96));
    const qsizetype length = 1 + below(32);
    switch (below(10)) {
    case 0:
        return bytes.truncate(at);
    case 1:
        bytes.remove(at, length);
        return;
    case 2:
        bytes.insert(at, oneOf(kTokens));
        return;
    case 3:
        bytes.insert(at, bytes.mid(at, length).repeated(1 + below(200)));
        return;
    case 4:
    case 5:
    case 6: {
        const qsizetype width = 1 << below(4);
        // In little-endian order the first `width` bytes are the low ones: 0x7FFF gives FF 7F at
        // width 2 and just FF at width 1. Reversed, they make the big-endian form.
        const quint64 edge = qToLittleEndian(oneOf(kEdges));
        QByteArray number(reinterpret_cast<const char*>(&edge), width);
        if (below(2))
            std::ranges::reverse(number);
        // Either at the very place or rounded down to a multiple of the width, where fields tend
        // to lie: 13 becomes 12 for width 4. Near the end the bytes may grow.
        bytes.replace(below(2) ? at : at - at % width, width, number);
        return;
    }
    default:
        bytes.replace(at, 1, QByteArray(1, static_cast<char>(below(256))));
    }
}

// Follows one random path down and rebuilds the containers on the way back. Other types convert to
// an empty object or array, and so fall through to the next case.
QJsonValue Mutator::damaged(const QJsonValue& value) {
    static const QJsonArray kOddValues = oddValues();
    const bool goesDeeper = below(12) > 0;
    const bool drops = below(10) == 0;

    if (QJsonObject object = value.toObject(); goesDeeper && !object.isEmpty()) {
        const QString key = oneOf(object.keys());
        // Inserting an undefined value removes the key.
        object.insert(key, drops ? QJsonValue(QJsonValue::Undefined) : damaged(object.value(key)));
        return object;
    }
    if (QJsonArray array = value.toArray(); goesDeeper && !array.isEmpty()) {
        // A dropped element is taken out, and its damaged form then overwrites one of those left:
        // [1, 2, 3] without the 2 keeps two elements, one of them replaced. Otherwise a damaged
        // copy is appended or overwrites any element.
        const QJsonValue element = drops ? array.takeAt(below(array.size())) : oneOf(array);
        if (!drops && below(4) == 0)
            array.append(damaged(element));
        else if (!array.isEmpty())
            array.replace(below(array.size()), damaged(element));
        return array;
    }
    if (QByteArray text = value.toString().toUtf8(); !text.isEmpty() && below(3) == 0) {
        damage(text);
        // Invalid UTF-8 turns into replacement characters here, so the text remains a valid JSON
        // string.
        return QString::fromUtf8(text);
    }
    return oneOf(kOddValues);
}

void runMutations(int rounds, const std::function<void(Mutator&)>& round) {
    const int first = qEnvironmentVariableIntValue("LANTERNBAY_MUTATION_SEED");
    // With a first seed of 500, a factor of 3 and 100 rounds, seeds 500 to 799 are run. Unset
    // variables count as 0, which gives a factor of 1.
    const int end = first + rounds * std::max(qEnvironmentVariableIntValue("LANTERNBAY_MUTATION_FACTOR"), 1);
    // Without this the last round's alarm would stay pending and could end the process during a
    // later test.
    const auto disarm = qScopeGuard([] { alarm(0); });

    for (int seed = first; seed < end && !testing::Test::HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const long before = peakKilobytes();
        // Replaces the previous alarm, so every round has the full time. A round that hangs ends
        // the whole process, unless the signal is handled.
        alarm(kSecondsPerRound);
        Mutator mutator(seed);
        EXPECT_NO_THROW(round(mutator));
        EXPECT_LT(peakKilobytes() - before, kMostKilobytesPerRound);
    }
}

} // namespace lb::test
