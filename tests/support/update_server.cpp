/*
 * Sets up canned HTTP replies for a release and for a catalogue of systems, and signs them with
 * the `key` member. Construction points the build settings at the loopback address; each publish
 * call then builds its JSON and registers it under the routes named in the header. The package and
 * the manifest are each signed over the very bytes that are served. Publishing again registers the
 * same routes with new replies.
 */
#include "support/update_server.h"

#include "online/updates/release_signature.h"
#include "platform/build_settings.h"

#include <QCryptographicHash>
#include <QJsonDocument>

namespace lb::test {

UpdateServer::UpdateServer() {
    // Read in the constructor's body, when the base class and `key` already exist, since
    // settings() needs both. The settings keep the public key of this moment: replacing `key`
    // later changes the signatures but not the key that is trusted.
    const QJsonObject values = settings();
    for (const QString& key : values.keys())
        BuildSettings::set(key, values[key].toString());
}

QJsonObject UpdateServer::settings() const {
    return {
        {"release_api_url", address()},
        {"release_repository_owner", "team"},
        {"release_repository_name", "app"},
        {"systems_api_url", address()},
        {"systems_repository_owner", "team"},
        {"systems_repository_name", "systems"},
        {"systems_repository_url", address("/raw")},
        {"release_public_keys", key.publicKey()},
    };
}

void UpdateServer::publishRelease(const QString& tag, const QByteArray& package) {
    const QByteArray digest = QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex();
    const QJsonObject asset{
        {"name", "lanternbay-linux-x64-next.zip"},
        {"browser_download_url", address("/download/package")},
        {"size", package.size()},
        {"digest", QString("sha256:" + digest)},
    };
    // The signature's path lies outside "/download/", so it matches `kPackageSignature` and not
    // the wildcard of `kPackage`.
    const QJsonObject signature{
        {"name", "lanternbay-linux-x64-next.zip.sig"},
        {"browser_download_url", address("/signatures/package.sig")},
    };
    on(kFeed, Reply::json({{"tag_name", tag}, {"assets", QJsonArray{asset, signature}}}));
    on(kPackage, Reply{.body = package});
    on(kPackageSignature, Reply{.body = key.sign(package)});
}

void UpdateServer::publishCatalogue(const QString& version, const QStringList& ids,
                                    const QString& minimumApp) {
    // The map is keyed by file name, so a repeated id yields one definition. The ids "nes" and
    // "snes" become "nes.json" and "snes.json".
    QMap<QString, QByteArray> definitions;
    for (const QString& id : ids)
        definitions.insert(id + ".json", definition(id));
    publishDefinitions(version, definitions, minimumApp);
}

void UpdateServer::publishDefinitions(const QString& version, const QMap<QString, QByteArray>& definitions,
                                      const QString& minimumApp) {
    // The listing starts with a file that is no definition and has no digest in the manifest. Two
    // definitions therefore give three entries here but two digests.
    QJsonArray listing{QJsonObject{{"name", "README.md"}}};
    QJsonObject digests;
    for (const auto& [name, text] : definitions.asKeyValueRange()) {
        listing.append(QJsonObject{{"name", name}});
        digests.insert(name, ReleaseSignature::digestOf(text));
        on("GET /raw/systems/" + name, Reply{.body = text});
    }
    const QByteArray manifest = QJsonDocument(QJsonObject{{"latest_version", version},
                                                          {"lanternbay_minimum_version", minimumApp},
                                                          {"definitions", digests}})
                                    .toJson();
    on(kManifest, Reply{.body = manifest});
    // The signature covers the serialised bytes, so the same array must be signed and served;
    // another layout of equal JSON would not match.
    on(kManifestSignature, Reply{.body = key.sign(manifest)});
    on(kListing, Reply::jsonArray(listing));
}

QByteArray UpdateServer::definition(const QString& id, const QString& name) {
    const QJsonObject system{
        {"id", id}, {"name", name}, {"folders", QJsonArray{id}}, {"extensions", QJsonArray{"rom"}}};
    return QJsonDocument(QJsonObject{{"system", system}}).toJson();
}

} // namespace lb::test
