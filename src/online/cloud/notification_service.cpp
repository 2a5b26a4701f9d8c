/*
 * Keeps a WebSocket to the notification server for a signed-in account with a verified address and
 * a plan other than "free". `connect` fetches the token and `open` makes the socket; once open, it
 * asks for missed messages, and frames pass through `onFrame` to `receive`, which drops repeats
 * and refreshes plan and quota. Failures meet in `fail`, which closes and arms a retry. One timer
 * serves as connection limit, health check and retry delay, and `generation`, raised by `close`,
 * voids a `connect` that is still waiting.
 */
#include "online/cloud/notification_service.h"

#include "base/error.h"
#include "base/json_text.h"
#include "base/logger_service.h"
#include "online/cloud/auth_service.h"
#include "online/cloud/lux_sync_provider.h"
#include "online/cloud/plan_level.h"
#include "online/cloud/sync_manager.h"
#include "platform/build_settings.h"

#include <QJsonDocument>
#include <QWebSocket>

namespace lb {
namespace {

using NotificationType = NotificationMessage::NotificationType;

constexpr Milliseconds kConnectLimit = 10s;
constexpr Milliseconds kHealthPeriod = 300s;
constexpr Milliseconds kFirstRetryDelay = 2s;
constexpr int kMaxReconnectAttempts = 5;
constexpr int kKeptNotifications = 100;

// The sign-in test must come first, as the user is dereferenced after it.
bool accountGetsNotifications() {
    const AuthService& auth = AuthService::instance();
    return auth.isAuthenticated() && auth.user()->emailVerified &&
           auth.user()->plan.compare("free", Qt::CaseInsensitive) != 0;
}

bool isPlanChange(NotificationType type) {
    return type == NotificationType::planUpgraded || type == NotificationType::planChanged ||
           type == NotificationType::planUpdated || type == NotificationType::paymentSucceeded;
}

bool isQuotaChange(NotificationType type) {
    return type == NotificationType::quotaUpdated || type == NotificationType::quotaExceeded;
}

} // namespace

NotificationService::NotificationService() {
    QObject::connect(&AuthService::instance(), &ChangeNotifier::changed, this,
                     &NotificationService::followAccount);
}

NotificationService::~NotificationService() {
    close();
}

void NotificationService::followAccount() {
    if (!AuthService::instance().isAuthenticated()) {
        // `wanted` stays set, so the next sign-in connects again without being asked. The received
        // messages belong to the account and go with it.
        close();
        failedAttempts = 0;
        received.clear();
        notifyListeners();
    } else if (wanted && accountGetsNotifications()) {
        connect();
    }
}

QCoro::Task<> NotificationService::connect() {
    wanted = true;
    // `wanted` is set before this test, so a call turned away here is still remembered, and a
    // later account change tries again. Any state but `closed` means that an attempt or a
    // connection already exists.
    if (state != State::closed || SyncManager::instance().activeId() != kLuxSyncProviderId)
        co_return;

    const QPointer alive(this);
    const int started = generation;
    // A retry may still be pending when the call comes from elsewhere.
    timer.stop();
    state = State::connecting;
    const QString token = co_await CloudApi::readToken();
    // If `close` ran during the wait, the generation has moved on, say from 4 to 5. The state may
    // then belong to a newer attempt, so it is left untouched.
    if (!alive || generation != started)
        co_return;

    // Without a token there is nobody to connect as, and trying again cannot change that: the next
    // sign-in connects.
    if (!token.isEmpty() && accountGetsNotifications())
        open(token);
    else
        state = State::closed;
}

void NotificationService::suspend() {
    LoggerService::d("NotificationService: suspended (app backgrounded)");
    // Keeps account changes from reconnecting until `connect` is called again.
    wanted = false;
    failedAttempts = 0;
    close();
    notifyListeners();
}

void NotificationService::open(const QString& token) {
    QNetworkRequest request(BuildSettings::address("cloud_notifications_url", "/ws"));
    if (request.url().isEmpty()) {
        fail("No address is set");
        return;
    }
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());

    socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    QObject::connect(socket, &QWebSocket::connected, this, &NotificationService::onOpened);
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, &NotificationService::onFrame);
    QObject::connect(socket, &QWebSocket::pong, this, [this] { heardFromServer = true; });
    // Covers both a connection that never came about and one that dropped later. The error text is
    // read before `fail` closes the socket and clears the pointer.
    QObject::connect(socket, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState now) {
        if (now == QAbstractSocket::UnconnectedState)
            fail(socket->errorString());
    });
    timer.once(kConnectLimit, [this] { fail("Connection timed out"); });
    socket->open(request);
}

