/*
 * Keeps a single toast and times it with one timer, which first waits for the slide out and then
 * runs through it.
 */
#include "ui/widgets/app_notification.h"

namespace lb {

void AppNotification::showNotification(const QString& message, ToastKind kind, const ToastOptions& options) {
    if (!exists())
        return;

    AppNotification& toast = instance();
    // Compared before `options` is overwritten. An update leaves the timer alone, so the first
    // toast's end still holds.
    const bool isUpdate = toast.isShown() && !options.notificationId.isEmpty() &&
                          options.notificationId == toast.options.notificationId;
    toast.message = message;
    toast.kind = kind;
    toast.options = options;
    if (!isUpdate) {
        // The default 4 s leaves 3.7 s before sliding out.
        toast.timer.once(std::max(options.duration - kSlideTime, 0ms), [&toast] { toast.slideOut(); });
        emit toast.slidingIn();
    }
    emit toast.changed();
}

QString AppNotification::icon() const {
    if (!options.icon.isEmpty())
        return options.icon;
    return isSuccess() ? "check_circle" : isError() ? "error" : "info";
}

void AppNotification::slideOut() {
    // The content stays until the slide is over.
    timer.once(kSlideTime, [this] {
        message.clear();
        options = {};
        emit changed();
    });
    emit slidingOut();
}

} // namespace lb
