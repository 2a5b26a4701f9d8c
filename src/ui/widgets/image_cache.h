#pragma once

#include "base/app_wide.h"
#include "ui/widgets/image_decoder.h"

#include <QCache>
#include <QCoroTask>
#include <QObject>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>

namespace lb {

/// Which picture, and how large.
struct ImageRequest {
    /// A path, a file URL or a web address; empty when `bytes` holds the picture.
    QString source;
    QByteArray bytes;
    /// Another version of the same file is another picture.
    int version = 0;
    ImageTarget target;

    bool operator==(const ImageRequest&) const = default;
};

[[nodiscard]] size_t qHash(const ImageRequest& request, size_t seed = 0);

/// Decodes pictures on threads of its own and keeps those used last. Failures are not kept.
class ImageCache : public QObject, public AppWide<ImageCache> {
    Q_OBJECT

public:
    using Receiver = std::function<void(const DecodedImage&)>;

    struct Pending {
        ImageRequest request;
        Receiver receiver;
    };
    /// Dropping it withdraws the request.
    using Ticket = std::shared_ptr<Pending>;

    explicit ImageCache(int maximumImages = 2000, qsizetype maximumBytes = 400 << 20);

    /// The picture if it is at hand, else null. Valid until the next event.
    [[nodiscard]] const DecodedImage* find(const ImageRequest& request) { return images.object(request); }
    /// Calls `receiver` later, on the UI thread. An urgent request goes before the others, and counts for
    /// `decodingUrgent` for as long as its ticket is held.
    [[nodiscard]] Ticket load(ImageRequest request, Receiver receiver, bool urgent = false);
    /// Whether urgent pictures are on their way: a page that comes in waits for them, for a moment.
    [[nodiscard]] bool decodingUrgent() const { return urgentPending > 0; }

    /// Forgets a file or an address at every size. Whatever shows it reads it again.
    void evict(const QString& source);
    /// Frees everything but what is on screen.
    void clear();

    [[nodiscard]] qsizetype count() const { return images.size(); }
    /// The memory that the kept pictures take, at most.
    [[nodiscard]] qsizetype bytes() const { return images.totalCost(); }
    /// The threads that decode, for a test that must see decoding still under way.
    [[nodiscard]] QThreadPool& workers() { return decoders; }

    /// The one spelling of a source: file URLs become paths.
    [[nodiscard]] static QString normalized(const QString& source);

signals:
    void evicted(const QString& source);
    /// As urgent pictures begin to be decoded, and later, once none is on its way.
    void urgentChanged();

private:
    using Queue = std::deque<std::weak_ptr<Pending>>;

    [[nodiscard]] Ticket countedUrgent(Pending pending);
    void dispatch();
    QCoro::Task<> download(std::weak_ptr<Pending> pending, QString address);
    void decode(const Ticket& ticket, const QByteArray& bytes);
    void deliver(const std::weak_ptr<Pending>& pending, const DecodedImage& result);

    QCache<ImageRequest, DecodedImage> images;
    /// Charging each picture at least this much keeps their number within its limit too.
    qsizetype leastCost;
    /// Counts evictions, so that a file read before one is not kept after it.
    int generation = 0;
    Queue waitingToDecode;
    Queue waitingToDownload;
    int decoding = 0;
    int downloading = 0;
    int urgentPending = 0;
    /// Last, so that its threads have ended before anything else goes.
    QThreadPool decoders;
};

} // namespace lb
