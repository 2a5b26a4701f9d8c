/*
 * Ties the card geometry to the scroll position, the models of visible cards and the measuring of
 * box art. Changes of columns, shapes or width pass through changeGeometry, which reports how far
 * the rows on screen moved and then refreshes the cards in view. In the box style that refresh
 * also starts measurements, whose results return as new shapes for one batch. Card size and style
 * are taken from the settings, so a pinch writes the setting first and then follows it.
 */
#include "ui/screens/game_views/games_grid.h"

#include "audio/sfx_service.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/game_views/card_settings.h"

namespace lb {
namespace {

constexpr qreal kPinchStepDistance = 35;
constexpr Milliseconds kPinchStepInterval = 120ms;
constexpr Milliseconds kSizeLabelTime = 1200ms;

/// In view heights: cards this near the view exist already, so that their pictures are there in time.
constexpr qreal kLookAhead = 0.25;

const ConfigModel& config() {
    return SqliteConfigProvider::instance().config();
}

} // namespace

void GamesGrid::onShow() {
    GameCardsScreen::onShow();
    connect(this, &GamesGrid::selectionImposed, this, [this] { emit moved(true); });
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &GamesGrid::followSettings);

    connect(&games(), &GameListModel::contentsChanged, this, [this] {
        // Comes before arrange, which may start measuring: the other way round, batches marked for
        // the old list would be skipped.
        measurer.startOver();
        arrange(grid.columns());
    });
    connect(&measurer, &BoxArtMeasurer::measured, this,
            [this](CardRange range) { changeGeometry([&] { grid.reshape(range.first, shapesOf(range)); }); });
    // The first call does arrange the cards, since a new grid has 1 column and the card sizes give
    // 4 to 7.
    followSettings();

    NavigationCallbacks input = pageActions();
    input.onNavigateUp = [this] { moveTo(grid.inColumn(games().selectedIndex(), -1)); };
    input.onNavigateDown = [this] { moveTo(grid.inColumn(games().selectedIndex(), 1)); };
    input.onNavigateLeft = [this] { moveTo(grid.beside(games().selectedIndex(), -1)); };
    input.onNavigateRight = [this] { moveTo(grid.beside(games().selectedIndex(), 1)); };
    takeInput("games_grid", std::move(input));
}

void GamesGrid::followSettings() {
    const bool fanart = config().gameCarouselCardStyle == kFanartCards;
    const int columns = columnsForCardSize(config().gameGridColumns);
    if (fanart == fanartStyle && columns == grid.columns())
        return;
    fanartStyle = fanart;
    emit styleChanged();
    arrange(columns);
    emit moved(true);
}

void GamesGrid::arrange(int columns) {
    changeGeometry([&] { grid.arrange(shapesOf({0, games().count()}), columns); });
}

std::vector<float> GamesGrid::shapesOf(CardRange range) const {
    // In the fan-art style every shape stays 1, whatever ratio is stored.
    std::vector<float> shapes(range.end - range.first, 1);
    if (!fanartStyle)
        for (int row = range.first; row < range.end; ++row)
            shapes[row - range.first] = shapeOfRatio(games().games()[row].box2dAspectRatio);
    return shapes;
}

void GamesGrid::changeGeometry(const std::function<void()>& change) {
    // Remembers a card rather than a row, because the column count may change: card 40 is in row
    // 10 with 4 columns, but in row 8 with 5. If its row top goes from 900 to 1100, the shift is
    // 200.
    const int topCard = grid.cardsBetween(scrollOffset, scrollOffset).first;
    const qreal before = grid.rowTopOf(topCard);
    change();
    visibleCards.updatePlaces();
    emit laidOut(grid.rowTopOf(topCard) - before);
    showCardsInView();
}

void GamesGrid::resize(qreal width, qreal height, qreal gap) {
    // Set first, because changeGeometry ends by showing the cards for this height.
    viewHeight = height;
    changeGeometry([&] { grid.setWidth(width, gap); });
}

void GamesGrid::scrollTo(qreal offset) {
    scrollOffset = offset;
    showCardsInView();
}

void GamesGrid::showCardsInView() {
    // Until resize has given a height, there is no view to fill.
    if (viewHeight <= 0 || !isShown())
        return;
    // A view 800 high at offset 1000 covers 800 to 2000 with its margins.
    const qreal margin = viewHeight * kLookAhead;
    const CardRange range = grid.cardsBetween(scrollOffset - margin, scrollOffset + viewHeight + margin);
    visibleCards.show(range);
    if (!fanartStyle)
        measurer.measureAround(range);
}

void GamesGrid::moveTo(int row) {
    movement.noteMove({});
    select(row);
    // select suppresses selectionImposed, so the move has to be announced here.
    emit moved(true);
}

void GamesGrid::tap(int row) {
    SfxService::instance().playNavSound();
    select(row);
    // The tapped card is already on screen, so there is no need to scroll to it.
    emit moved(false);
}

void GamesGrid::pinch(qreal distance) {
    // The base is left alone during the pause, so the distance covered meanwhile counts towards
    // the next step.
    if (lastPinchStep && Clock::now() - *lastPinchStep < kPinchStepInterval)
        return;
    if (!pinchBase)
        pinchBase = distance;
    const qreal spread = distance - *pinchBase;
    if (std::abs(spread) <= kPinchStepDistance)
        return;
    // Each step measures afresh from here: after a step at 240, the next needs more than 275 or
    // less than 205.
    pinchBase = distance;
    lastPinchStep = Clock::now();
    stepCardSize(spread > 0 ? 1 : -1);
}

void GamesGrid::stepCardSize(int step) {
    const qsizetype position = kCardSizes.indexOf(config().gameGridColumns);
    const QString size = kCardSizes.value(position + step);
    // Past either end, value gives an empty string. An unknown setting needs its own test, since
    // -1 + 1 would pick the first size.
    if (position < 0 || size.isEmpty())
        return;
    // If this has already led to followSettings through the changed signal, the call below finds
    // nothing new and returns.
    SqliteConfigProvider::instance().updateGameGridColumns(size);
    // A setting that could not be saved is not announced, and holds for this run all the same.
    followSettings();

    sizeLabel = size;
    emit sizeLabelChanged();
    sizeLabelTimer.once(kSizeLabelTime, [this] {
        sizeLabel.clear();
        emit sizeLabelChanged();
    });
}

} // namespace lb
