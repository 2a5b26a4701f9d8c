/*
 * Reads the system definitions, one JSON file per system, from the shipped assets and from the
 * folder of downloaded files. Each file name is tried first as a download and then as an asset;
 * the text is parsed, checked and turned into a system with its emulators. Faults in a file are
 * thrown as errors, caught per copy and collected as complaints, so that one broken file does not
 * stop the rest. The whole reading can be begun early on a worker; loadSystems then takes that
 * result and logs its complaints, or reads on the spot when none is waiting.
 */
#include "data/json_config_service.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/config_service.h"
#include "platform/assets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace lb::JsonConfigService {
namespace {

const QString kAssetFolder = "systems";
const QString kSuffix = ".json";

/// What a reading found wrong, to be logged by the thread that takes the reading: the log file may not be
/// open yet while a worker reads.
using Complaints = QList<std::pair<LogLevel, QString>>;

void tell(const Complaints& complaints) {
    for (const auto& [level, text] : complaints)
        LoggerService::log(text, level);
}

void require(bool condition, const QString& complaint) {
    if (!condition)
        throw Error(complaint);
}

// A missing or null entry gives an empty object, so its fields simply come out empty; a value of
// another kind throws.
Row optionalObject(const Row& parent, const QString& key) {
    const QVariant value = parent.value(key);
    require(isNull(value) || isMap(value), key + " is not an object");
    return value.toMap();
}

SystemModel readSystem(const Row& file) {
    const Row system = optionalObject(file, "system");
    const QString id = system["id"].toString();
    // The type is checked as well as the text, because toString would turn a number such as 3 into
    // a usable "3".
    require(system["id"].typeId() == QMetaType::QString, "system.id is not a text");
    // The id names folders and files.
    require(isPlainPathComponent(id) && !id.contains(".."), "system.id is not a plain folder name");

    const Row details = optionalObject(system, "details");
    const Row ids = optionalObject(system, "ids");
    // Colours are optional: a value that is no list counts as none, and value() past the end of a
    // short list gives an empty variant instead of failing.
    const QVariantList colors = isList(system["colors"]) ? system["colors"].toList() : QVariantList();
    return SystemModel::fromJson({
        {"folderName", id},
        {"realName", system["name"]},
        {"shortName", system["short_name"]},
        {"launchDate", details["release_date"]},
        {"description", details["description"]},
        {"manufacturer", details["manufacturer"]},
        {"type", details["type"]},
        {"screenscraperId", ids["screenscraper"]},
        {"raId", ids["retroachievements"]},
        {"iconImage", QString("assets/images/systems/" + id + "-icon.png")},
        {"backgroundImage", QString("assets/images/systems/" + id + "-bg.jpg")},
        {"color1", colors.value(0)},
        {"color2", colors.value(1)},
        {"extensions", system["extensions"]},
        {"folders", system["folders"]},
        {"luxsync", file["luxsync"]},
    });
}

QList<EmulatorDefinition> readEmulators(const Row& file) {
    // The key "players" is read only when "emulators" is absent. With neither, the list is empty
    // and the system has no emulators, which is no fault.
    const QVariant entries = file.value(file.contains("emulators") ? "emulators" : "players", QVariantList());
    require(isList(entries), "the emulators are not a list");

    QList<EmulatorDefinition> emulators;
    for (const QVariant& entry : entries.toList()) {
        require(isMap(entry), "an emulator entry is not an object");
        EmulatorDefinition& emulator = emulators.emplace_back(EmulatorDefinition::fromJson(entry.toMap()));
        // Caught here, the fault costs one file instead of the whole catalogue's rebuild.
        static const QStringList knownPlatforms{"windows", "android", "linux", "macos", "ios"};
        // Names are compared in lower case, so "Windows" must hold an object too. Platforms
        // outside the list pass unchecked, whatever they hold.
        for (const auto& [name, platform] : emulator.platforms.asKeyValueRange())
            require(isMap(platform) || !knownPlatforms.contains(name.toLower()), name + " is not an object");
    }
    return emulators;
}

// The document is kept beside what was read from it, since loadDocument hands out the JSON itself.
struct Definition {
    QJsonObject document;
    SystemConfiguration configuration;
};

/// None for a JSON object that is no system definition.
std::optional<Definition> parseDefinition(const QByteArray& text) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    // A null document means that the text did not parse. This must come before the next check,
    // which would hide the parser's own message.
    require(!document.isNull(), parseError.errorString());
    require(document.isObject(), "the document is not an object");

    const Row file = document.object().toVariantMap();
    // Not an error: the caller moves on to the next copy without counting this one as failed.
    if (!file.contains("system"))
        return std::nullopt;
    return Definition{document.object(), {readSystem(file), readEmulators(file)}};
}