void NotificationService::onOpened() {
    state = State::connected;
    heardFromServer = true;
    // The timer that limited the connecting now drives the health check.
    timer.every(kHealthPeriod, [this] { checkHealth(); });
    send("get_missed_notifications");
    notifyListeners();
}

void NotificationService::checkHealth() {
    // Each check clears the flag and sends a ping; a pong or any frame sets it again. A server
    // that falls silent is thus noticed after one to two periods, roughly 300 to 600 seconds.
    if (!std::exchange(heardFromServer, false)) {
        fail("The server stopped answering");
        return;
    }
    // Only a connection that lasted earns new attempts, or a server that accepts and hangs up would be
    // called for ever.
    failedAttempts = 0;
    socket->ping();
}

void NotificationService::fail(const QString& error) {
    LoggerService::e("WebSocket connection failed: " + error);
    close();
    // The delay doubles with each failure: 2, 4, 8, 16 and 32 seconds, and the sixth failure in a
    // row gives up. The timer must be armed after `close`, which stops it.
    if (failedAttempts < kMaxReconnectAttempts)
        timer.once(kFirstRetryDelay * (1 << failedAttempts++), [this] { connect(); });
    else
        LoggerService::w("Max reconnection attempts reached, giving up");
    notifyListeners();
}

void NotificationService::close() {
    ++generation;
    state = State::closed;
    timer.stop();
    if (QWebSocket* closing = std::exchange(socket, nullptr)) {
        // Cut off before closing, since the change of state would otherwise reach the handler set
        // in `open` and count as another failure.
        closing->disconnect(this);
        // There is nobody to say goodbye to while the connection is still being made.
        if (closing->state() == QAbstractSocket::ConnectedState)
            closing->close(QWebSocketProtocol::CloseCodeGoingAway);
        // Deleted later because `fail` can be running inside one of this socket's own signals.
        closing->deleteLater();
    }
}

void NotificationService::send(const QString& type) {
    const QJsonObject frame = QJsonObject::fromVariantMap(WebSocketMessage{.type = type}.toJson());
    socket->sendTextMessage(toJsonText(frame));
}

void NotificationService::onFrame(const QString& text) {
    // Set before parsing, so even a frame that cannot be read proves the server alive. Such a
    // frame is logged and dropped, and the connection stays.
    heardFromServer = true;
    try {
        const auto frame =
            WebSocketMessage::fromJson(QJsonDocument::fromJson(text.toUtf8()).object().toVariantMap());
        if (frame.isPing())
            send("pong");
        else if (frame.type == "missed_notifications")
            receive(CloudApi::recordsOf<NotificationMessage>(frame.data.value("notifications")));
        else if (const auto notification = frame.asNotification())
            receive({*notification});
    } catch (const std::exception& error) {
        LoggerService::e("Error handling WebSocket message: " + errorText(error));
    }
}

void NotificationService::receive(const QList<NotificationMessage>& messages) {
    std::optional<NotificationMessage> planChange;
    bool quotaChanged = false;
    for (const NotificationMessage& message : messages) {
        // Each new connection may bring the missed ones again.
        if (!message.id.isEmpty() && std::ranges::count(received, message.id, &NotificationMessage::id) > 0)
            continue;
        // The newest go to the front, so the trimming below drops the oldest: with 100 kept and 3
        // new ones, the last 3 fall off. A message without an id cannot be recognised as a repeat
        // and is always added.
        received.prepend(message);
        if (isPlanChange(message.eventType) && !message.isRead)
            planChange = message;
        quotaChanged |= isQuotaChange(message.eventType);
    }
    if (received.size() > kKeptNotifications)
        received.resize(kKeptNotifications);

    if (planChange)
        announcePlanChange(*planChange);
    // One reload serves the whole batch, however many messages touched the quota.
    if (planChange || quotaChanged)
        LuxSyncProvider::instance().loadQuota();
    notifyListeners();
}

QCoro::Task<> NotificationService::announcePlanChange(NotificationMessage message) {
    const QPointer alive(this);
    const CloudResult profile = co_await AuthService::instance().getProfile();
    // Without the new profile the notice would name the old plan.
    if (!alive || !profile.success || !AuthService::instance().user())
        co_return;

    const QString plan = AuthService::instance().user()->plan;
    const QString oldPlan = textOf(message.data.value("old_plan"));
    const QString newPlan = textOf(message.data.value("new_plan"));
    // Without an old plan there are no levels to compare, and only a message of type
    // `planUpgraded` is announced.
    const bool levelRose = !oldPlan.isEmpty() && planLevel(oldPlan) < planLevel(newPlan);
    if (message.eventType == NotificationType::planUpgraded || levelRose)
        emit planUpgraded(plan);
    else if (!oldPlan.isEmpty())
        emit planDowngraded(oldPlan, plan);
}

} // namespace lb
