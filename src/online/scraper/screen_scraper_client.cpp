/*
 * Sends requests to the service for one account and sorts the answers into results, "not found"
 * and errors. The account, system and game lookups share one path that adds the credentials, waits
 * at the gate, sends, reads the body and retries passing failures. Media downloads use the same
 * gate but hand their failures back as responses. The gate is shared through a pointer, so the
 * limits written into it from an answer also reach other clients that hold it.
 */
#include "online/scraper/screen_scraper_client.h"

#include "base/app_info.h"
#include "online/scraper/screen_scraper_answers.h"
#include "platform/build_settings.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTimeZone>

namespace lb {
namespace {

// Counts the first try, so a call pauses at most twice between its attempts.
constexpr int kAttempts = 3;
constexpr Milliseconds kRetryPause = 2s;
// In bytes: 268,435,456. A file of exactly this size is still hashed.
constexpr qint64 kLargestHashedFile = 256 << 20;

// One row matches by its status or by its phrase, and a row without a phrase by its status alone.
struct Refusal {
    int status;
    /// The service's phrase, which can also come with another status.
    const char* phrase;
    const char* meaning;
    // Whether a later attempt may succeed. Rows that leave it out end the call at once.
    bool mayPass = false;
};

// The first matching row wins. A body with "API totalement" counts as closed even when its status
// is 200, provided that it held no readable answer.
constexpr Refusal kRefusals[] = {
    {400, "Champ crc", "The service could not read the request"},
    {401, "pour les non membres", "The service is overloaded", true},
    {423, "API totalement", "The service is closed"},
    {426, "blacklist", "The service has banned this version of the application"},
    {429, nullptr, "Too many requests", true},
    {431, nullptr, "The daily limit of unknown games is reached"},
};

/// Why an answer is of no use, when asking again may help. Throws when it will not.
QString passingFailure(const HttpResponse& response) {
    if (response.failure == HttpFailure::badAddress)
        throw Error(response.error);
    if (response.status == 403 || response.body.contains("Erreur de login")) {
        if (response.body.contains("développeur"))
            throw Error("The service refused the application's developer account");
        throw ScraperLoginRefused();
    }
    if (response.status == 430 || response.body.contains("Votre quota de scrape"))
        throw ScraperQuotaSpent();
    for (const Refusal& refusal : kRefusals) {
        if (response.status != refusal.status && !(refusal.phrase && response.body.contains(refusal.phrase)))
            continue;
        if (!refusal.mayPass)
            throw Error(refusal.meaning);
        return refusal.meaning;
    }
    // A successful status gets this far only when the body could not be parsed.
    return response.ok() ? "The service's answer could not be read" : failureText(response);
}

} // namespace

QDateTime nextQuotaReset(const QDateTime& now) {
    QTimeZone paris("Europe/Paris");
    if (!paris.isValid()) // A system without time zone data: Paris in winter.
        paris = QTimeZone(3600);
    // The date is taken in Paris before a day is added. At 23:30 UTC on 30 June it is already 1
    // July there, so the reset is midnight at the start of 2 July. Adding a calendar day instead
    // of 24 hours keeps this right when the clocks change.
    const QDate today = now.toTimeZone(paris).date();
    return QDateTime(today.addDays(1), QTime(0, 0), paris);
}

QCoro::Task<ScraperAccount> ScreenScraperClient::fetchAccount() const {
    const Query none;
    const std::optional<Row> response = co_await call("/ssuserInfos.php", none, RequestGate::Kind::other);
    // "Not found" is read as an empty row, which holds no account and so ends in the error below.
    const std::optional<ScraperAccount> account = accountIn(response.value_or(Row()));
    if (!account)
        throw Error("The service sent no account");
    co_return *account;
}

QCoro::Task<QVariantList> ScreenScraperClient::fetchSystems() const {
    const Query none;
    const std::optional<Row> response = co_await call("/systemesListe.php", none, RequestGate::Kind::other);
    co_return response.value_or(Row()).value("systemes").toList();
}

QCoro::Task<ScreenScraperClient::Match> ScreenScraperClient::findGame(Query game) const {
    const std::optional<Row> response = co_await call("/jeuInfos.php", game, RequestGate::Kind::lookup);
    // The account is read whether or not a game was found, so the figures of a miss reach the
    // caller too. After a plain "not found" answer both members stay empty.
    Match match{.account = accountIn(response.value_or(Row()))};
    const Row found = response.value_or(Row()).value("jeu").toMap();
    if (!found.isEmpty() && !ScreenScraperAnswers::isPlaceholder(found))
        match.game = found;
    co_return match;
}

QCoro::Task<HttpResponse> ScreenScraperClient::fetchMedia(QUrl address, MediaSlot slot,
                                                          std::function<void(double)> onProgress) const {
    const HttpRequest request{.url = address, .idleLimit = timeout, .totalLimit = timeout, .stop = stop};
    for (int attempt = 1;; ++attempt) {
        co_await enterGate(RequestGate::Kind::other);
        // Gives the place back however the attempt ends: by return, by retry or by an exception.
        const auto leaveGate = qScopeGuard([this] { gate->leave(); });
        const HttpResponse response = co_await downloadMedia(request, slot, onProgress);
        // Only "too many requests" is tried again. Other failures, and the third such refusal, go
        // back to the caller as the response.
        if (response.status != 429 || attempt == kAttempts)
            co_return response;
        co_await Clock::delay(kRetryPause);
    }
}

QCoro::Task<std::optional<Row>> ScreenScraperClient::call(QString endpoint, Query query,
                                                          RequestGate::Kind kind) const {
    const QString developer = BuildSettings::value("scraper_developer_id");
    if (developer.isEmpty())
        throw Error("This build has no ScreenScraper developer account");

    HttpRequest request{.url = BuildSettings::address("scraper_api_url", endpoint),
                        .idleLimit = timeout,
                        .totalLimit = timeout,
                        .stop = stop};
    if (request.url.isEmpty())
        throw Error("No address is configured");
    request.addQuery("devid", developer);
    request.addQuery("devpassword", BuildSettings::value("scraper_developer_password"));
    request.addQuery("softname", AppInfo::name());
    request.addQuery("output", "json");
    request.addQuery("ssid", username);
    request.addQuery("sspassword", password);
    for (const auto& [name, value] : query)
        request.addQuery(name, value);

    for (int attempt = 1;; ++attempt) {
        // Each attempt passes the gate anew, so retries are subject to its limits as well.
        co_await enterGate(kind);
        const HttpResponse response = co_await HttpClient::send(request);
        // The place is given back before the check for a stop, which may throw and would otherwise
        // keep it taken.
        gate->leave();
        throwIfStopped(stop);

        // A readable answer is accepted before the body is searched for error phrases, so a
        // description that happens to contain one is not taken for a refusal.
        if (response.ok()) {
            if (const std::optional<Row> answer = ScreenScraperAnswers::readResponse(response.body))
                co_return answer;
        }
        if (response.status == 404 || response.body.contains("non trouvée"))
            co_return std::nullopt;
        // Throws at once for a refusal that will not pass. Otherwise its text is kept as the error
        // to throw if this was the last attempt.
        const QString failure = passingFailure(response);
        if (attempt == kAttempts)
            throw Error(failure);
        co_await Clock::delay(kRetryPause);
    }
}

QCoro::Task<> ScreenScraperClient::enterGate(RequestGate::Kind kind) const {
    // After a wait the gate is asked again, because being told to wait does not reserve a place.
    // The stop is looked at on each round and not during the wait itself.
    for (;;) {
        throwIfStopped(stop);
        const Milliseconds wait = gate->tryEnter(kind);
        if (wait == 0ms)
            co_return;
        co_await Clock::delay(wait);
    }
}

std::optional<ScraperAccount> ScreenScraperClient::accountIn(const Row& response) const {
    const Row user = response["ssuser"].toMap();
    ScraperAccount account = ScreenScraperAnswers::readAccount(user);
    if (account.username.isEmpty())
        return std::nullopt;
    // The name used to sign in replaces the one the service sent, so the account can later be
    // compared with the stored one by name.
    account.username = username;
    // A side effect on the shared gate, which a const method can have because only the pointer is
    // const.
    gate->limits.requestsPerMinute = intOf(user["maxrequestspermin"]).value_or(0);
    return account;
}

ScreenScraperClient::Query describeRom(const QString& filename, const QString& path) {
    const QFileInfo info(path);
    // A folder is described by its kind and name alone, without a size or hash.
    if (info.isDir())
        return {{"romtype", "dossier"}, {"romnom", filename}};

    const QStringList discImages{"iso", "cue", "chd", "gdi", "cso", "rvz"};
    ScreenScraperClient::Query query{
        {"romtype", discImages.contains(info.suffix().toLower()) ? "iso" : "rom"}, {"romnom", filename}};
    // Qt also reports 0 for a file that does not exist, so a missing file is still looked up by
    // its name.
    if (info.size() == 0)
        return query;
    query.append({"romtaille", QString::number(info.size())});

    QFile file(path);
    QCryptographicHash md5(QCryptographicHash::Md5);
    // A file that is too large, or cannot be opened or read to its end, goes without a hash. Its
    // name and size are still sent.
    if (info.size() <= kLargestHashedFile && file.open(QIODevice::ReadOnly) && md5.addData(&file))
        query.append({"md5", QString::fromLatin1(md5.result().toHex())});
    return query;
}

} // namespace lb
