/*
 * Times each move of the selection against the one before to tell a run from single steps. One
 * timer serves both stages of the end: 300 ms without a move ends the run, and 200 ms later the
 * letter goes.
 */
#include "ui/screens/game_list/selection_pace.h"

namespace lb {
namespace {

constexpr Milliseconds kFastInterval = 150ms;
constexpr Milliseconds kRestDelay = 300ms;
constexpr Milliseconds kLetterLinger = 200ms;

} // namespace

QString indexLetterOf(const QString& title) {
    const QString upper = title.trimmed().toUpper();
    // "The Maze" is filed under M, but "The" alone has no space after it once trimmed, and so
    // comes under T.
    const QStringView name = QStringView(upper).sliced(upper.startsWith(u"THE ") ? 4 : 0);
    if (name.isEmpty())
        return {};
    const QChar first = name.front();
    return (first >= u'A' && first <= u'Z') || (first >= u'0' && first <= u'9') ? QString(first)
                                                                                : QString("#");
}

void SelectionPace::noteMove(const QString& title) {
    const Milliseconds now = Clock::now();
    // The first move has nothing to be measured against, so it counts as a single step.
    fast = lastMove && now - *lastMove < kFastInterval;
    lastMove = now;
    letter = indexLetterOf(title);
    timer.once(kRestDelay, [this] { rest(); });
    emit changed();
}

void SelectionPace::reset() {
    timer.stop();
    fast = false;
    letter.clear();
    emit changed();
}

void SelectionPace::rest() {
    fast = false;
    timer.once(kLetterLinger, [this] { reset(); });
    emit changed();
    emit rested();
}

} // namespace lb
