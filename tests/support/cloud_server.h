#pragma once

#include "support/loopback_server.h"

#include <QDateTime>
#include <QWebSocketServer>

#include <list>

class QWebSocket;

namespace lb::test {

/// The cloud service of docs/cloud-protocol.md on loopback, with accounts, plans, files and sockets that
/// last from request to request. Creating it (after the `Sandbox`) points the build's settings at it.
///
/// To make one call fail, put a route over it: `server.on("GET /plans", Reply::json({...}, 500))`;
/// `serveNormally` takes those away.
class CloudServer : public LoopbackServer {
public:
    struct File {
        QString id;
        QString path;
        QString gameName;
        QByteArray contents;
        qint64 modifiedAt = 0;
        QDateTime createdAt = QDateTime::currentDateTimeUtc();
    };

    struct Account {
        QString id;
        QString username;
        QString email;
        QString password;
        QString plan;
        bool verified = true;
        qint64 quotaBytes = 10 << 20;
        /// "active" or "canceling"; empty without a subscription.
        QString subscriptionStatus;
        /// The plan of a checkout page that was handed out and not paid yet.
        QString planInCheckout;
        QList<File> files;
        /// Sent while no socket was open.
        QJsonArray missedNotifications;

        [[nodiscard]] QString token() const { return "secret-token-" + id; }
        /// What the e-mails would hold.
        [[nodiscard]] QString verificationToken() const { return "verify-" + id; }
        [[nodiscard]] QString resetToken() const { return "reset-" + id; }

        /// Null when there is none.
        [[nodiscard]] File* file(const QString& path);
        [[nodiscard]] qint64 usedBytes() const;
    };

    CloudServer();
    ~CloudServer() override;

    void serveNormally();

    /// A verified account, named after the first part of its address, with a subscription unless it is free.
    Account& addAccount(const QString& email = "ada@example.com", const QString& password = "correct horse",
                        const QString& plan = "free");

    /// Null when there is none. Setting `verified` is following the link in the e-mail.
    [[nodiscard]] Account* account(const QString& email);

    /// Stores a file, as another machine's upload would.
    File& putFile(Account& owner, const QString& path, const QByteArray& contents,
                  const QString& gameName = {}, qint64 modifiedAt = QDateTime::currentMSecsSinceEpoch());

    /// Changes the plan and sends "plan.changed". With `planInCheckout`, it is paying on the checkout page.
    void changePlan(Account& owner, const QString& plan);

    /// Sends an event to the account's sockets, or keeps it as missed when none is open.
    void notify(Account& owner, const QString& eventType, const QJsonObject& data = {});
    void sendFrame(const QByteArray& text);
    void dropSockets();
    [[nodiscard]] qsizetype openSockets() const { return sockets.size(); }

    /// What "/plans" lists: free, micro, mini, mega and ultra.
    QJsonArray plans;
    /// Whether an address that is not verified is refused at sign-in.
    bool refusesUnverified = true;
    /// The types of the frames that clients sent, and the codes they closed with.
    QStringList receivedFrames;
    QList<int> closeCodes;

private:
    using SignedHandler = std::function<Reply(Account&, const RecordedRequest&)>;

    void onSigned(const QString& route, const SignedHandler& handler);
    [[nodiscard]] Account* findAccount(const std::function<bool(const Account&)>& matches);
    [[nodiscard]] Account* bearerOf(const QByteArray& authorization);
    void serveAccounts();
    void serveBilling();
    void serveFiles();
    void acceptSocket();

    std::list<Account> accounts;
    int lastId = 0;
    QMap<QWebSocket*, Account*> sockets;
    QWebSocketServer socketServer{"cloud", QWebSocketServer::NonSecureMode};
};

} // namespace lb::test