QString assetNamed(const QString& name) {
    return kAssetFolder + '/' + name;
}

QStringList shippedNames() {
    QStringList names;
    for (const QString& asset : Assets::list(kAssetFolder))
        if (asset.endsWith(kSuffix))
            names.append(asset.section('/', -1));
    return names;
}

bool hasExtensions(const SystemModel& system) {
    // Dots alone do not count, so "." is no extension while ".iso" is one. The text is copied
    // because remove changes it in place.
    return std::ranges::any_of(system.extensions, [](const QString& extension) {
        return !QString(extension).remove('.').isEmpty();
    });
}

/// Whether the system comes with the application and has games to be found by their extensions.
bool shipsWithExtensions(const QString& id) {
    for (const QString& name : shippedNames()) {
        // Case is ignored here as in refusalOf, so the two agree on which shipped file belongs to
        // an id.
        if (name.compare(id + kSuffix, Qt::CaseInsensitive) != 0)
            continue;
        try {
            const std::optional<Definition> shipped =
                parseDefinition(readFile(Assets::path(assetNamed(name))));
            return shipped && hasExtensions(shipped->configuration.system);
        } catch (const std::exception&) {
            // A shipped file that cannot be read or parsed sets no standard, so a download is not
            // refused on its account.
            return false;
        }
    }
    return false;
}

/// Why a file other than a shipped one must not be read as it stands, or nothing when it may.
/// Either fault would take the games of a system away at the next scan, with their play time.
QString refusalOf(const QString& fileName, const SystemConfiguration& configuration) {
    // Otherwise the file's own system would count as withdrawn.
    const QString id = configuration.system.folderName;
    // A file "nes.json" that defines "snes" is refused, while "NES.json" defining "nes" passes.
    if (fileName.compare(id + kSuffix, Qt::CaseInsensitive) != 0)
        return "the document defines " + id;
    // Only the loss of extensions is refused: a system that is not shipped, or is shipped without
    // extensions, may go without them. The cheap test stands first, as the second one reads and
    // parses an asset.
    if (!hasExtensions(configuration.system) && shipsWithExtensions(id))
        return "the document leaves " + id + " without extensions";
    return {};
}

// What came of one file name: the definition if a copy was usable, whether a copy failed on the
// way, and the fingerprint of the copies tried.
struct Reading {
    std::optional<Definition> definition;
    bool anyCopyFailed = false;
    QByteArray fingerprint;
};

QByteArray readCopy(const QString& copy, Reading& reading) {
    // The path goes in before the read, so a copy whose reading throws still leaves its mark in
    // the fingerprint. The reading is passed by reference for the same reason: what was added
    // outlives the exception.
    reading.fingerprint += copy.toUtf8() + '\n';
    const QByteArray text = readFile(copy);
    reading.fingerprint += QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
    return text;
}

/// Reads the file `name` from the first of its copies that is a definition. A downloaded copy that would
/// take a system away is passed over like a broken one.
Reading readDefinition(const QString& name, const QString& downloadedPath, Complaints& complaints) {
    // The order is the preference: the download comes first, the shipped file is the fallback.
    QStringList copies;
    if (!downloadedPath.isEmpty())
        copies.append(downloadedPath);
    if (copies.isEmpty() || Assets::exists(assetNamed(name)))
        copies.append(Assets::path(assetNamed(name)));

    Reading reading;
    // Stops at the first usable copy, so a shipped file behind a good download is neither read nor
    // part of the fingerprint.
    while (!reading.definition && !copies.isEmpty()) {
        const QString copy = copies.takeFirst();
        try {
            reading.definition = parseDefinition(readCopy(copy, reading));
        } catch (const std::exception& error) {
            complaints.append(
                {LogLevel::error, "Error parsing system JSON " + name + ": " + errorText(error)});
            reading.anyCopyFailed = true;
            continue;
        }
        // Only the download is put to this test; a shipped copy is taken as it parses.
        const QString refusal = reading.definition && copy == downloadedPath
                                    ? refusalOf(name, reading.definition->configuration)
                                    : QString();
        if (!refusal.isEmpty()) {
            complaints.append({LogLevel::warning, "Refused system definition " + copy + ": " + refusal});
            // Emptying the definition keeps the loop going to the shipped copy, if there is one.
            reading.definition.reset();
            reading.anyCopyFailed = true;
        }
    }
    return reading;
}

