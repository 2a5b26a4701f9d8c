#pragma once

#include "ui/widgets/screen.h"

#include <QCoroTask>

namespace lb {

/// What a `ConfirmDialog` says. All texts are already translated.
struct Confirmation {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subject MEMBER subject CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString confirmLabel MEMBER confirmLabel CONSTANT)
    Q_PROPERTY(QString cancelLabel MEMBER cancelLabel CONSTANT)
    Q_PROPERTY(bool destructive MEMBER destructive CONSTANT)
    Q_PROPERTY(bool cancellable MEMBER cancellable CONSTANT)
    Q_PROPERTY(bool blurBackdrop MEMBER blurBackdrop CONSTANT)
    Q_PROPERTY(bool goodNews MEMBER goodNews CONSTANT)

public:
    QString title;
    /// What the question is about, in bold above the message.
    QString subject;
    QString message;
    QString icon = "help";
    /// Empty for "OK" and "Cancel".
    QString confirmLabel;
    QString cancelLabel;
    /// Draws it in the error colour.
    bool destructive = false;
    /// Without a cancel button it is a plain notice.
    bool cancellable = true;
    QString layerName = "confirm_dialog";
    bool blurBackdrop = false;
    /// Draws it in green.
    bool goodNews = false;
};

/// A question that A answers with yes, and B or a tap outside with no.
class ConfirmDialog : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::Confirmation question MEMBER question CONSTANT)

public:
    explicit ConfirmDialog(Confirmation question);

    [[nodiscard]] static QCoro::Task<bool> ask(Confirmation question);

private:
    void onShow() override;

    Confirmation question;
};

} // namespace lb
