#pragma once

#include <QQmlEngine>
#include <QUrl>

namespace lb {

/// A picture with its lines of text: the player, a game, an award or an achievement.
struct RAEntry {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QUrl picture MEMBER picture CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(QString tag MEMBER tag CONSTANT)

public:
    QUrl picture;
    QString title;
    QString subtitle;
    QString note;
    QString tag;
};

} // namespace lb
