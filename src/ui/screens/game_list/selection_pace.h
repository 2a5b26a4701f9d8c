#pragma once

#include "base/clock.h"

#include <QQmlEngine>

#include <optional>

namespace lb {

/// The letter that a title is filed under: A to Z, a digit, or "#". A leading "The" does not count.
[[nodiscard]] QString indexLetterOf(const QString& title);

/// Tells a run through the list from single steps, and holds the letter that is shown during a run.
class SelectionPace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool fast READ isFast NOTIFY changed)
    /// Empty once the badge has faded out.
    Q_PROPERTY(QString letter MEMBER letter NOTIFY changed)

public:
    /// The selection is about to move to the game of this title.
    void noteMove(const QString& title);
    /// Forgets the run, without `rested`.
    void reset();

    [[nodiscard]] bool isFast() const { return fast; }

signals:
    void changed();
    /// The last move was a moment ago, and no other has followed.
    void rested();

private:
    void rest();

    bool fast = false;
    QString letter;
    std::optional<Milliseconds> lastMove;
    Timer timer;
};

} // namespace lb
