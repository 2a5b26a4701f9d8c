/*
 * Reads the pixel size of box art from image headers and carries changed ratios into the game list
 * and the database. A requested range is widened and cut into fixed batches, and each batch not
 * yet started runs as a coroutine: names are copied, headers are read on a worker, then the
 * results are compared row by row, applied, stored and announced. The generation number and the
 * set of started batches belong to one state of the list, so startOver has to be called when its
 * rows change; otherwise ratios could land on the wrong games.
 */
#include "ui/screens/game_views/box_art_measurer.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/game_rows.h"
#include "data/sqlite_service.h"
#include "library/file_provider.h"
#include "ui/widgets/image_cache.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

namespace lb {
namespace {

constexpr int kBatchSize = 128;
constexpr int kReach = 48;
constexpr int kAbsurdLength = 10'000;

/// A sliver of a picture must not make a row taller than the window, or too flat to hit.
constexpr double kFlattestShape = 0.25;
constexpr double kTallestShape = 3;

/// Empty when the file has no readable size.
QString ratioOfFile(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    QSize size = reader.size();
    // The card holds the picture upright, as it is shown.
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    // A header that cannot be read gives an invalid size, which isEmpty catches as well as a zero
    // side.
    if (size.isEmpty() || std::max(size.width(), size.height()) >= kAbsurdLength)
        return {};
    return QString("%1/%2").arg(size.width()).arg(size.height());
}

} // namespace

float shapeOfRatio(QStringView ratio) {
    const qsizetype slash = ratio.indexOf(u'/');
    if (slash < 0)
        return 1;
    // "600/850" gives 850 / 600, about 1.42, while "1000/100" gives 0.1 and is raised to 0.25.
    // Text that is no number converts to 0 and ends as 1 below.
    const double width = ratio.first(slash).toDouble();
    const double height = ratio.sliced(slash + 1).toDouble();
    // Negating the whole condition also sends NaN to the fallback, since comparisons with it are
    // false.
    if (!(width > 0 && height > 0 && std::isfinite(height / width)))
        return 1;
    return static_cast<float>(std::clamp(height / width, kFlattestShape, kTallestShape));
}

BoxArtMeasurer::BoxArtMeasurer(GameListModel& games) : games(games) {}

void BoxArtMeasurer::startOver() {
    // Suspended measure calls compare this number when they resume, and quit if it has moved on.
    ++generation;
    startedBatches.clear();
}

void BoxArtMeasurer::measureAround(CardRange range) {
    const int end = std::min(range.end + kReach, games.count());
    // Batches start at multiples of kBatchSize, so the start alone identifies one. In a list of
    // 1000, cards 200 to 230 widen to 152 to 278, which starts the batches at 128 and 256.
    for (int first = std::max(range.first - kReach, 0) / kBatchSize * kBatchSize; first < end;
         first += kBatchSize) {
        if (startedBatches.contains(first))
            continue;
        // Noted before the work begins, so that further scrolling does not start the same batch
        // again while it is under way.
        startedBatches.insert(first);
        measure({first, std::min(first + kBatchSize, games.count())});
    }
}

QCoro::Task<> BoxArtMeasurer::measure(CardRange batch) {
    const QPointer alive(this);
    const int started = generation;

    // Only the names are copied: sharing the list would make its next edit copy all of it.
    QList<std::pair<QString, QString>> foldersAndFiles;
    for (int row = batch.first; row < batch.end; ++row)
        foldersAndFiles.append({games.media().folderOf(games.games()[row]), games.games()[row].romname});
    // Everything is captured by value, because the list may change or go away while the worker
    // runs.
    const auto readHeaders = [foldersAndFiles, media = FileProvider::instance().media()] {
        QStringList ratios;
        for (const auto& [folder, file] : foldersAndFiles)
            ratios.append(
                ratioOfFile(GameModel{.romname = file}.getImagePath(folder, MediaType::kBox2d, media)));
        return ratios;
    };
    const QStringList ratios = co_await onWorker(readHeaders);
    // The pointer is tested first, as generation is a member and cannot be read once the object is
    // gone. After this check, index i in ratios belongs to row batch.first + i.
    if (!alive || started != generation)
        co_return;

    QList<int> changed;
    for (int row = batch.first; row < batch.end; ++row) {
        const GameModel& game = games.games()[row];
        const QString& ratio = ratios[row - batch.first];
        if (ratio.isEmpty() || ratio == game.box2dAspectRatio)
            continue;
        // A different earlier ratio means that the file was replaced, so the cached picture is out
        // of date. This has to look at the old ratio before setBoxArtRatio overwrites it.
        if (!game.box2dAspectRatio.isEmpty())
            ImageCache::instance().evict(games.media().image(game, MediaType::kBox2d));
        games.setBoxArtRatio(row, ratio);
        changed.append(row);
    }
    if (changed.isEmpty())
        co_return;
    // Reads the ratios back from the list, so it has to follow the loop.
    store(changed);
    emit measured(batch);
}

void BoxArtMeasurer::store(const QList<int>& rows) const {
    try {
        SqliteService::getDatabase().transaction([&] {
            for (const int row : rows) {
                const GameModel& game = games.games()[row];
                SqliteService::updateBox2dAspectRatio(game.appSystemId, game.romname, game.box2dAspectRatio);
            }
        });
    } catch (const std::exception& error) {
        // A failed write is only logged: the list keeps the new ratios, and measured is still
        // emitted.
        LoggerService::w("Could not store the proportions of box art: " + errorText(error));
    }
}

} // namespace lb
