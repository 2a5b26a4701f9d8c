#pragma once

#include "ui/widgets/list_model.h"
#include "ui/widgets/screen.h"

#include <QQuickItem>

namespace lb {

/// A row of a `DropdownMenu`: a labelled option or, with `choices`, a strip of chips.
struct MenuRow {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(bool current MEMBER current)
    Q_PROPERTY(QStringList choices MEMBER choices)
    Q_PROPERTY(int choice MEMBER choice)
    Q_PROPERTY(int fallbackChoice MEMBER fallbackChoice)
    Q_PROPERTY(bool hasAchievements MEMBER hasAchievements)

public:
    /// Names the row in the menu's signals.
    QString value;
    QString label;
    QString icon;
    /// The heading that the row shares with its neighbours.
    QString group;
    /// Marks the option that is in force.
    bool current = false;
    QStringList choices;
    /// The chip that is in force, or -1.
    int choice = -1;
    /// The chip that the cursor starts on when none is in force.
    int fallbackChoice = 0;
    /// Shows the gold trophy as its icon.
    bool hasAchievements = false;
    /// Set by the menu: `group`, on the first row of each group.
    QString heading;
};

/// The small floating menu, under its button or else the header's left end. Push it as an overlay.
class DropdownMenu : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(int cursor READ cursor NOTIFY cursorChanged)
    Q_PROPERTY(QQuickItem* button READ button CONSTANT)

public:
    DropdownMenu(QString layerName, QList<MenuRow> rows, int initialRow = 0);

    [[nodiscard]] QAbstractItemModel* rows() { return &model; }
    [[nodiscard]] int cursor() const { return cursorRow; }

    [[nodiscard]] QQuickItem* button() const { return hangsFrom; }

    /// Before the menu is shown: the item that it drops from.
    void setButton(QQuickItem* item) { hangsFrom = item; }
    /// Before the menu is shown: the tab buttons close it and then call this with -1 or 1.
    void setTabStepper(std::function<void(int step)> stepper) { stepTab = std::move(stepper); }

    Q_INVOKABLE void moveCursorTo(int row);
    /// Closes the menu with that row.
    Q_INVOKABLE void select(int row);
    /// Puts a chip in force and leaves the menu open.
    Q_INVOKABLE void choose(int row, int choice);

signals:
    /// A chip has been chosen, or its row selected.
    void choiceChanged(const QString& value, int choice);
    /// Comes after the menu has closed, so that whatever it opens gets the input.
    void selected(const QString& value);
    void cursorChanged();
    /// The pad or the keyboard has moved the cursor, perhaps out of sight.
    void cursorStepped();

private:
    void onShow() override;
    void stepCursor(int step);
    void stepChoice(int step);

    QString layerName;
    ListModel<MenuRow> model;
    int cursorRow;
    QPointer<QQuickItem> hangsFrom;
    std::function<void(int step)> stepTab;
};

} // namespace lb
