#pragma once

#include <QCoroTask>
#include <QQmlEngine>

namespace lb {

/// The cover that the music system's card shows.
class MusicCardCover : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Still encoded.
    Q_PROPERTY(QByteArray bytes MEMBER bytes NOTIFY bytesChanged)
    /// Music is playing, and there is a cover for it.
    Q_PROPERTY(bool shown MEMBER shown NOTIFY shownChanged)

public:
    MusicCardCover();

signals:
    void bytesChanged();
    void shownChanged();
    /// Another track has become the active one.
    void trackChanged();

private:
    void followPlayer();
    QCoro::Task<> resolve();
    void hold(const QByteArray& cover);

    QString trackPath;
    QByteArray bytes;
    bool shown = false;
    bool resolving = false;
};

} // namespace lb
