#pragma once

#include "ui/screens/game_views/box_art_measurer.h"
#include "ui/screens/game_views/game_cards_screen.h"
#include "ui/screens/game_views/visible_cards.h"

namespace lb {

/// The game list page's games as rows of cards.
class GamesGrid : public lb::GameCardsScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractItemModel* cards READ cards CONSTANT)
    Q_PROPERTY(lb::SelectionPace* pace READ pace CONSTANT)
    Q_PROPERTY(bool fanartStyle MEMBER fanartStyle NOTIFY styleChanged)
    /// The card size that a pinch has just set; empty again after a moment.
    Q_PROPERTY(QString sizeLabel MEMBER sizeLabel NOTIFY sizeLabelChanged)

public:
    explicit GamesGrid(SystemGamesList& list) : GameCardsScreen("GamesGridView", list) {}

    [[nodiscard]] QAbstractItemModel* cards() { return &visibleCards; }
    [[nodiscard]] SelectionPace* pace() { return &movement; }
    [[nodiscard]] const CardGrid& geometry() const { return grid; }

    // The view reads these two when a signal says so.
    Q_INVOKABLE qreal contentHeight() const { return grid.height(); }
    Q_INVOKABLE QRectF selectedPlace() const { return grid.rectOf(games().selectedIndex()); }

    /// The size of the view, and the gap between cards.
    Q_INVOKABLE void resize(qreal width, qreal height, qreal gap);
    Q_INVOKABLE void scrollTo(qreal offset);

    Q_INVOKABLE void tap(int row);
    /// Two fingers are this far apart.
    Q_INVOKABLE void pinch(qreal distance);
    Q_INVOKABLE void endPinch() { pinchBase.reset(); }

signals:
    /// The cards have new places. The rows on screen have moved down by `shift`.
    void laidOut(qreal shift);
    /// The selection has moved. It is to be scrolled to when `reveal`.
    void moved(bool reveal);
    void styleChanged();
    void sizeLabelChanged();

private:
    void onShow() override;

    void followSettings();
    void arrange(int columns);
    [[nodiscard]] std::vector<float> shapesOf(CardRange range) const;
    void changeGeometry(const std::function<void()>& change);
    void showCardsInView();

    void moveTo(int row);
    void stepCardSize(int step);

    CardGrid grid;
    VisibleCards visibleCards{games(), grid};
    BoxArtMeasurer measurer{games()};
    bool fanartStyle = true;
    qreal scrollOffset = 0;
    qreal viewHeight = 0;

    SelectionPace movement;
    std::optional<qreal> pinchBase;
    std::optional<Milliseconds> lastPinchStep;
    QString sizeLabel;
    Timer sizeLabelTimer;
};

} // namespace lb
