#pragma once

#include "base/wrap_index.h"
#include "models/system_model.h"
#include "ui/widgets/screen.h"

#include <QAbstractItemModel>

namespace lb {

/// One tab of a system's settings: a list with a highlighted row. The dialog passes its input on.
class SystemSettingsTab : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)

public:
    SystemSettingsTab(QString viewName, SystemModel system)
        : Screen(std::move(viewName)), system(std::move(system)) {}

    [[nodiscard]] virtual QAbstractItemModel* rows() = 0;
    [[nodiscard]] int selectedIndex() const { return selected; }

    Q_INVOKABLE void select(int row) {
        selected = row;
        emit selectionChanged();
    }

    /// Wraps around at either end.
    void moveSelection(int step) {
        if (const int count = rows()->rowCount(); count > 0)
            select(wrapIndex(selected + step, count));
    }

    /// What the select button does on a row.
    Q_INVOKABLE virtual void activate(int row) = 0;

signals:
    void selectionChanged();

protected:
    /// The tab's own copy, in which it keeps the fields that it changes.
    SystemModel system;

private:
    int selected = 0;
};

/// False for the collection of all games and for the apps, which have no ROM folder and no emulator.
[[nodiscard]] inline bool hasOwnRoms(const SystemModel& system) {
    return system.folderName != "all" && system.folderName != "android";
}

} // namespace lb
