/*
 * Runs HTTP requests through one shared network manager and turns every outcome into an
 * HttpResponse. A request goes through perform, which makes one Exchange per hop and checks each
 * redirect before it follows it, all under a single deadline. An Exchange gathers the body in
 * memory or hands it to a sink, and a failure recorded by abort outranks whatever the reply
 * reports. A download adds a sink that writes to a staged file, which a worker then moves into
 * place.
 */
#include "platform/http_client.h"

#include "base/app_info.h"
#include "base/byte_size.h"
#include "base/error.h"
#include "base/worker.h"
#include "platform/build_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QSaveFile>
#include <QUuid>

#include <array>
#include <filesystem>

namespace lb::HttpClient {
namespace {

constexpr int kMaxRedirects = 10;

/// Qt reads no further from the connection while this much waits unread, so that a fast server cannot fill
/// the memory between two checks of the cap.
constexpr qint64 kReadBuffer = 1 << 20;

/// By kind: a picture is shown whole, a video or a package is streamed to a file.
std::array<BodyLimits, 5>& limitTable() {
    // The rows follow the order of BodyKind, whose value is the index. The LL matters: 2 << 30
    // would overflow an int.
    static std::array<BodyLimits, 5> table{{
        {.largest = 32LL << 20, .longest = 2min},   // answer
        {.largest = 32LL << 20, .longest = 2min},   // picture
        {.largest = 512LL << 20, .longest = 15min}, // video
        {.largest = 1LL << 30, .longest = 15min},   // save
        {.largest = 2LL << 30, .longest = 1h},      // package
    }};
    return table;
}

/// Takes the body of a 200 answer piece by piece, with the expected total. False when it cannot.
using BodySink = std::function<bool(const QByteArray& piece, qint64 total)>;

QNetworkAccessManager& network() {
    // The application owns the manager. The QPointer turns null when it is deleted with the
    // application, so a later application object gets a new one.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

HttpResponse failure(HttpFailure kind, const QString& error) {
    return {.failure = kind, .error = error};
}

/// Qt's own error texts quote the address, so these stand in for them. Empty for a mere HTTP status.
QString transportError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return "Connection refused";
    case QNetworkReply::RemoteHostClosedError:
        return "Connection closed before the answer was complete";
    case QNetworkReply::HostNotFoundError:
        return "Host not found";
    case QNetworkReply::TimeoutError:
        return "Connection timed out";
    case QNetworkReply::SslHandshakeFailedError:
        return "Secure connection failed";
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
        return "Unreadable answer";
    default:
        // Qt numbers connection and proxy errors below 200 and errors that stem from an HTTP
        // status above it. So a 404, which Qt reports as error 203, gives an empty text and stays
        // an answer.
        const bool belowHttp = error != QNetworkReply::NoError && error <= QNetworkReply::UnknownProxyError;
        return belowHttp ? "Network error " + QString::number(error) : QString();
    }
}

QNetworkReply* start(const HttpRequest& request) {
    QNetworkRequest wire(request.url);
    // A redirect must come back as a plain answer, so that follow can check its address first.
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Cookies that an answer sets are not stored, so they do not leak into later requests through
    // the shared manager.
    wire.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    wire.setHeader(QNetworkRequest::UserAgentHeader, AppInfo::name() + '/' + AppInfo::version());
    for (const auto& [name, value] : request.headers.asKeyValueRange())
        wire.setRawHeader(name, value);
    // The body is not sent with a GET.
    if (request.method == "GET")
        return network().get(wire);
    return network().sendCustomRequest(wire, request.method, request.body);
}

// 0 until a status line has arrived.
int statusOf(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

/// One request and its answer, without following a redirect.
class Exchange : public QObject {
public:
    Exchange(const HttpRequest& request, Milliseconds deadline, BodySink bodySink)
        : reply(start(request)), sink(std::move(bodySink)), idleLimit(request.idleLimit),
          largest(limitsOf(request.kind).largest),
          onStop(request.stop, [this] { abort(HttpFailure::cancelled, "Request cancelled"); }) {
        reply->setReadBufferSize(kReadBuffer);
        connect(reply, &QNetworkReply::readyRead, this, &Exchange::receive);
        connect(reply, &QNetworkReply::metaDataChanged, this, &Exchange::readHead);
        connect(reply, &QNetworkReply::uploadProgress, this, &Exchange::noteActivity);
        connect(reply, &QNetworkReply::finished, this, [this] { done.finish(); });
        done.start();
        noteActivity();
        // The deadline is shared by all hops: if the first took 20 s of 2 min, the next starts
        // with 100 s.
        totalTimer.once(deadline - Clock::now(), [this] { timeOut(); });
    }

    ~Exchange() override {
        if (reply)
            reply->deleteLater();
    }

    QCoro::Task<HttpResponse> result() {
        QFuture<void> ended = done.future();
        co_await ended;
        // Takes what still waits in the buffer when the reply ends. This must precede the test of
        // aborted, as the last piece can still pass the cap or fail to be written. After an abort
        // the reply may already be null, and receive then returns before touching it.
        receive();
        if (aborted)
            co_return *aborted;
        if (const QString error = transportError(reply->error()); !error.isEmpty())
            co_return failure(HttpFailure::network, error);
        if (statusOf(*reply) == 0)
            co_return failure(HttpFailure::network, "Unreadable answer");

        HttpResponse response{.status = statusOf(*reply), .body = body};
        // Lower case lets isRedirect and follow find "location" however the server spells it.
        for (const auto& [name, value] : reply->rawHeaderPairs())
            response.headers.insert(name.toLower(), value);
        co_return response;
    }

private:
    /// -1 while unknown.
    [[nodiscard]] qint64 announcedLength() const {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : -1;
    }

    // Refuses an announced length before the body is read. An unknown length is -1, which never
    // passes the cap, so receive has to count such a body.
    void readHead() {
        noteActivity();
        if (!aborted && announcedLength() > cap())
            refuseSize();
    }

    void receive() {
        if (aborted || reply->bytesAvailable() == 0)
            return;
        noteActivity();
        // Counted before it is read, so a piece that passes the cap is never stored. With a cap of
        // 32 MiB, 31.5 MiB received and 1 MiB waiting make 32.5 MiB, which is refused; exactly 32
        // MiB is accepted.
        received += reply->bytesAvailable();
        if (received > cap())
            return refuseSize();
        if (isKeptInMemory())
            body += reply->readAll();
        else if (!sink(reply->readAll(), announcedLength()))
            abort(HttpFailure::storage, "Could not write the download");
    }

    /// Only the body of a download goes to a file; an error page in its place is an answer.
    [[nodiscard]] bool isKeptInMemory() const { return !sink || statusOf(*reply) != 200; }

    // With the default limits a video download may bring 512 MiB, but a 404 page in its place only
    // 32 MiB.
    [[nodiscard]] qint64 cap() const {
        return isKeptInMemory() ? std::min(largest, limitsOf(BodyKind::answer).largest) : largest;
    }

    void refuseSize() { abort(HttpFailure::tooLarge, "The answer is larger than " + formatBytes(cap())); }

    void noteActivity() {
        idleTimer.once(idleLimit, [this] { timeOut(); });
    }

    void timeOut() { abort(HttpFailure::timedOut, "Request timed out"); }

    void abort(HttpFailure kind, const QString& error) {
        // The first failure is kept; a timeout or stop that follows it does not change the reason.
        if (aborted)
            return;
        aborted = failure(kind, error);
        // Queued, as this may be running inside the reply's own signal.
        QMetaObject::invokeMethod(this, &Exchange::dropReply, Qt::QueuedConnection);
    }

    /// Deleting a reply cancels it too. One that is only aborted warns about an error still on its way.
    void dropReply() {
        // The member is null from here on, which the destructor checks.
        delete std::exchange(reply, nullptr);
        // The deleted reply can no longer report its end, so this is what wakes result.
        done.finish();
    }

    QPromise<void> done;
    QNetworkReply* reply;
    BodySink sink;
    Milliseconds idleLimit;
    qint64 largest;
    qint64 received = 0;
    QByteArray body;
    std::optional<HttpResponse> aborted;
    Timer idleTimer;
    Timer totalTimer;
    // Declared last, because a stop that was already requested runs the callback during
    // construction, when the members that abort uses must exist. It is also destroyed first, so no
    // callback meets a half-destroyed object.
    std::stop_callback<std::function<void()>> onStop;
};

bool isRedirect(const HttpResponse& response) {
    // A redirect status without a location is handed to the caller as an ordinary answer.
    return QList{301, 302, 303, 307, 308}.contains(response.status) && response.headers.contains("location");
}

/// Points the request at the place a redirect names. False when that would be less secure.
bool follow(HttpRequest& request, const HttpResponse& redirect) {
    const QUrl from = request.url;
    // The location may be relative: "c" seen from /a/b leads to /a/c.
    const QUrl to = from.resolved(QUrl::fromEncoded(redirect.headers["location"]));
    // The second test refuses a step down from https even where the plain address would pass the
    // first.
    if (!BuildSettings::isSecureAddress(to) || (from.scheme() == "https" && to.scheme() != "https"))
        return false;

    request.url = to;
    // QUrl gives port -1 when an address names none, so going from no port to an explicit 443 also
    // counts as another server and drops the header.
    if (to.host() != from.host() || to.port() != from.port())
        request.headers.removeIf(
            [](const auto& header) { return header.key().toLower() == "authorization"; });
    // 303 turns every method into GET, 301 and 302 only a POST; 307 and 308 repeat the method and
    // the body.
    if (redirect.status == 303 || (redirect.status < 303 && request.method == "POST")) {
        request.method = "GET";
        request.body.clear();
    }
    return true;
}

// The request is taken by value, as follow rewrites this copy at each hop.
QCoro::Task<HttpResponse> perform(HttpRequest request, BodySink sink) {
    if (request.url.isEmpty())
        co_return failure(HttpFailure::badAddress, "No address is configured");
    if (!BuildSettings::isSecureAddress(request.url))
        co_return failure(HttpFailure::badAddress, "The address is not secure");

    const Milliseconds deadline = Clock::now() + request.totalLimit.value_or(limitsOf(request.kind).longest);

    // The count starts at 0, so there are at most 11 requests: the first and ten redirects.
    for (int redirects = 0; redirects <= kMaxRedirects; ++redirects) {
        if (request.stop.stop_requested())
            co_return failure(HttpFailure::cancelled, "Request cancelled");
        // Each hop gets the same sink, but only a 200 body reaches it, so the text of a redirect
        // never lands in the file.
        Exchange exchange(request, deadline, sink);
        const HttpResponse response = co_await exchange.result();
        // A failure has status 0 and so leaves here too.
        if (!isRedirect(response))
            co_return response;
        if (!follow(request, response))
            co_return failure(HttpFailure::badAddress, "Redirected to an address that is not secure");
    }
    co_return failure(HttpFailure::network, "Too many redirects");
}

/// Brings a complete download to disk and, when it is accepted, into its place. Answers what went wrong.
std::optional<HttpResponse> install(QSaveFile& staged, const DownloadTarget& target) {
    // Covers every way out, exceptions included. After a successful rename nothing is left under
    // this name.
    const auto cleanUp = qScopeGuard([&] { QFile::remove(staged.fileName()); });
    // QSaveFile writes under a name of its own until the commit, so accept can only open the file
    // after it.
    if (!staged.commit())
        return failure(HttpFailure::storage, "Could not write the download: " + staged.errorString());
    try {
        if (target.accept && !target.accept(staged.fileName()))
            return failure(HttpFailure::rejected, "The download is not what was expected");
        // Replaces an existing file. Both paths share a folder, so the rename does not have to
        // cross volumes.
        std::filesystem::rename(staged.fileName().toStdU16String(), target.path.toStdU16String());
        return std::nullopt;
    } catch (const std::exception& error) {
        return failure(HttpFailure::storage, "Could not store the download: " + errorText(error));
    }
}

} // namespace

QCoro::Task<HttpResponse> send(HttpRequest request) {
    return perform(std::move(request), nullptr);
}

QCoro::Task<HttpResponse> get(QUrl url) {
    return send({.url = std::move(url)});
}

QCoro::Task<HttpResponse> download(HttpRequest request, DownloadTarget target) {
    const QDir folder = QFileInfo(target.path).absoluteDir();
    // The random name keeps two downloads to the same target from writing into one file.
    QSaveFile staged(folder.filePath('.' + QUuid::createUuid().toString(QUuid::Id128) + ".part"));
    const auto ensureOpen = [&] {
        // Opened only when the first piece arrives, so a request that fails or ends in a 404
        // creates neither folder nor file.
        return staged.isOpen() || (folder.mkpath(".") && staged.open(QIODevice::WriteOnly));
    };
    const BodySink sink = [&](const QByteArray& piece, qint64 total) {
        if (!ensureOpen() || staged.write(piece) != piece.size())
            return false;
        if (target.onProgress)
            target.onProgress(staged.pos(), total);
        return true;
    };

    const HttpResponse response = co_await perform(request, sink);
    // The staged file is not committed here, so QSaveFile discards what was written.
    if (!response.ok())
        co_return response;
    // A 200 answer with an empty body never calls the sink; this still yields an empty file.
    if (!ensureOpen())
        co_return failure(HttpFailure::storage, "Could not write the download");

    const auto job = [&] { return install(staged, target); };
    const std::optional<HttpResponse> problem = co_await onWorker(job);
    // A problem replaces the whole response, so its status is 0 and ok() is false although the
    // server answered 200.
    co_return problem.value_or(response);
}

BodyLimits limitsOf(BodyKind kind) {
    return limitTable().at(static_cast<std::size_t>(kind));
}

// A request that is already running keeps the deadline that perform worked out at its start.
void setLimits(BodyKind kind, BodyLimits limits) {
    limitTable().at(static_cast<std::size_t>(kind)) = limits;
}

} // namespace lb::HttpClient
