#include "support/update_server.h"

#include "platform/build_settings.h"

#include <QCryptographicHash>
#include <QJsonDocument>

namespace lb::test {

UpdateServer::UpdateServer() {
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
    on(kFeed, Reply::json({{"tag_name", tag}, {"assets", QJsonArray{asset}}}));
    on(kPackage, Reply{.body = package});
}

void UpdateServer::publishCatalogue(const QString& version, const QStringList& ids,
                                    const QString& minimumApp) {
    on(kManifest, Reply::json({{"latest_version", version}, {"lanternbay_minimum_version", minimumApp}}));
    QJsonArray listing{QJsonObject{{"name", "README.md"}}};
    for (const QString& id : ids) {
        listing.append(QJsonObject{{"name", QString(id + ".json")}});
        on("GET /raw/systems/" + id + ".json", Reply{.body = definition(id)});
    }
    on(kListing, Reply::jsonArray(listing));
}

QByteArray UpdateServer::definition(const QString& id, const QString& name) {
    const QJsonObject system{
        {"id", id}, {"name", name}, {"folders", QJsonArray{id}}, {"extensions", QJsonArray{"rom"}}};
    return QJsonDocument(QJsonObject{{"system", system}}).toJson();
}

} // namespace lb::test
