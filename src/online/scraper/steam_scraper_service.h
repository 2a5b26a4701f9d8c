#pragma once

#include "base/app_wide.h"

#include <QCoroTask>

#include <stop_token>

namespace lb {

/// Completes the Steam library's metadata and pictures from the Steam store, which needs no account.
class SteamScraperService : public AppWide<SteamScraperService> {
public:
    ~SteamScraperService() { shutdown.request_stop(); }

    /// Fetches what the Steam games lack, and tells `ScrapingProvider` after each one. Called during a run,
    /// it makes that run look again when it is through. Never throws.
    QCoro::Task<> scrapeSteamGames();

private:
    bool isRunning = false;
    bool looksAgain = false;
    std::stop_source shutdown;
};

} // namespace lb
