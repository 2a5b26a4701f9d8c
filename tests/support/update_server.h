#pragma once

#include "support/loopback_server.h"
#include "support/release_key.h"

namespace lb::test {

/// The release feed and the systems repository, which sign what they publish with a key of their own.
/// Points the build's settings at itself, and makes its key the one that is trusted.
class UpdateServer : public LoopbackServer {
public:
    static constexpr auto kFeed = "GET /repos/team/app/releases/latest";
    static constexpr auto kPackage = "GET /download/*";
    static constexpr auto kPackageSignature = "GET /signatures/*";
    static constexpr auto kManifest = "GET /raw/manifest.json";
    static constexpr auto kManifestSignature = "GET /raw/manifest.json.sig";
    static constexpr auto kListing = "GET /repos/team/systems/contents/systems";

    UpdateServer();

    /// What "services.json" must hold to reach this server and trust its key.
    [[nodiscard]] QJsonObject settings() const;

    /// Publishes a release with this package for Linux, its true digest and its signature.
    void publishRelease(const QString& tag, const QByteArray& package);

    /// Publishes a catalogue of a system for each id.
    void publishCatalogue(const QString& version, const QStringList& ids, const QString& minimumApp = {});

    /// Publishes a catalogue of these definition files, by name, with a signed manifest of their digests.
    void publishDefinitions(const QString& version, const QMap<QString, QByteArray>& definitions,
                            const QString& minimumApp = {});

    /// Signs what this server publishes from now on.
    ReleaseKey key;

    /// The definition of a system whose games are "<id>/*.rom".
    [[nodiscard]] static QByteArray definition(const QString& id, const QString& name = "Pocket Comet");
};

} // namespace lb::test
