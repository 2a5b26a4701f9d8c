/*
 * Turns the service's JSON into the program's own records. A body is repaired and parsed into a
 * row first, and the other readers then pick values out of that row or out of parts of it. Where
 * the service offers several entries by region, language or type, one shared search takes the
 * first wanted value that matches and falls back to the first entry. The functions keep no state
 * between calls, and absent members mostly become empty text or 0 instead of errors.
 */
#include "online/scraper/screen_scraper_answers.h"

#include "base/game_utils.h"
#include "models/media_folder.h"
#include "models/system_model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace lb {

QList<ScraperMediaKind> scraperMediaKinds() {
    return {{"fanart", MediaType::kFanarts, {"fanart"}},
            {"ss", MediaType::kScreenshots, {"ss", "sstitle"}},
            {"wheel", MediaType::kWheels, {"wheel", "wheel-hd"}},
            {"box2D", MediaType::kBox2d, {"box-2D"}},
            {"video", MediaType::kVideos, {"video-normalized", "video"}}};
}

// Numbered entities are decoded here, after the general cleanup. Each search resumes one character
// past the last replacement, so a decoded "&" cannot form a new entity with the text behind it:
// "&#38;#39;" ends the loop as "&#39;". Six digits at most keep the number within 999999, which is
// below the last Unicode code point.
QString plainText(const QVariant& value) {
    static const QRegularExpression kNumberedEntity(R"(&#(\d{1,6});)");
    QString text = GameUtils::cleanupDescription(textOf(value));
    for (auto found = kNumberedEntity.match(text); found.hasMatch();
         found = kNumberedEntity.match(text, found.capturedStart() + 1)) {
        const char32_t character = found.captured(1).toUInt();
        text.replace(found.capturedStart(), found.capturedLength(), QString::fromUcs4(&character, 1));
    }
    return text.trimmed();
}

namespace ScreenScraperAnswers {
namespace {

// Expects the backslash at the start of the text. Six bytes are enough for the longest escape, a
// "u" with four hex digits.
bool beginsWithEscape(const QByteArray& text) {
    static const QRegularExpression kEscape(R"(^\\(["\\/bfnrt]|u[0-9a-fA-F]{4}))");
    return kEscape.match(QString::fromLatin1(text)).hasMatch();
}

/// Drops commas before a closing brace, and escapes backslashes that escape nothing.
QByteArray repairJson(const QByteArray& json) {
    QByteArray repaired;
    bool inText = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        // A quote reached here opens or closes a string, since the branch below steps over escaped
        // quotes.
        if (json[i] == '"') {
            inText = !inText;
        } else if (inText && json[i] == '\\') {
            // A valid escape is copied as its two characters, and the skip keeps an escaped quote
            // from toggling `inText`. Any other backslash is doubled: "\g" becomes "\\g", while
            // "\n" stays as it is.
            repaired += '\\';
            if (beginsWithEscape(json.mid(i, 6)))
                ++i;
        } else if (!inText && json[i] == ',' &&
                   QByteArrayView(json).sliced(i + 1).trimmed().startsWith('}')) {
            continue;
        }
        repaired += json[i];
    }
    return repaired;
}

/// The entry whose `key` comes first in `wanted`, else the first entry.
Row best(const QVariantList& entries, const QString& key, const QStringList& wanted) {
    for (const QString& value : wanted) {
        for (const QVariant& entry : entries) {
            if (textOf(entry.toMap().value(key)) == value)
                return entry.toMap();
        }
    }
    return entries.value(0).toMap();
}

/// The player's regions, else the world-wide entry, else the service's own, else the first.
Row bestForRegion(const QVariantList& entries, const QStringList& regions) {
    return best(entries, "region", regions + QStringList{"wor", "ss"});
}

QString textMember(const QVariant& object) {
    return plainText(object.toMap().value("text"));
}

// Takes the genre flagged as the main one, or the first one listed, and then its name in the
// user's language, in English, or in whichever language comes first.
QString mainGenre(const Row& game, const QString& language) {
    const Row genre = best(game["genres"].toList(), "principale", {"1"});
    return textMember(best(genre["noms"].toList(), "langue", {language, "en"}));
}

// Reduces a name to lower-case letters and digits, so "Mega-Drive" and "mega drive" both become
// "megadrive". A name made only of punctuation becomes empty, which callers have to rule out
// before comparing.
QString comparable(const QString& name) {
    return name.toLower().removeIf([](QChar character) { return !character.isLetterOrNumber(); });
}

} // namespace

