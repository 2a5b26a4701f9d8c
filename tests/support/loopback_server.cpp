/*
 * Serves one HTTP request per connection from the event loop of the thread it lives in. Bytes are
 * peeked at until a request is complete; it is then recorded and either handed to the websocket
 * server or matched to a route, whose reply may be tampered with before it is written. Replies
 * that are repeated or paced go out bit by bit through socket and timer signals, while held and
 * stalled ones leave their remainder in `unsent` until `release`. Routes have to be set before the
 * request they answer has arrived in full.
 */
#include "support/loopback_server.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocketServer>

namespace lb::test {
namespace {

// Also parts the headers from the content within a multipart form.
const QByteArray kEndOfHead = "\r\n\r\n";

bool matches(const QString& route, const RecordedRequest& request) {
    const QString line = request.method + ' ' + request.path;
    return route.endsWith('*') ? line.startsWith(route.chopped(1)) : line == route;
}

/// None while the request is still incomplete.
std::optional<RecordedRequest> parseRequest(const QByteArray& bytes) {
    const qsizetype headSize = bytes.indexOf(kEndOfHead);
    if (headSize < 0)
        return std::nullopt;

    // Splitting at the line feed leaves a carriage return on each line. Header values lose it when
    // trimmed; on the request line it clings to the protocol version, which is not used.
    QList<QByteArray> lines = bytes.left(headSize).split('\n');
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    // Split before decoding, so that an encoded question mark stays part of the path.
    const QList<QByteArray> target = requestLine.value(1).split('?');
    RecordedRequest request{.method = requestLine[0],
                            .path = QUrl::fromPercentEncoding(target[0]),
                            .body = bytes.mid(headSize + kEndOfHead.size())};
    // Plus signs are turned into blanks before percent-decoding; the other way round, a plus sent
    // as "%2B" would become a blank too. Pairs without a name or an equals sign are dropped:
    // "a=1&b&=2" leaves only a.
    for (const QByteArray& pair : target.value(1).replace('+', ' ').split('&')) {
        if (const qsizetype equals = pair.indexOf('='); equals > 0)
            request.query[QUrl::fromPercentEncoding(pair.left(equals))] =
                QUrl::fromPercentEncoding(pair.mid(equals + 1));
    }
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        request.headers[line.left(colon).toLower()] = line.mid(colon + 1).trimmed();
    }
    // Without a length header the value is 0, and the request is complete with its head.
    if (request.body.size() < request.headers.value("content-length").toLongLong())
        return std::nullopt;
    return request;
}

Reply jsonReply(const QJsonDocument& body, int status) {
    return {.status = status, .body = body.toJson(), .headers = {{"Content-Type", "application/json"}}};
}

} // namespace

QJsonObject RecordedRequest::json() const {
    return QJsonDocument::fromJson(body).object();
}

QMap<QString, FormPart> RecordedRequest::form() const {
    static const QRegularExpression names(R"re(; name="([^"]*)"(?:; filename="([^"]*)")?)re");
    // The line break before a delimiter belongs to the delimiter, so that it does not end up in
    // the part's content.
    const QByteArray boundary = "\r\n--" + headers.value("content-type").split('=').last();

    QMap<QString, FormPart> parts;
    // The opening delimiter has no line break before it and is not found, so the first part begins
    // with it, which the search for the name passes over. The closing delimiter ends the last
    // part, and what follows is ignored.
    for (qsizetype start = 0, end = 0; (end = body.indexOf(boundary, start)) >= 0;
         start = end + boundary.size()) {
        const QByteArray part = body.mid(start, end - start);
        const qsizetype headSize = part.indexOf(kEndOfHead);
        const QRegularExpressionMatch found = names.match(QString::fromUtf8(part.left(headSize)));
        parts[found.captured(1)] = {found.captured(1), part.mid(headSize + kEndOfHead.size()),
                                    found.captured(2)};
    }
    return parts;
}

Reply Reply::json(const QJsonObject& body, int status) {
    return jsonReply(QJsonDocument(body), status);
}

Reply Reply::jsonArray(const QJsonArray& body, int status) {
    return jsonReply(QJsonDocument(body), status);
}

Reply Reply::redirect(const QString& location, int status) {
    return {.status = status, .headers = {{"Location", location.toUtf8()}}};
}

LoopbackServer::LoopbackServer() {
    if (!listener.listen(QHostAddress::LocalHost))
        qFatal("Cannot listen on loopback: %s", qPrintable(listener.errorString()));
    // Kept, because a closed listener reports port 0, while addresses must stay valid after
    // `close`.
    port = listener.serverPort();
    connect(&listener, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = listener.nextPendingConnection())
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { receive(socket); });
    });
}

QString LoopbackServer::address(const QString& path) const {
    return "http://127.0.0.1:" + QString::number(port) + path;
}

QString LoopbackServer::webSocketAddress(const QString& path) const {
    return address(path).replace(0, 4, "ws");
}

void LoopbackServer::on(const QString& route, Handler handler) {
    // The search runs from the front, so a later route hides earlier ones, even a wildcard an
    // exact one.
    routes.prepend({route, std::move(handler)});
}

