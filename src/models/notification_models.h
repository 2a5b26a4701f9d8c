#pragma once

#include "models/row.h"

namespace lb {

/// One event of the user's cloud account or files.
struct NotificationMessage {
    Q_GADGET

public:
    enum class NotificationType {
        fileUploadCompleted,
        fileDownloadRequested,
        fileDeleted,
        quotaExceeded,
        userRegistered,
        userLoggedIn,
        emailVerified,
        passwordReset,
        planUpdated,
        quotaUpdated,
        planChanged,
        paymentSucceeded,
        paymentFailed,
        subscriptionCreated,
        subscriptionUpdated,
        subscriptionCanceled,
        invoiceCreated,
        planUpgraded,
        userCreated,
        unknown,
    };
    Q_ENUM(NotificationType)

    QString id;
    QString userId;
    NotificationType eventType = NotificationType::unknown;
    QString message;
    Row data;
    QDateTime receivedAt;
    bool isRead = false;

    [[nodiscard]] static NotificationMessage fromJson(const Row& json);
};

/// As "NotificationType.planUpgraded".
[[nodiscard]] QString toString(NotificationMessage::NotificationType type);

/// One frame of the notification socket.
struct WebSocketMessage {
    QString type;
    Row data;
    QDateTime timestamp = QDateTime::currentDateTime();

    [[nodiscard]] static WebSocketMessage fromJson(const Row& json);
    [[nodiscard]] Row toJson() const;

    [[nodiscard]] bool isPing() const { return type == u"ping"; }
    [[nodiscard]] bool isNotification() const { return type == u"notification"; }

    /// The event that the frame carries, bare or wrapped in a second frame.
    /// Throws `Error` when the wrapped one is no object.
    [[nodiscard]] std::optional<NotificationMessage> asNotification() const;
};

} // namespace lb
