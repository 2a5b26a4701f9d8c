/*
 * Lays out the browser's cards and turns directions and taps into selections. The browser owns the
 * selection; this class keeps only the matrix, which arrange() rebuilds when the items or the
 * configuration change, and which the direction callbacks read to find the neighbouring card.
 */
#include "ui/screens/systems/system_card_grid.h"

#include "audio/sfx_service.h"
#include "library/sqlite_config_provider.h"

namespace lb {
namespace {

constexpr Milliseconds kTapInterval = 60ms;

int columnsFor(const QString& cardSize) {
    constexpr std::pair<const char*, int> kColumns[] = {{"S", 7}, {"L", 5}, {"XL", 4}};
    for (const auto& [size, columns] : kColumns)
        if (cardSize == size)
            return columns;
    return 6;
}

} // namespace

void SystemCardGrid::onShow() {
    NavigationCallbacks input = browser->commonInput();
    input.onNavigateUp = move(&CardMatrix::vertical, -1);
    input.onNavigateDown = move(&CardMatrix::vertical, 1);
    input.onNavigateLeft = move(&CardMatrix::horizontal, -1);
    input.onNavigateRight = move(&CardMatrix::horizontal, 1);
    takeInput("my_systems_list", input);

    connect(browser, &MySystems::itemsChanged, this, &SystemCardGrid::arrange);
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &SystemCardGrid::arrange);
    arrange();
}

void SystemCardGrid::arrange() {
    const int columns = columnsFor(SqliteConfigProvider::instance().config().systemGridColumns);
    const CardMatrix fresh(columns, browser->count(),
                           browser->count() > 0 && browser->items().first().isRecentGame);
    // Configuration signals also arrive for unrelated settings; an equal matrix ends here, so the
    // view is not laid out again.
    if (fresh == matrix)
        return;
    matrix = fresh;
    emit arranged();
}

DirectionCallback SystemCardGrid::move(Neighbour neighbour, int step) {
    return [this, neighbour, step](bool repeated) {
        // Updated before the selection moves, so whatever reacts to the new selection already sees
        // the right fast.
        if (std::exchange(fast, repeated) != repeated)
            emit fastChanged();
        browser->select((matrix.*neighbour)(browser->selectedIndex(), step));
    };
}

void SystemCardGrid::tap(int index) {
    SfxService::instance().playNavSound();
    // Counted from the last accepted tap: of taps at 0, 40 and 70 ms, the second is dropped and
    // the third selects.
    if (lastTap && Clock::now() - *lastTap < kTapInterval)
        return;
    lastTap = Clock::now();
    browser->select(index);
}

} // namespace lb