void LoopbackServer::on(const QString& route, const Reply& reply) {
    on(route, [reply](const RecordedRequest&) { return reply; });
}

// Keeps a bare pointer: `webSockets` must outlive the last upgrade request.
void LoopbackServer::upgradeTo(QWebSocketServer& webSockets) {
    upgradeTarget = &webSockets;
}

void LoopbackServer::release() {
    // The list is emptied before anything is written, so a second call sends nothing twice. A
    // socket that has been deleted since has become null and is skipped.
    for (const auto& [socket, rest] : std::exchange(unsent, {})) {
        if (socket) {
            socket->write(rest);
            socket->disconnectFromHost();
        }
    }
}

QList<RecordedRequest> LoopbackServer::requests(const QString& route) const {
    QList<RecordedRequest> matching = recorded;
    matching.removeIf([&](const RecordedRequest& request) { return !matches(route, request); });
    return matching;
}

void LoopbackServer::receive(QTcpSocket* socket) {
    // Only peeked at: a websocket server must read the handshake itself.
    const std::optional<RecordedRequest> request = parseRequest(socket->peek(socket->bytesAvailable()));
    if (!request)
        return;
    // Stops further calls for this socket, so that its request is recorded once and the websocket
    // server alone reads what follows.
    socket->disconnect(this);
    recorded.append(*request);

    if (upgradeTarget && request->headers.value("upgrade").toLower() == "websocket") {
        // Owned by the websocket server from here, which also deletes a socket whose handshake it never saw
        // to the end.
        socket->setParent(upgradeTarget);
        upgradeTarget->handleConnection(socket);
        return;
    }
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    const auto route =
        std::ranges::find_if(routes, [&](const auto& entry) { return matches(entry.first, *request); });
    // Calls a copy of the handler, which stays alive even if the handler adds a route and thereby
    // moves the list's entries.
    Reply reply = route == routes.end() ? Reply{.status = 404} : Handler(route->second)(*request);
    if (tamper)
        tamper(reply);
    answer(socket, reply);
}

void LoopbackServer::answer(QTcpSocket* socket, const Reply& reply) {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers.asKeyValueRange())
        bytes += name + ": " + value + "\r\n";
    using enum Reply::Delivery;
    if (reply.delivery != unannounced)
        bytes += "Content-Length: " + QByteArray::number(reply.body.size() * reply.repeat) + "\r\n";
    bytes += "\r\n";
    const bool streamed = reply.repeat != 1 || reply.pace > 0ms;
    if (streamed && (reply.delivery == whole || reply.delivery == unannounced)) {
        socket->write(bytes);
        return stream(socket, reply);
    }
    bytes += reply.body;

    // The half held back is rounded up, so a body that isn't empty always lacks at least a byte:
    // of 5 bytes 2 are sent, of 1 none.
    const qsizetype halfWay = bytes.size() - (reply.body.size() + 1) / 2;
    const bool sentWhole = reply.delivery == whole || reply.delivery == unannounced;
    // A held reply keeps back even its head; a cut or stalled one sends the head and the first
    // half.
    const qsizetype sentNow = sentWhole ? bytes.size() : reply.delivery == held ? 0 : halfWay;
    socket->write(bytes.left(sentNow));
    if (sentWhole || reply.delivery == cut)
        socket->disconnectFromHost();
    else
        unsent.append({socket, bytes.mid(sentNow)});
}

void LoopbackServer::stream(QTcpSocket* socket, const Reply& reply) {
    struct Progress {
        qint64 left;
        qsizetype at = 0;
    };
    // Shared, because the sending function is copied into the signal connections and all copies
    // must go on from the same place.
    const auto progress = std::make_shared<Progress>(Progress{reply.body.size() * reply.repeat});
    const QByteArray body = reply.body;
    // Sends up to `most` bytes, going round the body; closes the connection after the last.
    const auto send = [socket, progress, body](qint64 most) {
        while (most > 0 && progress->left > 0) {
            // Stops at the end of the body, then wraps round. With 3 bytes sent twice, a call for
            // 4 writes 3 and then 1, leaving 2. An empty body never enters the loop, which spares
            // the remainder below a division by zero.
            const qint64 count = std::min({most, progress->left, qint64(body.size() - progress->at)});
            socket->write(body.constData() + progress->at, count);
            progress->at = (progress->at + count) % body.size();
            progress->left -= count;
            most -= count;
        }
        if (progress->left == 0)
            socket->disconnectFromHost();
    };
    if (reply.pace > 0ms) {
        // A child of the socket, so the ticking ends when the socket is deleted.
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [send] { send(1); });
        timer->start(reply.pace);
        return;
    }
    constexpr qint64 kAhead = 1 << 20;
    // Refills whenever less than 1 MiB is waiting, so less than 2 MiB is ever buffered, however
    // long the reply.
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, send] {
        if (socket->bytesToWrite() < kAhead)
            send(kAhead);
    });
    send(kAhead);
}

} // namespace lb::test
