#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "base/clock.h"
#include "models/notification_models.h"

class QWebSocket;

namespace lb {

/// The account's live notifications, over a websocket that only a verified account on a paid plan opens.
/// Needs `AuthService`, `LuxSyncProvider` and `SyncManager`, and follows sign-ins and sign-outs by itself.
class NotificationService : public ChangeNotifier, public AppWide<NotificationService> {
    Q_OBJECT

public:
    NotificationService();
    ~NotificationService() override;

    /// Starts opening the socket, unless it is open or opening. A failure is logged and tried again a few
    /// times.
    QCoro::Task<> connect();

    /// Closes the socket, and keeps it closed until the next `connect`.
    void suspend();

    [[nodiscard]] bool isConnected() const { return state == State::connected; }

    /// The latest ones, newest first.
    [[nodiscard]] const QList<NotificationMessage>& notifications() const { return received; }

signals:
    /// The plan changed and the profile was fetched again: time for the welcome or the farewell notice.
    void planUpgraded(const QString& plan);
    void planDowngraded(const QString& oldPlan, const QString& newPlan);

private:
    enum class State { closed, connecting, connected };

    void followAccount();
    void open(const QString& token);
    void onOpened();
    void fail(const QString& error);
    void close();
    void checkHealth();

    void send(const QString& type);
    void onFrame(const QString& text);
    void receive(const QList<NotificationMessage>& messages);
    QCoro::Task<> announcePlanChange(NotificationMessage message);

    State state = State::closed;
    bool wanted = true;
    int failedAttempts = 0;
    /// Raised by every `close`, so that a `connect` still waiting for the keyring knows it is out of date.
    int generation = 0;
    bool heardFromServer = false;
    QWebSocket* socket = nullptr;
    /// The limit for connecting, then the health check, or the wait before the next attempt.
    Timer timer;
    QList<NotificationMessage> received;
};

} // namespace lb
