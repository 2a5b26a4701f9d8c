#pragma once

#include "models/descriptions.h"

namespace lb {

/// The ScreenScraper account, without its password. A limit of 0 is not known.
struct ScraperAccount {
    QString username;
    QString userId;
    int level = 0;
    int contribution = 0;
    int maxThreads = 0;
    int requestsToday = 0;
    int maxRequestsPerDay = 0;
    /// Lookups that found nothing.
    int missesToday = 0;
    int maxMissesPerDay = 0;
    int maxDownloadSpeed = 0;
    int visits = 0;
    QString lastVisit;
    QString favoriteRegion;

    [[nodiscard]] bool isQuotaSpent() const {
        return (maxRequestsPerDay > 0 && requestsToday >= maxRequestsPerDay) ||
               (maxMissesPerDay > 0 && missesToday >= maxMissesPerDay);
    }
};

/// What a scrape reads, and how patiently.
struct ScraperSettings {
    int maxRequestsPerMinute = 10;
    int timeoutSeconds = 30;
    bool scrapeMetadata = true;
    /// The service's region codes, the most wanted first.
    QStringList regionPriority{"wor", "us", "eu", "jp", "sp", "fr", "de", "it", "kr", "cn"};
    QStringList mediaTypes{"fanart", "ss", "wheel", "box2D", "video"};
};

/// What a service knows about a game. What it does not know is empty.
struct ScrapedMetadata {
    QString title;
    Descriptions descriptions;
    /// Out of 20.
    std::optional<double> rating;
    /// "YYYY-MM-DD" or "YYYY".
    QString releaseDate;
    QString developer;
    QString publisher;
    QString genre;
    QString players;
};

/// A language in which descriptions are stored.
struct DescriptionLanguage {
    const char* code;
    const char* nativeName;
    const char* steamName;
};

inline constexpr DescriptionLanguage kDescriptionLanguages[] = {
    {"en", "English", "english"}, {"es", "Español", "spanish"},  {"fr", "Français", "french"},
    {"de", "Deutsch", "german"},  {"it", "Italiano", "italian"}, {"pt", "Português", "portuguese"},
};

} // namespace lb
