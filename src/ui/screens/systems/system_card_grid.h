#pragma once

#include "ui/screens/systems/card_matrix.h"
#include "ui/screens/systems/my_systems.h"

namespace lb {

/// The browser's cards in rows, with the recent game as a large one.
class SystemCardGrid : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::MySystems* browser MEMBER browser CONSTANT)
    Q_PROPERTY(int columns READ columns NOTIFY arranged)
    Q_PROPERTY(int rows READ rows NOTIFY arranged)
    /// The rectangle of cells that each card covers.
    Q_PROPERTY(QVariantList places READ places NOTIFY arranged)
    /// The last move came from a held direction.
    Q_PROPERTY(bool fast MEMBER fast NOTIFY fastChanged)

public:
    explicit SystemCardGrid(MySystems* browser) : Screen("SystemCardGridView"), browser(browser) {}

    [[nodiscard]] int columns() const { return matrix.columnCount(); }
    [[nodiscard]] int rows() const { return matrix.rowCount(); }
    [[nodiscard]] QVariantList places() const { return {matrix.places().begin(), matrix.places().end()}; }

    Q_INVOKABLE void tap(int index);

signals:
    void arranged();
    void fastChanged();

private:
    using Neighbour = int (CardMatrix::*)(int card, int step) const;

    void onShow() override;
    void arrange();
    [[nodiscard]] DirectionCallback move(Neighbour neighbour, int step);

    MySystems* browser;
    CardMatrix matrix;
    bool fast = false;
    std::optional<Milliseconds> lastTap;
};

} // namespace lb
