#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"

#include <QHash>

#include <optional>

namespace lb {

struct ScrapeProgress {
    /// A translation key.
    QString status;
    /// From 0 to 1.
    double fraction = 0;
};

/// The scrapes under way, whichever screen started them. A game is its system's id and its file name.
class ScrapingProvider : public ChangeNotifier, public AppWide<ScrapingProvider> {
    Q_OBJECT

public:
    /// The most requests in flight at once, however many the account allows.
    static constexpr int kMaxThreads = 4;

    [[nodiscard]] bool isIdle() const { return running.isEmpty(); }

    /// None unless the game is being scraped.
    [[nodiscard]] std::optional<ScrapeProgress> progressOf(const QString& systemId,
                                                           const QString& filename) const;

    void report(const QString& systemId, const QString& filename, const ScrapeProgress& progress);
    void finish(const QString& systemId, const QString& filename);

signals:
    /// The game's scrape has begun, moved on or ended.
    void progressChanged(const QString& systemId, const QString& filename);
    /// The game's stored metadata or media are not what they were.
    void gameUpdated(const QString& systemId, const QString& filename);
    /// A media file has been written or removed, so decoded copies of it are stale.
    void mediaChanged(const QString& path);

private:
    QHash<std::pair<QString, QString>, ScrapeProgress> running;
};

} // namespace lb
