/*
 * Builds the requests of the sync API and turns the responses into `CloudResult` or `CloudAnswer`
 * values, so that callers look at a result and its message. Most requests go through
 * `CloudApi::sendSigned`. The download sets the bearer token itself, because it runs through
 * `HttpClient::download`, which writes to a file and has the arrival compared with its record.
 */
#include "online/cloud/lux_sync_service.h"

#include "base/error.h"
#include "online/cloud/save_comparison.h"

namespace lb::LuxSyncService {
namespace {

constexpr auto kServer = "cloud_sync_url";

QList<LuxSyncFile> readFiles(const Row& body) {
    // Taking a missing list for an empty one would make every save look new.
    if (!body.contains("files"))
        throw Error("The server's answer holds no file list");
    return CloudApi::recordsOf<LuxSyncFile>(body.value("files"));
}

// The size must always match, the digest only when the record has one: a record of 8192 bytes
// without a digest accepts any readable file of that size. A file that cannot be read counts as no
// match, so the exception does not reach the download.
bool matchesRecord(const QString& path, const LuxSyncFile& record) {
    try {
        const LocalSave arrived = LocalSave::read(path);
        return arrived.size == record.fileSize &&
               (hashOf(record).isEmpty() || arrived.hash == hashOf(record));
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

QCoro::Task<CloudAnswer<QList<LuxSyncFile>>> listFiles(QString prefix) {
    HttpRequest request = CloudApi::get(kServer, "/api/v1/files");
    // With no prefix the query is left out, which asks for all of the account's files.
    if (!prefix.isEmpty())
        request.addQuery("prefix", prefix);
    const HttpResponse response = co_await CloudApi::sendSigned(request);
    co_return CloudApi::answerOf(response, CloudApi::resultOf(response, "Failed to list files"), readFiles);
}

QCoro::Task<CloudResult> checkFile(SaveUpload save) {
    // The base digest goes along so that the server can judge a conflict here as it would for
    // `uploadFile`, before a large save is sent.
    const QJsonObject body{
        {"file_path", save.cloudPath}, {"file_size", save.contents.size()}, {"base_hash", save.baseHash}};
    const HttpRequest request = CloudApi::post(kServer, "/api/v1/files/check", body);
    const HttpResponse response = co_await CloudApi::sendSigned(request);
    co_return CloudApi::resultOf(response, "Failed to check file");
}

QCoro::Task<CloudAnswer<LuxSyncFile>> uploadFile(SaveUpload save) {
    // Begun with `get` and then switched to POST, because the body is a form with a file in it and
    // not the JSON object that `CloudApi::post` takes.
    HttpRequest request = CloudApi::get(kServer, "/api/v1/upload");
    request.method = "POST";
    // The deadline covers sending the save too; the answer stays as small as any other.
    request.kind = BodyKind::save;
    // The file part is named by the last piece of the path, so "snes/a/b.srm" is sent as "b.srm".
    request.setForm({{"file_path", save.cloudPath.toUtf8()},
                     {"game_name", save.gameName.toUtf8()},
                     {"file_hash", save.hash.toUtf8()},
                     {"base_hash", save.baseHash.toUtf8()},
                     {"file_modified_at_timestamp", QByteArray::number(save.modifiedAt)},
                     {"file", save.contents, save.cloudPath.section('/', -1)}});
    const HttpResponse response = co_await CloudApi::sendSigned(request);
    const CloudResult result = CloudApi::resultOf(response, "Failed to upload file", {200, 201});
    co_return CloudApi::answerOf(response, result, LuxSyncFile::fromJson);
}

QCoro::Task<CloudResult> downloadFile(LuxSyncFile file, QString path) {
    HttpRequest request = CloudApi::get(kServer, "/api/v1/download");
    request.addQuery("id", file.id);
    const QString token = co_await CloudApi::readToken();
    request.setBearerToken(token);
    request.kind = BodyKind::save;

    DownloadTarget target;
    target.path = path;
    // Hashes the file that arrived, so a cut-off or altered download is refused. The record is
    // captured by value, and the check depends on nothing outside itself.
    target.accept = [file](const QString& arrived) { return matchesRecord(arrived, file); };
    const HttpResponse response = co_await HttpClient::download(request, target);
    co_return CloudApi::resultOf(response, "Failed to download file");
}

QCoro::Task<CloudResult> deleteFile(QString id) {
    HttpRequest request = CloudApi::get(kServer, "/api/v1/files");
    request.method = "DELETE";
    request.addQuery("id", id);
    const HttpResponse response = co_await CloudApi::sendSigned(request);
    // A deletion may be answered with 204, which has no body, so that counts as success too.
    co_return CloudApi::resultOf(response, "Failed to delete file", {200, 204});
}

QCoro::Task<CloudAnswer<LuxSyncQuota>> getQuota() {
    const HttpRequest request = CloudApi::get(kServer, "/api/v1/quota");
    const HttpResponse response = co_await CloudApi::sendSigned(request);
    co_return CloudApi::answerOf(response, CloudApi::resultOf(response, "Failed to get quota"),
                                 LuxSyncQuota::fromJson);
}

} // namespace lb::LuxSyncService
