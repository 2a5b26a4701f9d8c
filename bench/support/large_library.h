#pragma once

#include "support/test_library.h"

namespace lb::bench {

/// A library whose ROM folder holds 50,000 empty files in 10 systems, not yet scanned.
class LargeLibrary : public test::TestLibrary {
public:
    static constexpr int kGames = 50'000;
    static constexpr int kSystems = 10;

    /// With another number of files, still in 10 systems.
    explicit LargeLibrary(int games = kGames);

    /// Gives every file its row, in one transaction and with nothing else done.
    void insertRows() const;

    /// Empties the ROM table, with the games it keeps for their return, and leaves the database file as
    /// compact as a new one.
    static void forgetRows();

private:
    struct Game {
        QString systemId;
        QString filename;
        QString path;
    };

    QList<Game> games;
};

} // namespace lb::bench
