#pragma once

#include <QColor>
#include <QQmlEngine>

namespace lb {

class ISyncProvider;
struct GameModel;
struct SystemModel;

/// How the card's footer shows a game's cloud state.
struct SyncIndicator {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString labelKey MEMBER labelKey CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool hasStickHint MEMBER hasStickHint CONSTANT)

public:
    /// Empty when the indicator is hidden.
    QString labelKey;
    QString icon;
    QColor color;
    bool hasStickHint = false;
};

inline constexpr auto kTwoVersionsLabel = "two_versions";

/// `provider` may be null. Reads neither the database nor a file.
[[nodiscard]] SyncIndicator syncIndicatorFor(const GameModel& game, const SystemModel& system,
                                             const ISyncProvider* provider);

} // namespace lb