/// The paths of the downloaded files, by file name.
QMap<QString, QString> listDownloads() {
    const QDir folder(ConfigService::getSystemsCacheDir());
    // An unreadable folder would list as empty and pass for one without downloads; throwing lets
    // readSystems mark the result incomplete.
    require(folder.isReadable(), "Cannot read " + folder.path());

    QMap<QString, QString> paths;
    for (const QString& name : folder.entryList(QDir::Files))
        if (name.endsWith(kSuffix))
            paths.insert(name, folder.filePath(name));
    return paths;
}

SystemDefinitions readSystems(Complaints& complaints) {
    const QStringList shipped = shippedNames();
    // Without any shipped file the assets themselves are taken to be unreachable, so the downloads
    // are not read either and the empty result is marked incomplete.
    if (shipped.isEmpty()) {
        complaints.append({LogLevel::error, "Error loading system configurations: no definitions in " +
                                                Assets::path(kAssetFolder)});
        return {.complete = false};
    }

    SystemDefinitions definitions;
    QMap<QString, QString> downloads;
    try {
        downloads = listDownloads();
    } catch (const std::exception& error) {
        complaints.append(
            {LogLevel::warning, "JsonConfigService: error scanning cache dir: " + errorText(error)});
        // The shipped definitions are still read, but systems known only from downloads may be
        // lacking.
        definitions.complete = false;
    }

    const auto add = [&](const Reading& reading) {
        if (reading.definition)
            definitions.systems.append(reading.definition->configuration);
        // Holds even when the shipped copy stood in for a failed download and the system is there.
        if (reading.anyCopyFailed)
            definitions.complete = false;
        // The texts are joined in reading order, so the same files must be read in the same order
        // to give the same fingerprint.
        definitions.fingerprint += reading.fingerprint;
    };
    // take() also removes the entry, which leaves in downloads only the files without a shipped
    // namesake for the loop below. It gives an empty path when there was no download.
    for (const QString& name : shipped)
        add(readDefinition(name, downloads.take(name), complaints));
    for (const auto& [name, path] : downloads.asKeyValueRange())
        add(readDefinition(name, path, complaints));
    return definitions;
}

struct ReadingAhead {
    SystemDefinitions definitions;
    Complaints complaints;
};

// Shared by readSystemsAhead, loadSystems and forgetReadingAhead. Whoever claims the reading first
// has it; the others find nothing.
ClaimedOnce<ReadingAhead> readingAhead;

} // namespace

// The returned pointer holds no object, only a deleter, which runs when its last copy goes. The
// caller must therefore keep it until loadSystems has had its chance to claim the reading.
std::shared_ptr<void> readSystemsAhead() {
    readingAhead.begin([] {
        ReadingAhead reading;
        reading.definitions = readSystems(reading.complaints);
        return reading;
    });
    // The reading goes by the assets and the user-data folder, which may be others after its owner.
    return std::shared_ptr<void>(nullptr, [](void*) { forgetReadingAhead(); });
}

void forgetReadingAhead() {
    if (const std::unique_ptr<BegunOnWorker<ReadingAhead>> untaken = readingAhead.claim()) {
        try {
            (void)untaken->take();
        } catch (const std::exception&) {
            // Nobody asked for it.
        }
    }
}

SystemDefinitions loadSystems() {
    if (const std::unique_ptr<BegunOnWorker<ReadingAhead>> ahead = readingAhead.claim()) {
        const ReadingAhead reading = ahead->take();
        // The complaints gathered on the worker are logged here, on the thread that asked for the
        // systems.
        tell(reading.complaints);
        return reading.definitions;
    }
    Complaints complaints;
    SystemDefinitions definitions = readSystems(complaints);
    tell(complaints);
    return definitions;
}

// A download that is broken or refused yields the shipped document instead. Nothing is returned
// when the name is no plain file name, neither copy exists, or no copy is a definition.
std::optional<QJsonObject> loadDocument(const QString& fileName) {
    const QString downloadedPath = ConfigService::getCachedSystemPath(fileName);
    if (!isPlainPathComponent(fileName) ||
        (downloadedPath.isEmpty() && !Assets::exists(assetNamed(fileName))))
        return std::nullopt;
    Complaints complaints;
    const Reading reading = readDefinition(fileName, downloadedPath, complaints);
    tell(complaints);
    return reading.definition ? std::optional(reading.definition->document) : std::nullopt;
}

// Puts a text through the same parsing and refusal as a downloaded copy, but throws the reason
// instead of falling back. A JSON object without a system, which readDefinition passes over
// silently, is an error here.
void requireDefinition(const QString& fileName, const QByteArray& text) {
    const std::optional<Definition> definition = parseDefinition(text);
    require(definition.has_value(), "the document has no system");
    const QString refusal = refusalOf(fileName, definition->configuration);
    require(refusal.isEmpty(), refusal);
}

} // namespace lb::JsonConfigService
