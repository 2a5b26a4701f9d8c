#pragma once

#include "models/database_game_model.h"

namespace lb {

/// A system's display switches, and the extensions that it may hide.
struct ListNameRules {
    bool preferFileName = false;
    bool hideExtension = true;
    bool hideParentheses = true;
    bool hideBrackets = true;
    /// Without the dot.
    QStringList extensions;
};

struct ListName {
    QString text;
    bool isScrapedTitle = false;
};

/// The name under which lists show a game; never empty. Runs once for every game of the library.
[[nodiscard]] ListName resolveListDisplayName(const DatabaseGameModel& game, const ListNameRules& rules);

} // namespace lb
