/*
 * Takes requests for pictures into two queues and hands each result to its receiver. Dispatch
 * fills the free decoding places from one queue and starts downloads from the other; downloaded
 * bytes then go the same way through the decoding threads. Their results come back as calls on the
 * cache's own thread, where the queues, counts and kept pictures are touched, so these need no
 * lock. The queues hold weak pointers, so a dropped ticket leaves nothing to deliver.
 */
#include "ui/widgets/image_cache.h"

#include "platform/http_client.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace lb {
namespace {

constexpr int kMostDownloads = 6;

bool isRemote(const QString& source) {
    return source.startsWith("https://") || source.startsWith("http://");
}

/// The oldest request that is still wanted, or null.
ImageCache::Ticket takeNext(std::deque<std::weak_ptr<ImageCache::Pending>>& queue) {
    ImageCache::Ticket next;
    // The pop also follows the lock that succeeds, so the request returned leaves the queue along
    // with the withdrawn ones before it.
    for (; !next && !queue.empty(); queue.pop_front())
        next = queue.front().lock();
    return next;
}

/// What a decoded picture keeps in memory, its copy on the window's pixels included.
qsizetype bytesOf(const DecodedImage& decoded) {
    return decoded.image.sizeInBytes() + decoded.onPixels.sizeInBytes();
}

} // namespace

size_t qHash(const ImageRequest& request, size_t seed) {
    // Only the length of the bytes is hashed, which is cheap; pictures that collide are told apart
    // by the full comparison.
    return qHashMulti(seed, request.source, request.bytes.size(), request.version, request.target.box);
}

// By default 400 MiB / 2000 gives a least cost of 209715 bytes, so 2000 small pictures just fit.
ImageCache::ImageCache(int maximumImages, qsizetype maximumBytes)
    : images(maximumBytes), leastCost(maximumBytes / maximumImages) {
    // Damaged artwork is an everyday thing, and the placeholder says so well enough.
    QLoggingCategory::setFilterRules("qt.gui.imageio*=false\nqt.gui.icc=false");
    // One core gives 0, raised to 1; eight give 7, cut to 4.
    decoders.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
}

QString ImageCache::normalized(const QString& source) {
    return source.startsWith("file:") ? QUrl(source).toLocalFile() : source;
}

ImageCache::Ticket ImageCache::load(ImageRequest request, Receiver receiver, bool urgent) {
    Pending pending{std::move(request), std::move(receiver)};
    Queue& queue = isRemote(pending.request.source) ? waitingToDownload : waitingToDecode;
    const Ticket ticket =
        urgent ? countedUrgent(std::move(pending)) : std::make_shared<Pending>(std::move(pending));
    queue.insert(urgent ? queue.begin() : queue.end(), ticket);
    // Queued, so that the caller holds its ticket before the receiver can be called.
    QMetaObject::invokeMethod(this, &ImageCache::dispatch, Qt::QueuedConnection);
    return ticket;
}

ImageCache::Ticket ImageCache::countedUrgent(Pending pending) {
    if (urgentPending++ == 0)
        emit urgentChanged();
    // Only the UI thread holds tickets. The last one's end is told a turn later, once its picture is shown.
    return {new Pending(std::move(pending)), [alive = QPointer(this)](const Pending* done) {
                delete done;
                if (alive && --alive->urgentPending == 0)
                    QMetaObject::invokeMethod(alive, &ImageCache::urgentChanged, Qt::QueuedConnection);
            }};
}

void ImageCache::evict(const QString& source) {
    const QString name = normalized(source);
    ++generation;
    // The keys are a copy, so removing while looping is sound. Sources are compared as spelled: a
    // request must carry the normalized one to be found.
    for (const ImageRequest& request : images.keys())
        if (request.source == name)
            images.remove(request);
    emit evicted(name);
}

void ImageCache::clear() {
    ++generation;
    images.clear();
}

void ImageCache::dispatch() {
    while (decoding < decoders.maxThreadCount()) {
        const Ticket next = takeNext(waitingToDecode);
        if (!next)
            break;
        // An earlier request may have brought the same picture meanwhile. The receiver gets a
        // copy, since it may itself evict the entry.
        if (const DecodedImage* known = find(next->request))
            deliver(next, DecodedImage(*known));
        else
            decode(next, next->request.bytes);
    }
    while (downloading < kMostDownloads) {
        const Ticket next = takeNext(waitingToDownload);
        if (!next)
            break;
        download(next, next->request.source);
    }
}

QCoro::Task<> ImageCache::download(std::weak_ptr<Pending> pending, QString address) {
    const QPointer alive(this);
    ++downloading;
    const HttpRequest request{.url = QUrl(address), .kind = BodyKind::picture};
    const HttpResponse response = co_await HttpClient::send(request);
    // The cache may have gone during the wait, so no member is touched before this check.
    if (!alive)
        co_return;

    --downloading;
    // A failed download passes on empty bytes, which decode to a null picture, so the receiver
    // still hears of it.
    if (const Ticket ticket = pending.lock())
        decode(ticket, response.ok() ? response.body : QByteArray());
    QMetaObject::invokeMethod(this, &ImageCache::dispatch, Qt::QueuedConnection);
}

void ImageCache::decode(const Ticket& ticket, const QByteArray& bytes) {
    ++decoding;
    decoders.start(
        [this, bytes, request = ticket->request, pending = std::weak_ptr(ticket), started = generation] {
            const bool isFile = bytes.isEmpty() && !isRemote(request.source);
            const DecodedImage result =
                isFile ? decodeImageFile(request.source, request.target) : decodeImage(bytes, request.target);
            QMetaObject::invokeMethod(this, [=, this] {
                --decoding;
                // With an eviction since the start, of whatever source, the picture is delivered
                // but not kept.
                if (!result.image.isNull() && started == generation)
                    images.insert(request, new DecodedImage(result),
                                  std::max(leastCost, bytesOf(result) + request.bytes.size()));
                deliver(pending, result);
                dispatch();
            });
        });
}

void ImageCache::deliver(const std::weak_ptr<Pending>& pending, const DecodedImage& result) {
    // The lock keeps the receiver alive through its own call, even if that drops the ticket.
    if (const Ticket ticket = pending.lock())
        ticket->receiver(result);
}

} // namespace lb
