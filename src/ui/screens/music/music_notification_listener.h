#pragma once

#include <QObject>

namespace lb {

/// Announces each new track that has a title with a toast, for as long as its owner lives.
class MusicNotificationListener : public QObject {
public:
    explicit MusicNotificationListener(QObject& owner);

private:
    void onServiceChanged();

    QString announcedPath;
};

} // namespace lb
