#pragma once

#include "models/scraper_models.h"
#include "online/scraper/request_gate.h"
#include "online/scraper/scraped_media.h"

#include <memory>

namespace lb {

/// The service has refused the user's name or password.
class ScraperLoginRefused : public Error {
public:
    ScraperLoginRefused() : Error("The service refused the username or password") {}
};

/// The service has refused a lookup because the account's requests of the day are spent.
class ScraperQuotaSpent : public Error {
public:
    ScraperQuotaSpent() : Error("The daily request limit is reached") {}
};

/// When the service's daily quotas start again after `now`: at midnight in Paris.
[[nodiscard]] QDateTime nextQuotaReset(const QDateTime& now);

/// ScreenScraper's API, for one account. It must outlive the tasks that it returns.
///
/// Addresses and bodies repeat the passwords, so neither is ever quoted: every `Error` is safe to log and
/// to show. Once `stop` is requested, every call throws.
class ScreenScraperClient {
public:
    using Query = QList<std::pair<QString, QString>>;

    struct Match {
        /// None when the service does not know the file.
        std::optional<Row> game;
        /// The account's figures after this lookup, if the service sent them.
        std::optional<ScraperAccount> account;
    };

    QString username;
    QString password;
    /// Bounds each request as a whole, media downloads included, and not only its silences.
    Milliseconds timeout;
    std::shared_ptr<RequestGate> gate;
    std::stop_token stop;

    /// Uses none of the daily quota.
    [[nodiscard]] QCoro::Task<ScraperAccount> fetchAccount() const;
    [[nodiscard]] QCoro::Task<QVariantList> fetchSystems() const;
    /// Asks up to three times while the service is busy or cannot be understood.
    [[nodiscard]] QCoro::Task<Match> findGame(Query game) const;
    [[nodiscard]] QCoro::Task<HttpResponse> fetchMedia(QUrl address, MediaSlot slot,
                                                       std::function<void(double)> onProgress) const;

private:
    /// The answer's "response"; none for "not found".
    QCoro::Task<std::optional<Row>> call(QString endpoint, Query query, RequestGate::Kind kind) const;
    QCoro::Task<> enterGate(RequestGate::Kind kind) const;
    [[nodiscard]] std::optional<ScraperAccount> accountIn(const Row& response) const;
};

/// What identifies a game file: its kind, name, size and, unless that would take long, its MD5.
/// Reads the file, so it belongs on a worker.
[[nodiscard]] ScreenScraperClient::Query describeRom(const QString& filename, const QString& path);

} // namespace lb
