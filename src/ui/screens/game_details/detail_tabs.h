#pragma once

#include <QList>
#include <QString>

namespace lb {

class DetailsTab;
class GameDetailsCardList;
struct SystemModel;

enum class DetailTab { general, gameInfo, achievements, settings };

struct DetailTabEntry {
    DetailTab tab;
    const char* name;
    /// Below "assets/images/icons".
    const char* icon;
    bool (*isOffered)(const SystemModel& system);
    DetailsTab* (*create)(GameDetailsCardList& card);
};

/// The tabs that a game of this system has, in their order on screen.
[[nodiscard]] QList<const DetailTabEntry*> detailTabsFor(const SystemModel& system);

[[nodiscard]] bool hasScreenScraper(const SystemModel& system);

} // namespace lb
