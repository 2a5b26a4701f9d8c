#pragma once

#include "models/system_model.h"
#include "ui/screens/game_list/selection_pace.h"
#include "ui/widgets/list_model.h"
#include "ui/widgets/screen.h"

namespace lb {

struct AndroidApp {
    Q_GADGET
    Q_PROPERTY(QByteArray icon MEMBER icon)

public:
    QString name;
    QString packageName;
    /// An encoded image; empty when the platform gave none.
    QByteArray icon;
};

/// The page of the system "android": one tile for each installed app. Push it as a page.
class AndroidAppsGrid : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractItemModel* apps READ apps CONSTANT)
    Q_PROPERTY(lb::SelectionPace* pace READ pace CONSTANT)
    Q_PROPERTY(bool loading MEMBER loading NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY changed)

public:
    explicit AndroidAppsGrid(SystemModel system) : Screen("AndroidAppsGridView"), system(std::move(system)) {}

    [[nodiscard]] QAbstractItemModel* apps() { return &model; }
    [[nodiscard]] SelectionPace* pace() { return &movement; }
    [[nodiscard]] int count() const { return model.rowCount(); }
    [[nodiscard]] int selectedIndex() const { return selected; }
    [[nodiscard]] QString selectedName() const { return model.items().value(selected).name; }

    Q_INVOKABLE void select(int index);
    /// The page stays as it is, whether or not the app starts.
    Q_INVOKABLE void launchSelected();
    Q_INVOKABLE void goBack();

signals:
    void changed();
    /// Also when the selected app is tapped again.
    void selectionMade();

private:
    void onShow() override;
    QCoro::Task<> loadApps();
    void moveTo(int index);

    SystemModel system;
    ListModel<AndroidApp> model;
    SelectionPace movement;
    bool loading = true;
    int selected = 0;
};

} // namespace lb
