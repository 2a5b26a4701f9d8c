#pragma once

#include "support/journey/journey.h"

#include <QRandomGenerator>

namespace lb::test {

/// Someone who presses, clicks and types without looking. The seed decides what is done; what it lands
/// on also depends on how far animations and workers have come.
class RandomPlayer {
public:
    /// `phrases` are what is typed into text fields.
    RandomPlayer(Journey& journey, quint32 seed, QStringList phrases);

    /// Makes one input, and says what it was.
    QString act();

    [[nodiscard]] bool oneIn(int times) { return random.bounded(times) == 0; }

    template <class Range>
    [[nodiscard]] auto anyOf(const Range& range) {
        return range[random.bounded(static_cast<int>(std::size(range)))];
    }

private:
    QString pressKey();
    QString pressButton();
    QString holdWhileActing();
    QString leanStick();
    QString clickControl();
    QString clickAnywhere();
    QString drag();
    QString turnWheel();
    QString type();
    QString resize();
    QString wait();

    [[nodiscard]] QPoint anyPoint();
    /// Mostly lets the input lock-outs pass, but now and then is too quick for them.
    void pause();

    /// Prefers what has seldom been done on this screen, which leads further than an even choice does.
    [[nodiscard]] qsizetype leastTried(const QStringList& choices);

    Journey& journey;
    QRandomGenerator random;
    QStringList phrases;
    QHash<QString, int> tries;
};

/// The text field that has the keys, or null.
[[nodiscard]] QQuickItem* focusedTextField(const Journey& journey);

} // namespace lb::test
