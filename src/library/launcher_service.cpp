/*
 * Turns a system's JSON definition into the command that starts one game. `getLaunchCommand`
 * checks that the definition belongs to the wanted system, picks an emulator and its block for the
 * operating system, then splits "args" and fills in the game's values. No state is kept between
 * calls, so the caller passes in the definition that `loadSystemConfig` read. A missing part
 * yields `std::nullopt`, while an emulator list or platform block of the wrong JSON type throws
 * `Error`.
 */
#include "library/launcher_service.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/json_config_service.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

namespace lb::LauncherService {
namespace {

// Whichever of these a template uses, it receives the same value: the game's `titleId`.
constexpr std::array kTitleIdPlaceholders{"{tags.vita_game_id}", "{tags.steamappid}", "{tags.localgameid}",
                                          "{tags.gog}",          "{tags.epicgame}",   "{tags.customgame}",
                                          "{tags.amazon}"};

QString systemIdOf(const QJsonObject& definition) {
    return textOf(definition["system"]["id"].toVariant());
}

// A JSON null counts as missing, so "emulators": null still falls back to "players".
bool isAbsent(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

std::optional<QJsonObject> objectMember(const QJsonObject& parent, const QString& key) {
    if (isAbsent(parent[key]))
        return std::nullopt;
    if (!parent[key].isObject())
        throw Error("\"" + key + "\" in the system definition is not an object");
    return parent[key].toObject();
}

std::optional<QJsonObject> pickEmulator(const QJsonObject& definition, const QString& emulatorId) {
    // An empty "emulators" array is present, so it does not fall back to "players" and yields no
    // emulator.
    const QJsonValue list =
        isAbsent(definition["emulators"]) ? definition["players"] : definition["emulators"];
    if (!isAbsent(list) && !list.isArray())
        throw Error("The emulators of the system definition are not a list");
    const QJsonArray entries = list.toArray();
    if (entries.isEmpty())
        return std::nullopt;

    // All ids are compared before any name, so an entry named "x" cannot win over a later one
    // whose unique_id is "x".
    for (const QString key : {"unique_id", "name"}) {
        for (const QJsonValue entry : entries) {
            // Without the check for empty, an empty id would match an entry that merely lacks the
            // key.
            if (!emulatorId.isEmpty() && entry[key].toString() == emulatorId)
                return entry.toObject();
        }
    }
    // An entry that is no object becomes an empty one here, and then fails for want of
    // "platforms".
    return entries.first().toObject();
}

QString fileUri(QString path, OperatingSystem os) {
    // Elsewhere a backslash is an ordinary character of a file name and must stay.
    if (os == OperatingSystem::Windows)
        path.replace('\\', '/');
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

/// The folder that holds the file, written as the path is; a root keeps its separator.
QString folderOf(const QString& path, OperatingSystem os) {
    const qsizetype cut = os == OperatingSystem::Windows
                              ? std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'))
                              : path.lastIndexOf('/');
    if (cut < 0)
        return ".";
    // "C:\a.iso" gives "C:\", since "C:" alone would mean the drive's current folder; "/a.iso"
    // gives "/" instead of an empty string.
    const bool isRoot = cut == 0 || (os == OperatingSystem::Windows && cut == 2 && path[1] == ':');
    return path.left(isRoot ? cut + 1 : cut);
}

QHash<QString, QString> placeholdersOf(const GameModel& game, OperatingSystem os) {
    QHash<QString, QString> values{{"{file.path}", game.romPath},
                                   {"{file.dir}", folderOf(game.romPath, os)},
                                   {"{file.uri}", fileUri(game.romPath, os)}};
    // An id is the content of a file, and must not pass for an option.
    if (!game.titleId.isEmpty() && !game.titleId.startsWith('-')) {
        // Without a usable id these keys are left out, and `fillPlaceholders` then leaves such
        // placeholders in the arguments as they stand.
        for (const char* placeholder : kTitleIdPlaceholders)
            values.insert(placeholder, game.titleId);
    }
    return values;
}

} // namespace

std::optional<QJsonObject> loadSystemConfig(const QString& fileName) {
    const std::optional<QJsonObject> definition = JsonConfigService::loadDocument(fileName);
    if (definition)
        LoggerService::d("Loaded configuration for " + systemIdOf(*definition));
    else
        LoggerService::d("Could not load config " + fileName + " (might not exist)");
    return definition;
}

std::optional<LaunchCommand> getLaunchCommand(const QJsonObject& definition, const QString& folderName,
                                              const GameModel& game, const QString& emulatorId,
                                              OperatingSystem os) {
    if (systemIdOf(definition) != folderName) {
        LoggerService::w("No configuration loaded for " + folderName);
        return std::nullopt;
    }
    const std::optional<QJsonObject> emulator = pickEmulator(definition, emulatorId);
    const std::optional<QJsonObject> platforms =
        emulator ? objectMember(*emulator, "platforms") : std::nullopt;
    if (!platforms)
        return std::nullopt;

    const QString name = emulator->value("name").toString();
    const std::optional<QJsonObject> platform = objectMember(*platforms, osName(os));
    if (!platform) {
        LoggerService::w("No config for this platform in player " + name);
        return std::nullopt;
    }
    return LaunchCommand{
        .playerName = name,
        .uniqueId = emulator->value("unique_id").toString(),
        .executable = platform->value("executable").toString(),
        .arguments =
            fillPlaceholders(splitArgs(platform->value("args").toString()), placeholdersOf(game, os)),
    };
}

QStringList splitArgs(const QString& text) {
    // A quote also ends a bare run: -x="a b" becomes two arguments, -x= and a b.
    static const QRegularExpression argument(R"re([^\s"]+|"([^"]*)")re");
    QStringList arguments;
    // The last captured index is 1 for a quoted argument, which drops its quotes, and 0, the whole
    // match, for a bare one.
    for (const QRegularExpressionMatch& match : argument.globalMatch(text))
        arguments.append(match.captured(match.lastCapturedIndex()));
    return arguments;
}

QStringList parseCommandArguments(const QString& text) {
    // Starts with one empty argument so that `last()` is valid from the first character on.
    QStringList arguments{QString()};
    bool quoted = false;
    for (const QChar character : text) {
        // Quotes are dropped wherever they stand and do not split: -x="a b" stays one argument,
        // -x=a b.
        if (character == '"')
            quoted = !quoted;
        else if (character == ' ' && !quoted)
            arguments.append(QString());
        else
            arguments.last() += character;
    }
    // Each further blank in a row has added an empty argument; a quoted "" goes with them.
    arguments.removeAll(QString());
    return arguments;
}

QStringList fillPlaceholders(QStringList arguments, const QHash<QString, QString>& values) {
    static const QRegularExpression placeholder(R"(\{[^{}]*\})");
    for (QString& argument : arguments) {
        QString filled;
        qsizetype copied = 0;
        // Matches are sought in the template alone, so a game file called "{file.dir}.zip" is
        // inserted literally.
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(argument)) {
            filled += argument.mid(copied, match.capturedStart() - copied) +
                      values.value(match.captured(), match.captured());
            copied = match.capturedEnd();
        }
        // Adds the text after the last match; with no match `copied` is still 0 and the argument
        // comes out unchanged.
        argument = filled + argument.mid(copied);
    }
    return arguments;
}

} // namespace lb::LauncherService
