#pragma once

#include <QByteArray>
#include <QString>

namespace lb {

/// What a music file says about itself. Whatever it leaves out is empty.
struct AudioTags {
    QString title;
    QString artist;
    QString album;
    /// The first embedded picture, still encoded.
    QByteArray picture;
};

/// Safe on a worker. A file in no known format has no tags; one that cannot be opened throws `Error`.
[[nodiscard]] AudioTags readAudioTags(const QString& path);

} // namespace lb
