#pragma once

#include "models/billing_models.h"
#include "models/user.h"

#include <QObject>

namespace lb {

/// A storage plan as its card shows it to one user.
struct PlanOffer {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString storage MEMBER storage CONSTANT)
    Q_PROPERTY(QString monthlyPrice MEMBER monthlyPrice CONSTANT)
    Q_PROPERTY(QString yearlyPrice MEMBER yearlyPrice CONSTANT)
    Q_PROPERTY(bool current MEMBER current CONSTANT)
    Q_PROPERTY(bool upgrade MEMBER upgrade CONSTANT)
    Q_PROPERTY(bool ending MEMBER ending CONSTANT)
    Q_PROPERTY(QString term MEMBER term CONSTANT)

public:
    QString key;
    QString name;
    QString storage;
    QString monthlyPrice;
    QString yearlyPrice;
    bool current = false;
    bool upgrade = false;
    /// Of the current plan only: whether it was cancelled, and when it renews or ends.
    bool ending = false;
    QString term;
};

/// The plans that cost something, smallest first; those of unknown size come last.
[[nodiscard]] QList<PlanOffer> planOffers(QList<PlanInfo> plans, const User& user);

} // namespace lb
