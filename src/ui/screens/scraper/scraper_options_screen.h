#pragma once

#include "models/scraper_models.h"
#include "ui/widgets/list_model.h"
#include "ui/widgets/screen.h"
#include "ui/widgets/sign_in_lifetime.h"

#include <QCoroTask>

namespace lb {

/// A row of one of the option pages.
struct ScraperOption {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString glyph MEMBER icon)
    Q_PROPERTY(bool isOn MEMBER isOn)

public:
    QString title;
    QString detail;
    QString icon;
    bool isOn = false;
};

/// The account and what a scrape reads: a menu of sections, and beside it the selected section's page.
class ScraperOptionsScreen : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int section MEMBER section NOTIFY changed)
    /// The page's focused row; -1 while the menu has the focus.
    Q_PROPERTY(int row MEMBER row NOTIFY changed)
    /// Whether the focused region has been picked up, and moves with the focus.
    Q_PROPERTY(bool holdsRegion MEMBER holdsRegion NOTIFY changed)
    Q_PROPERTY(QString username READ username NOTIFY changed)
    Q_PROPERTY(QString membership READ membership NOTIFY changed)
    Q_PROPERTY(int maxThreads READ maxThreads NOTIFY changed)
    /// Empty unless a sign-in lasts only until the program closes.
    Q_PROPERTY(QString lifetimeNote MEMBER lifetimeNote CONSTANT)
    Q_PROPERTY(int requestsToday READ requestsToday NOTIFY changed)
    Q_PROPERTY(int maxRequestsPerDay READ maxRequestsPerDay NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* languages READ languageModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* regions READ regionModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* media READ mediaModel CONSTANT)

public:
    enum Section { Account, Language, Region, Media };
    Q_ENUM(Section)

    ScraperOptionsScreen() : Screen("ScraperOptionsView") {}

    Q_INVOKABLE void chooseSection(int chosen);
    /// Focuses a row of the page and acts on it. A held region is dropped there.
    Q_INVOKABLE void activateRow(int index);

    [[nodiscard]] QString username() const { return account.username; }
    [[nodiscard]] QString membership() const;
    [[nodiscard]] int maxThreads() const { return account.maxThreads; }
    [[nodiscard]] int requestsToday() const { return account.requestsToday; }
    [[nodiscard]] int maxRequestsPerDay() const { return account.maxRequestsPerDay; }
    [[nodiscard]] QAbstractItemModel* languageModel() { return &languages; }
    [[nodiscard]] QAbstractItemModel* regionModel() { return &regions; }
    [[nodiscard]] QAbstractItemModel* mediaModel() { return &media; }

signals:
    void changed();

private:
    void onShow() override;
    void onLeave() override { dropRegion(); }

    void navigate(int step);
    void focusRow(int index);
    void selectCurrent();
    void backCurrent();
    [[nodiscard]] int rowCount() const;

    void dropRegion();
    void toggleMedia(int index);
    QCoro::Task<> confirmSignOut();

    /// Runs `write`, says how that went, and shows what is stored now.
    void store(const std::function<void()>& write, const QString& doneKey, const QString& failedKey);
    void load();
    void showRows();

    int section = Account;
    int row = -1;
    bool holdsRegion = false;
    ScraperAccount account;
    ScraperSettings settings;
    ListModel<ScraperOption> languages;
    ListModel<ScraperOption> regions;
    ListModel<ScraperOption> media;
    QString lifetimeNote = signInLifetimeNote();
};

} // namespace lb
