#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"

#include <QCoroTask>

namespace lb {

/// The move of the user data to another folder. It outlives the page that starts it.
class UserDataRelocation : public ChangeNotifier, public AppWide<UserDataRelocation> {
public:
    /// Ends with the restart notice, or with a toast that says why it failed. Ignored while one runs.
    QCoro::Task<> migrateUserData(QString destination, QString source);

    /// Logs nothing: only tells the user.
    static void showFailure(const QString& error);

    [[nodiscard]] bool isMigrating() const { return migrating; }
    /// Copying up to 0.5, then deleting up to 1.
    [[nodiscard]] double progress() const { return fraction; }
    /// The name of the file handled last.
    [[nodiscard]] const QString& file() const { return fileName; }

private:
    void report(double newFraction, const QString& newFileName);

    bool migrating = false;
    double fraction = 0;
    QString fileName;
};

} // namespace lb
