#pragma once

#include "base/clock.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QUrl>

#include <functional>
#include <optional>
#include <stop_token>

namespace lb {

using HttpHeaders = QMap<QByteArray, QByteArray>;

/// One field of a multipart upload; a file when it has a file name.
struct FormPart {
    QString name;
    QByteArray contents;
    QString fileName;
};

/// What a request brings back. Each kind has a cap on the size of the body and a deadline for the whole
/// exchange, so that no server can hold a screen or fill the memory or the disk.
enum class BodyKind { answer, picture, video, save, package };

struct BodyLimits {
    /// Bytes of the body, whether or not they are announced.
    qint64 largest;
    /// For the whole exchange, from the first request to the last byte of the last redirect.
    Milliseconds longest;
};

struct HttpRequest {
    QUrl url;
    QByteArray method = "GET";
    HttpHeaders headers;
    QByteArray body;
    /// The request gives up when no data has moved for this long.
    Milliseconds idleLimit = 30s;
    /// Sets the cap on the body and, unless `totalLimit` is given, the deadline.
    BodyKind kind = BodyKind::answer;
    /// A limit for the whole exchange, however lively it is, in place of that of `kind`.
    std::optional<Milliseconds> totalLimit;
    /// Requesting a stop (on the UI thread) ends the request as `HttpFailure::cancelled`.
    std::stop_token stop;

    /// Appends a query parameter, encoding every reserved character, "+" included.
    void addQuery(const QString& name, const QString& value);
    void setBearerToken(const QString& token);
    void setJson(const QJsonObject& json);
    void setForm(const QList<FormPart>& parts);
};

/// Why there is no usable answer. A status such as 404 is an answer, not a failure.
enum class HttpFailure { none, badAddress, network, timedOut, cancelled, storage, rejected, tooLarge };

struct HttpResponse {
    /// 0 when the request failed, even after a status line had arrived.
    int status = 0;
    /// Names are in lower case.
    HttpHeaders headers;
    QByteArray body;
    HttpFailure failure = HttpFailure::none;
    /// Describes the failure. Never holds the address, whose query may carry passwords: safe to log.
    QString error;

    [[nodiscard]] bool failed() const { return failure != HttpFailure::none; }
    [[nodiscard]] bool ok() const { return status == 200; }

    /// The body as a JSON object; empty when it is anything else.
    [[nodiscard]] QJsonObject json() const;
};

struct DownloadTarget {
    /// Its folder is created when needed.
    QString path;
    /// Bytes so far and the total, which is -1 while unknown. May outlive its caller: guard what it uses.
    std::function<void(qint64 received, qint64 total)> onProgress;
    /// Judges the complete file before it takes the place of `path`. Runs on a worker.
    std::function<bool(const QString& temporaryPath)> accept;
};

/// Every request of the application. UI thread only; nothing here throws.
///
/// An empty or insecure address fails without a request. Redirects are followed to secure addresses
/// only, and the "Authorization" header never follows one to another server.
namespace HttpClient {

/// A body of any status that would pass the cap of its kind ends the request as `HttpFailure::tooLarge`
/// as soon as that is known: when its length is announced, else at the byte that passes the cap. A body
/// that is kept in memory, which is every one but that of a successful download, is held to the cap of an
/// answer as well.
[[nodiscard]] QCoro::Task<HttpResponse> send(HttpRequest request);

[[nodiscard]] QCoro::Task<HttpResponse> get(QUrl url);

/// Streams an answer of status 200 into a file. The file is in place exactly when the response is `ok`;
/// otherwise what was there before is untouched, and the response holds the body of another status.
[[nodiscard]] QCoro::Task<HttpResponse> download(HttpRequest request, DownloadTarget target);

[[nodiscard]] BodyLimits limitsOf(BodyKind kind);

/// For tests: replaces the limits of a kind for the rest of the process.
void setLimits(BodyKind kind, BodyLimits limits);

} // namespace HttpClient
} // namespace lb
