#pragma once

#include "ui/screens/game_list/game_list_model.h"
#include "ui/screens/game_views/card_grid.h"

#include <QCoroTask>
#include <QSet>

namespace lb {

/// Height over width for a stored ratio such as "600/850"; 1 when the text is no such ratio.
[[nodiscard]] float shapeOfRatio(QStringView ratio);

/// Keeps the games' stored box-art ratios true to their files, a batch of neighbours at a time.
///
/// Headers are read on a worker. A stored ratio is checked too, since the file may have been replaced,
/// and it stands when the file cannot be read.
class BoxArtMeasurer : public QObject {
    Q_OBJECT

public:
    explicit BoxArtMeasurer(GameListModel& games);

    /// Measures these games and those within reach of them, unless that has been done.
    void measureAround(CardRange range);
    /// The list has changed: results under way are dropped, and everything counts as unmeasured.
    void startOver();

signals:
    /// Some of these games have a new `box2dAspectRatio`.
    void measured(lb::CardRange range);

private:
    QCoro::Task<> measure(CardRange batch);
    void store(const QList<int>& rows) const;

    GameListModel& games;
    QSet<int> startedBatches;
    int generation = 0;
};

} // namespace lb
