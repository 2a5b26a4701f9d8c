#pragma once

#include "ui/widgets/screen.h"

#include <QCoroTask>

#include <stop_token>

namespace lb {

/// What the two update dialogs share: an offer that can be accepted or put off, then the update's
/// progress. Putting it off during the update calls the update off, so that no server can hold the screen.
/// It closes as accepted once the update is done.
class UpdatePrompt : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(QString downloadSize READ downloadSize CONSTANT)
    Q_PROPERTY(bool isUpdating MEMBER isUpdating NOTIFY changed)
    Q_PROPERTY(double progress MEMBER progress NOTIFY changed)
    Q_PROPERTY(QString statusText MEMBER statusText NOTIFY changed)

public:
    Q_INVOKABLE void accept();
    Q_INVOKABLE void postpone();

signals:
    void changed();

protected:
    struct Offer {
        QString layerName;
        QString icon;
        QString title;
        QString subtitle;
        QString currentVersion;
        /// Empty for no label.
        QString downloadSize;
    };

    explicit UpdatePrompt(Offer offer);

    /// Begins with `showProgress`, and ends with `close(true)` or `returnToIdle`. Hands `stop` to the
    /// service, which the user may then call off.
    virtual QCoro::Task<> startUpdate(std::stop_token stop) = 0;

    void showProgress(double fraction, const QString& status);
    void returnToIdle();

    [[nodiscard]] QString icon() const { return offer.icon; }

private:
    void onShow() override;

    [[nodiscard]] QString title() const { return offer.title; }
    [[nodiscard]] QString subtitle() const { return offer.subtitle; }
    [[nodiscard]] QString currentVersion() const { return offer.currentVersion; }
    [[nodiscard]] QString downloadSize() const { return offer.downloadSize; }

    Offer offer;
    std::stop_source cancel;
    bool isUpdating = false;
    double progress = 0;
    QString statusText;
};

} // namespace lb
