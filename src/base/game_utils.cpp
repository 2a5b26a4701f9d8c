#include "base/game_utils.h"

#include <QRegularExpression>

namespace lb::GameUtils {
namespace {

/// Joins the count of the largest whole unit and that unit's label.
QString inLargestUnit(qint64 seconds, const QString& separator, const PlayTimeLabels& labels) {
    const auto counted = [&](qint64 count, const QString& one, const QString& many) -> QString {
        return QString::number(count) + separator + (count == 1 ? one : many);
    };
    if (seconds >= 3600)
        return counted(seconds / 3600, labels.hour, labels.hours);
    if (seconds >= 60)
        return counted(seconds / 60, labels.minute, labels.minutes);
    return counted(std::max<qint64>(seconds, 0), labels.second, labels.seconds);
}

} // namespace

QString formatPlayTime(qint64 seconds) {
    return inLargestUnit(seconds, "", {"h", "h", "m", "m", "s", "s"});
}

QString formatPlayTime(qint64 seconds, const PlayTimeLabels& labels) {
    return inLargestUnit(seconds, " ", labels);
}

QString cleanupDescription(QString text) {
    // "&amp;" comes before "&lt;" and "&gt;", so that doubly escaped markup is decoded too.
    static constexpr std::pair<const char*, const char*> kEntities[] = {
        {"&quot;", "\""}, {"&amp;", "&"},  {"&lt;", "<"},  {"&gt;", ">"},
        {"&apos;", "'"},  {"&nbsp;", " "}, {"&#39;", "'"},
    };
    static const QRegularExpression kLineBreak(R"(<br\s*/?>)");

    for (const auto& [entity, character] : kEntities)
        text.replace(QLatin1String(entity), QLatin1String(character));
    return text.replace(kLineBreak, "\n");
}

} // namespace lb::GameUtils
