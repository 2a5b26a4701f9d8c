#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "base/clock.h"
#include "models/scraper_models.h"

#include <QCoroTask>

#include <memory>
#include <stop_token>

namespace lb {

class RequestGate;
class ScreenScraperClient;

struct ScrapeRequest {
    QString systemId;
    /// The folder under "media" that takes the files.
    QString systemFolder;
    QString filename;
    QString displayName;
    /// Replaces media files that exist.
    bool forceOverwrite = true;
};

struct ScrapeResult {
    bool success = false;
    /// A translation key.
    QString message;
};

/// The user's ScreenScraper account, and the scraping of one game with it. Notifies when the stored account
/// changes. The password lives in `SecureStorage` only.
class ScreenScraperService : public ChangeNotifier, public AppWide<ScreenScraperService> {
    Q_OBJECT

public:
    ScreenScraperService();
    ~ScreenScraperService() override;

    /// Whether there is an account whose password is at hand. Never throws.
    [[nodiscard]] QCoro::Task<bool> hasSavedCredentials();

    /// Checks the account with the service and stores it. False when the service refuses it; any other
    /// failure throws `Error`, whose text is safe to show.
    [[nodiscard]] QCoro::Task<bool> signIn(QString username, QString password);

    /// Throws `Error`, and then the account stays.
    void signOut();

    /// Asks the service for the account's current figures. A failure is logged.
    QCoro::Task<> refreshAccount();

    /// Stores the game's metadata and media, with its progress in `ScrapingProvider`. A game that is being
    /// scraped already is refused with "scraping_in_progress". Never throws.
    [[nodiscard]] QCoro::Task<ScrapeResult> scrapeSingleGame(ScrapeRequest game);

private:
    /// None without an account.
    QCoro::Task<std::optional<ScreenScraperClient>> savedClient();
    [[nodiscard]] ScreenScraperClient clientFor(const QString& username, const QString& password) const;
    void noteAccount(const ScraperAccount& account);

    QCoro::Task<ScrapeResult> scrape(ScrapeRequest game);
    QCoro::Task<> requireQuota(ScreenScraperClient client);
    void holdBackUntilTheQuotaResets();
    /// 0 when the service does not know the system.
    QCoro::Task<int> serviceSystemId(ScreenScraperClient client, QString systemId);

    std::shared_ptr<RequestGate> gate;
    /// After the service has refused a lookup for the day's quota, nothing is asked before this, unless
    /// another account signs in.
    std::optional<Milliseconds> quotaBackAt;
    /// The ids found by name for systems whose definition has none.
    QHash<QString, int> discoveredSystems;
    std::stop_source shutdown;
};

} // namespace lb
