#pragma once

#include "data/database_adapter.h"
#include "models/system_configuration.h"

namespace lb {

/// Brings `app_emulators` in line with the definitions, one system at a time, inside the caller's
/// transaction. Lives for one rebuild of the catalogue.
class EmulatorSync {
public:
    explicit EmulatorSync(DatabaseAdapter& db);

    /// Writes the entries, and removes the system's emulators that they no longer name together with
    /// the user's choices of them.
    void sync(const QString& systemId, const QList<EmulatorDefinition>& emulators);

    /// Returns the games of other systems that use any of this system's emulators to their own system's
    /// default. The system's own games leave with it, and their choices are kept for their return.
    void releaseGames(const QString& systemId);

    /// Gives each synced system on each operating system the definitions' default, unless the player has
    /// chosen one there. Called last, so that a default which has just been withdrawn is replaced at once.
    void giveDefaults();

private:
    struct CatalogueEmulator;

    struct DefaultCandidate {
        QString systemId;
        int osId;
        QString uniqueId;
    };

    [[nodiscard]] QList<CatalogueEmulator> describe(const QList<EmulatorDefinition>& emulators) const;
    void write(const QString& systemId, const CatalogueEmulator& emulator);
    void removeAllBut(const QString& systemId, const QSet<QString>& keptIds);

    DatabaseAdapter& db;
    QHash<QString, int> osIds;
    // Both tables lack an index for these questions, so they are asked once and not per system.
    QHash<QString, QSet<QString>> storedIdsBySystem;
    QHash<QString, QSet<QString>> gameChoicesBySystem;
    QList<DefaultCandidate> defaultCandidates;
    Statement updateRow;
    Statement adoptRow;
    Statement insertRow;
};

} // namespace lb
