/*
 * Works out the name that lists show for a game. `resolveListDisplayName` takes the stored title
 * unless the rules prefer file names, the title is blank, or it merely repeats the file name
 * without a scraped name beside it. Otherwise `fromFilename` applies the hide switches, and if
 * they leave nothing, the untouched file name is used.
 */
#include "library/list_name.h"

namespace lb {
namespace {

/// Groups do not nest: each ends at the first closing character.
void removeGroups(QString& name, QChar open, QChar close) {
    for (qsizetype start = 0; (start = name.indexOf(open, start)) >= 0;) {
        const qsizetype end = name.indexOf(close, start);
        if (end < 0)
            return;
        // `start` stays put, because the text after the group has moved up to it.
        name.remove(start, end + 1 - start);
    }
}

/// For a simplified name: "Game .zip" becomes "Game.zip".
void removeBlankBeforeExtension(QString& name) {
    const qsizetype dot = name.lastIndexOf('.');
    if (dot > 0 && dot < name.size() - 1 && name.at(dot - 1) == ' ')
        name.remove(dot - 1, 1);
}

QString fromScrapedTitle(const QString& title) {
    QString name = title.simplified();
    removeBlankBeforeExtension(name);
    return name;
}

/// Empty when the rules leave nothing of it.
QString fromFilename(const QString& filename, const ListNameRules& rules) {
    QString name = filename;
    const qsizetype dot = name.lastIndexOf('.');
    // Only a listed extension is cut, so "Vol. 2" keeps its end.
    if (rules.hideExtension && dot > 0 &&
        rules.extensions.contains(QStringView(name).mid(dot + 1), Qt::CaseInsensitive))
        name.truncate(dot);
    if (rules.hideParentheses)
        removeGroups(name, '(', ')');
    if (rules.hideBrackets)
        removeGroups(name, '[', ']');
    name = std::move(name).simplified();
    // An extension alone is no name either.
    if (dot > 0 && name.lastIndexOf('.') == 0 && filename.endsWith(name))
        return {};
    if (!rules.hideExtension)
        removeBlankBeforeExtension(name);
    return name;
}

bool isBlank(QStringView text) {
    return text.trimmed().isEmpty();
}

} // namespace

ListName resolveListDisplayName(const DatabaseGameModel& game, const ListNameRules& rules) {
    const QString& title = game.realName.isEmpty() ? game.titleName : game.realName;
    if (!rules.preferFileName && !isBlank(title)) {
        // The scraped name only sets the flag; the text still comes from `title`.
        if (!isBlank(game.screenscraperRealName))
            return {fromScrapedTitle(title), true};
        if (title != game.filename)
            return {title};
    }
    const QString name = fromFilename(game.filename, rules);
    return {name.isEmpty() ? game.filename : name};
}

} // namespace lb
