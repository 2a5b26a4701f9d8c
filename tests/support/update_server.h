#pragma once

#include "support/loopback_server.h"

namespace lb::test {

/// The release feed and the systems repository. Points the build's settings at itself.
class UpdateServer : public LoopbackServer {
public:
    static constexpr auto kFeed = "GET /repos/team/app/releases/latest";
    static constexpr auto kPackage = "GET /download/*";
    static constexpr auto kManifest = "GET /raw/manifest.json";
    static constexpr auto kListing = "GET /repos/team/systems/contents/systems";

    UpdateServer();

    /// What "services.json" must hold to reach this server.
    [[nodiscard]] QJsonObject settings() const;

    /// Publishes a release with this package for Linux, and its true digest.
    void publishRelease(const QString& tag, const QByteArray& package);

    /// Publishes a catalogue of a system for each id.
    void publishCatalogue(const QString& version, const QStringList& ids, const QString& minimumApp = {});

    /// The definition of a system whose games are "<id>/*.rom".
    [[nodiscard]] static QByteArray definition(const QString& id, const QString& name = "Pocket Comet");
};

} // namespace lb::test