// None covers both a body that does not parse even after the repair and one whose "response" is
// missing or is not an object.
std::optional<Row> readResponse(const QByteArray& body) {
    const QJsonValue response = QJsonDocument::fromJson(repairJson(body)).object().value("response");
    return response.isObject() ? std::optional(response.toObject().toVariantMap()) : std::nullopt;
}

ScraperAccount readAccount(const Row& user) {
    // A figure that is missing or unreadable becomes 0, so 0 can also mean that the service did
    // not send it.
    const auto number = [&](const char* key) { return intOf(user[key]).value_or(0); };
    return {.username = textOf(user["id"]),
            .userId = textOf(user["numid"]),
            .level = number("niveau"),
            .contribution = number("contribution"),
            .maxThreads = number("maxthreads"),
            .requestsToday = number("requeststoday"),
            .maxRequestsPerDay = number("maxrequestsperday"),
            .missesToday = number("requestskotoday"),
            .maxMissesPerDay = number("maxrequestskoperday"),
            .maxDownloadSpeed = number("maxdownloadspeed"),
            .visits = number("visites"),
            .lastVisit = textOf(user["datedernierevisite"]),
            .favoriteRegion = textOf(user["favregion"])};
}

// Either sign is enough: the flag, or the marker at the start of any one of the names.
bool isPlaceholder(const Row& game) {
    return flagOf(game["notgame"]) || std::ranges::any_of(game["noms"].toList(), [](const QVariant& name) {
               return textMember(name).startsWith("ZZZ(notgame)", Qt::CaseInsensitive);
           });
}

ScrapedMetadata readMetadata(const Row& game, const QStringList& regions, const QString& language) {
    ScrapedMetadata metadata{
        .title = textMember(bestForRegion(game["noms"].toList(), regions)).replace(" : ", ": "),
        .rating = realOf(game["note"].toMap().value("text")),
        .releaseDate = textMember(bestForRegion(game["dates"].toList(), regions)),
        .developer = textMember(game["developpeur"]),
        .publisher = textMember(game["editeur"]),
        .genre = mainGenre(game, language),
        .players = textMember(game["joueurs"])};
    // Descriptions are kept in all the languages sent, each with its code, unlike the genre, for
    // which one language is chosen here.
    for (const QVariant& synopsis : game["synopsis"].toList())
        metadata.descriptions.entries.append(
            {textOf(synopsis.toMap().value("langue")), textMember(synopsis)});
    return metadata;
}

// With "eu" as the only region, a "sstitle" for "eu" beats an "ss" for "us", but an "ss" for "eu"
// beats both. The sort puts the better type first, and the region search then takes the first
// entry that fits.
QUrl mediaAddress(const Row& game, const ScraperMediaKind& kind, const QStringList& regions) {
    QVariantList offers = game["medias"].toList();
    offers.removeIf([&](const QVariant& offer) {
        const Row media = offer.toMap();
        // Media whose parent is not the game itself are dropped, even when their type fits.
        return !kind.wireTypes.contains(textOf(media["type"])) || textOf(media["parent"]) != "jeu";
    });
    // A wanted region weighs more than the better type; within a region, the better type wins.
    std::ranges::stable_sort(offers, {}, [&](const QVariant& offer) {
        return kind.wireTypes.indexOf(textOf(offer.toMap().value("type")));
    });
    if (offers.isEmpty())
        return {};
    return QUrl(textOf(bestForRegion(offers, regions).value("url")));
}

int findSystem(const QVariantList& listed, const SystemModel& system) {
    // The real name is tried against the whole list before the folder name, so a match on the
    // folder name never wins over one on the real name.
    for (const QString& ownName : {comparable(system.realName), comparable(system.folderName)}) {
        for (const QVariant& entry : listed) {
            const Row names = entry.toMap().value("noms").toMap();
            // The common names arrive as one comma-separated text, and the regional ones are added
            // as further candidates.
            QStringList known = textOf(names["noms_commun"]).split(',');
            known << textOf(names["nom_eu"]) << textOf(names["nom_us"]) << textOf(names["nom_jp"]);
            const auto isOwnName = [&](const QString& name) { return comparable(name) == ownName; };
            // Without the check for an empty name, a system whose name has no letters or digits
            // would match the first entry that lacks one of its regional names.
            if (!ownName.isEmpty() && std::ranges::any_of(known, isOwnName))
                return intOf(entry.toMap().value("id")).value_or(0);
        }
    }
    return 0;
}

} // namespace ScreenScraperAnswers
} // namespace lb
