/*
 * Decodes the frames of the notification socket and the events they carry.
 * `WebSocketMessage::fromJson` reads the outer frame, then `asNotification` finds the event in its
 * data, bare or wrapped once more, and hands it to `NotificationMessage::fromJson`. There the
 * event's text is mapped to an enum value, with `unknown` for a text that is not in the table.
 */
#include "models/notification_models.h"

#include "base/error.h"

#include <QMetaEnum>

namespace lb {
namespace {

using Event = NotificationMessage::NotificationType;

Event parseEventType(const QString& text) {
    // Several spellings share one value, such as "plan.updated" and "user.plan.updated". The
    // lookup is exact, so case matters. Built on the first call and kept.
    static const QHash<QString, Event> kEvents{
        {"file.upload.completed", Event::fileUploadCompleted},
        {"upload.completed", Event::fileUploadCompleted},
        {"file.download.requested", Event::fileDownloadRequested},
        {"download.completed", Event::fileDownloadRequested},
        {"file.deleted", Event::fileDeleted},
        {"quota.exceeded", Event::quotaExceeded},
        {"user.registered", Event::userRegistered},
        {"user.logged_in", Event::userLoggedIn},
        {"user.email.verified", Event::emailVerified},
        {"email.verified", Event::emailVerified},
        {"user.password.reset", Event::passwordReset},
        {"password.reset", Event::passwordReset},
        {"user.plan.updated", Event::planUpdated},
        {"plan.updated", Event::planUpdated},
        {"user.quota.updated", Event::quotaUpdated},
        {"quota.updated", Event::quotaUpdated},
        {"plan.changed", Event::planChanged},
        {"payment.succeeded", Event::paymentSucceeded},
        {"payment.failed", Event::paymentFailed},
        {"subscription.created", Event::subscriptionCreated},
        {"subscription.updated", Event::subscriptionUpdated},
        {"subscription.deleted", Event::subscriptionCanceled},
        {"subscription.canceled", Event::subscriptionCanceled},
        {"invoice.created", Event::invoiceCreated},
        {"plan.upgraded", Event::planUpgraded},
        {"user.created", Event::userCreated},
    };
    return kEvents.value(text, Event::unknown);
}

QString nameOf(Event event) {
    // `valueToKey` finds the name through the meta-object, so it depends on `Q_ENUM` in the
    // header, and renaming an enumerator changes the text.
    return QMetaEnum::fromType<Event>().valueToKey(static_cast<int>(event));
}

} // namespace

NotificationMessage NotificationMessage::fromJson(const Row& json) {
    // "data" that is not a map becomes an empty one instead of an error.
    return {
        .id = textOf(json["id"]),
        .userId = textOf(json["user_id"]),
        .eventType = parseEventType(textOf(json["event_type"])),
        .message = textOf(json["message"]),
        .data = json["data"].toMap(),
        .receivedAt = timeOrNow(json["received_at"]),
        .isRead = isTrue(json["is_read"]),
    };
}

QString toString(NotificationMessage::NotificationType type) {
    return "NotificationType." + nameOf(type);
}

WebSocketMessage WebSocketMessage::fromJson(const Row& json) {
    return {.type = textOf(json["type"]),
            .data = json["data"].toMap(),
            .timestamp = timeOrNow(json["timestamp"])};
}

Row WebSocketMessage::toJson() const {
    return {{"type", type}, {"data", data}, {"timestamp", timeOrNull(timestamp)}};
}

std::optional<NotificationMessage> WebSocketMessage::asNotification() const {
    if (!isNotification())
        return std::nullopt;
    // The wrapped form is tried first. Data of {"type": "notification", "data": {"event_type":
    // "plan.upgraded"}} gives `planUpgraded`. A null inner "data" falls through to the bare form.
    if (const QVariant wrapped = data["data"]; textOf(data["type"]) == u"notification" && !isNull(wrapped)) {
        // Without this test `toMap` would turn a text or a list into an empty map, and so into a
        // blank notification.
        if (!isMap(wrapped))
            throw Error("The notification is not an object");
        return NotificationMessage::fromJson(wrapped.toMap());
    }
    // The bare form needs "event_type" to be told from other data. A wrapped object without it
    // still gives a notification, of type `unknown`.
    if (data.contains("event_type"))
        return NotificationMessage::fromJson(data);
    return std::nullopt;
}

} // namespace lb
