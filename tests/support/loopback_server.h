#pragma once

#include "platform/http_client.h"

#include <QJsonArray>
#include <QPointer>
#include <QTcpServer>

class QWebSocketServer;

namespace lb::test {

struct RecordedRequest {
    QByteArray method;
    /// Decoded, without the query.
    QString path;
    /// Decoded as a web server does, "+" as a blank.
    QMap<QString, QString> query;
    /// Names are in lower case.
    HttpHeaders headers;
    QByteArray body;

    [[nodiscard]] QJsonObject json() const;
    /// The fields of a multipart upload, by name.
    [[nodiscard]] QMap<QString, FormPart> form() const;
};

struct Reply {
    enum class Delivery {
        whole,
        /// Announces the whole body, sends half of it and closes the connection.
        cut,
        /// Sends half of the body; the rest follows on `LoopbackServer::release`.
        stalled,
        /// Sends nothing until `LoopbackServer::release`.
        held,
        /// Sends the whole body without its length, which the end of the connection marks.
        unannounced,
    };

    int status = 200;
    QByteArray body;
    HttpHeaders headers;
    Delivery delivery = Delivery::whole;
    /// With `whole` or `unannounced`: the body is sent this many times over, as fast as the client takes
    /// it, and never held whole. The announced length counts every copy.
    qint64 repeat = 1;
    /// With `whole` or `unannounced`: when set, the body goes one byte at a time, this far apart in real
    /// time.
    Milliseconds pace{};

    [[nodiscard]] static Reply json(const QJsonObject& body, int status = 200);
    [[nodiscard]] static Reply jsonArray(const QJsonArray& body, int status = 200);
    [[nodiscard]] static Reply redirect(const QString& location, int status = 302);
};

/// A real HTTP server on a free loopback port, served by the test's event loop.
class LoopbackServer : public QObject {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    LoopbackServer();

    /// "http://127.0.0.1:<port>" followed by `path`.
    [[nodiscard]] QString address(const QString& path = {}) const;
    [[nodiscard]] QUrl url(const QString& path = {}) const { return QUrl(address(path)); }
    [[nodiscard]] QString webSocketAddress(const QString& path = {}) const;

    /// Answers `route`, such as "GET /files/1" or "GET /files/*". The latest matching route wins;
    /// without one the answer is 404.
    void on(const QString& route, Handler handler);
    void on(const QString& route, const Reply& reply);

    /// Records upgrade requests like any other, then hands their connections to `webSockets`.
    void upgradeTo(QWebSocketServer& webSockets);

    /// Completes every held and stalled reply.
    void release();

    /// Refuses connections from now on.
    void close() { listener.close(); }

    /// The requests so far that match `route`, oldest first.
    [[nodiscard]] QList<RecordedRequest> requests(const QString& route = "*") const;

    /// When set, it may change each reply before that is sent.
    std::function<void(Reply&)> tamper;

private:
    void receive(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Reply& reply);
    /// Sends the body of a reply that is repeated or paced, after its head has gone.
    void stream(QTcpSocket* socket, const Reply& reply);

    QTcpServer listener;
    quint16 port = 0;
    QList<std::pair<QString, Handler>> routes;
    QList<RecordedRequest> recorded;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> unsent;
    QWebSocketServer* upgradeTarget = nullptr;
};

} // namespace lb::test
