#include "online/scraper/scraped_media.h"

#include "base/files.h"
#include "data/game_rows.h"
#include "models/game_model.h"
#include "online/scraper/scraping_provider.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

namespace lb {
namespace {

/// What a download has turned out to be.
struct Content {
    /// Empty for anything that is of no use.
    QString extension;
    QSize size;
};

Content inspectPicture(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Its size as shown, upright.
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        return {};
    const QImage picture = reader.read();
    return picture.isNull() ? Content() : Content{format == "png" ? "png" : "jpg", picture.size()};
}

/// An MP4 file is a chain of boxes, each with its length and name, that ends with the file.
Content inspectVideo(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QByteArray> boxes;
    for (qint64 at = 0; at < file.size();) {
        file.seek(at);
        const QByteArray header = file.read(16).leftJustified(16, '\0');
        qint64 length = qFromBigEndian<quint32>(header.constData());
        if (length == 0)
            length = file.size() - at;
        else if (length == 1)
            length = qFromBigEndian<qint64>(header.constData() + 8);
        if (length < 8 || length > file.size() - at)
            return {};
        boxes.insert(header.sliced(4, 4));
        at += length;
    }
    return boxes.contains({"ftyp", "moov", "mdat"}) ? Content{"mp4"} : Content();
}

QString pathOf(const MediaSlot& slot, const QString& extension) {
    return slot.media.getMediaPath(slot.systemFolder, slot.type, slot.filename, extension);
}

void install(const QString& staged, const Content& content, const MediaSlot& slot) {
    ScrapingProvider& scraping = ScrapingProvider::instance();
    const QString path = pathOf(slot, content.extension);
    moveFileAtomically(staged, path);
    emit scraping.mediaChanged(path);
    if (slot.type == MediaType::kVideos)
        return;

    // The old picture may be of the other format, and would then hide the new one or linger.
    const QString other = pathOf(slot, content.extension == "png" ? "jpg" : "png");
    if (QFile::remove(other))
        emit scraping.mediaChanged(other);
    if (slot.type == MediaType::kBox2d)
        SqliteService::updateBox2dAspectRatio(
            slot.systemId, slot.filename,
            QString("%1/%2").arg(content.size.width()).arg(content.size.height()));
}

} // namespace

bool MediaSlot::isFilled() const {
    const GameModel game{.romname = filename};
    return QFileInfo::exists(type == MediaType::kVideos ? game.getVideoPath(systemFolder, media)
                                                        : game.getImagePath(systemFolder, type, media));
}

QCoro::Task<HttpResponse> downloadMedia(HttpRequest request, MediaSlot slot,
                                        std::function<void(double)> onProgress) {
    // Outside the media folder until it has passed its checks, so that neither a half nor a refused
    // download ever lies among the player's pictures. The extension goes by the content, so the file gets
    // its name only once it is there.
    const QTemporaryDir staging(QDir::temp().filePath("lanternbay-XXXXXX"));
    if (!staging.isValid())
        co_return HttpResponse{.failure = HttpFailure::storage, .error = staging.errorString()};
    const QString staged = staging.filePath("download");
    request.kind = slot.type == MediaType::kVideos ? BodyKind::video : BodyKind::picture;

    Content content;
    DownloadTarget target{.path = staged};
    target.accept = [&](const QString& path) {
        content = slot.type == MediaType::kVideos ? inspectVideo(path) : inspectPicture(path);
        return !content.extension.isEmpty();
    };
    target.onProgress = [&](qint64 received, qint64 total) {
        if (onProgress && total > 0 && !request.stop.stop_requested())
            onProgress(std::min(1.0, double(received) / double(total)));
    };

    const HttpResponse response = co_await HttpClient::download(request, target);
    throwIfStopped(request.stop);
    try {
        if (response.ok())
            install(staged, content, slot);
    } catch (const std::exception& error) {
        co_return HttpResponse{.failure = HttpFailure::storage, .error = errorText(error)};
    }
    co_return response;
}

QString failureText(const HttpResponse& response) {
    return response.failed() ? response.error : "Status " + QString::number(response.status);
}

} // namespace lb
