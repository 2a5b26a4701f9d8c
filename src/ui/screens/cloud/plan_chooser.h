#pragma once

#include "ui/screens/cloud/plan_offer.h"
#include "ui/widgets/list_model.h"
#include "ui/widgets/screen.h"

#include <QCoroTask>

namespace lb {

/// The storage plans side by side. It closes as accepted when one was chosen, which may be the current one.
class PlanChooser : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* offers READ offers CONSTANT)
    Q_PROPERTY(bool loading MEMBER loading NOTIFY changed)
    /// Whether the server listed no plan at all.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString error MEMBER error NOTIFY changed)
    Q_PROPERTY(int selectedIndex MEMBER selectedIndex NOTIFY changed)

public:
    PlanChooser() : Screen("PlanChooserView") {}

    [[nodiscard]] QString title() const;
    [[nodiscard]] QAbstractItemModel* offers() { return &cards; }
    [[nodiscard]] bool isEmpty() const { return !loading && plans.isEmpty(); }
    [[nodiscard]] PlanOffer selectedPlan() const { return cards.items().value(selectedIndex); }

    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void retry() { loadPlans(); }

signals:
    void changed();

private:
    void onShow() override;
    QCoro::Task<> loadPlans();
    void showOffers();
    void move(int step);

    QList<PlanInfo> plans;
    ListModel<PlanOffer> cards;
    bool loading = true;
    QString error;
    int selectedIndex = 0;
};

} // namespace lb
