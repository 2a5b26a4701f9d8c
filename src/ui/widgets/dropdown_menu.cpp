/*
 * Runs a menu in which a row can carry choices of its own. Up and down move the cursor; left and
 * right change the row's choice and report it while the menu stays open. Selecting reports the
 * choice, closes the menu and then reports the row.
 */
#include "ui/widgets/dropdown_menu.h"

#include "audio/sfx_service.h"
#include "base/wrap_index.h"

namespace lb {
namespace {

// A negative `choice` means none is set, so stepping starts from the fallback: with a fallback of
// 2 among five choices, a step right gives 3.
int pendingChoice(const MenuRow& row) {
    return row.choice >= 0 ? row.choice : row.fallbackChoice;
}

} // namespace

DropdownMenu::DropdownMenu(QString layerName, QList<MenuRow> rows, int initialRow)
    : Screen("DropdownMenuView"), layerName(std::move(layerName)), cursorRow(initialRow) {
    // Only the first row of a run gets the heading, so rows of one group must be adjacent or it
    // appears again.
    for (qsizetype index = 0; index < rows.size(); ++index)
        if (index == 0 || rows[index].group != rows[index - 1].group)
            rows[index].heading = rows[index].group;
    model.setItems(std::move(rows));
}

void DropdownMenu::onShow() {
    NavigationCallbacks input{.onSelect = [this] { select(cursorRow); },
                              .onBack = [this] { close(); },
                              .onNavigateUp = [this] { stepCursor(-1); },
                              .onNavigateDown = [this] { stepCursor(1); },
                              .onNavigateLeft = [this] { stepChoice(-1); },
                              .onNavigateRight = [this] { stepChoice(1); }};
    // Read only here, so `stepTab` must be set before the menu is shown.
    if (stepTab) {
        const auto leaveFor = [this](int step) {
            close();
            stepTab(step);
        };
        input.onPreviousTab = [leaveFor] { leaveFor(-1); };
        input.onNextTab = [leaveFor] { leaveFor(1); };
    }
    takeInput(layerName, input);
}

void DropdownMenu::moveCursorTo(int row) {
    cursorRow = row;
    emit cursorChanged();
}

void DropdownMenu::stepCursor(int step) {
    moveCursorTo(wrapIndex(cursorRow + step, model.rowCount()));
    emit cursorStepped();
}

void DropdownMenu::stepChoice(int step) {
    const MenuRow& row = model.items().at(cursorRow);
    if (const int count = row.choices.size(); count > 0)
        choose(cursorRow, wrapIndex(pendingChoice(row) + step, count));
}

void DropdownMenu::choose(int row, int choice) {
    QList<MenuRow> changed = model.items();
    changed[row].choice = choice;
    model.setItems(changed);
    moveCursorTo(row);
    SfxService::instance().playNavSound();
    emit choiceChanged(changed[row].value, choice);
}

void DropdownMenu::select(int row) {
    moveCursorTo(row);
    // A copy, which stays valid even if a handler of the signals below replaces the rows.
    const MenuRow chosen = model.items().at(row);
    // Reported even when unchanged, so that a mere fallback becomes the user's choice.
    if (!chosen.choices.isEmpty())
        emit choiceChanged(chosen.value, pendingChoice(chosen));
    close(true);
    emit selected(chosen.value);
}

} // namespace lb
