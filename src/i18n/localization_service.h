#pragma once

#include "base/app_wide.h"

#include <QHash>
#include <QStringList>
#include <QTranslator>

namespace lb {

/// Holds the table of the current language, and remembers the choice between runs.
class LocalizationService : public QTranslator, public AppWide<LocalizationService> {
    Q_OBJECT

public:
    /// Starts in English.
    LocalizationService();

    /// The codes of the shipped tables, in the order they are offered.
    [[nodiscard]] static const QStringList& supportedLanguages();

    /// Takes the language stored by an earlier `setLanguage`, else `startLanguage`.
    void init(const QString& startLanguage);

    /// Switches every text at once and stores the choice. An unknown code means "en".
    void setLanguage(const QString& code);

    [[nodiscard]] QString currentLanguage() const { return language; }

    [[nodiscard]] QString lookUp(const QString& key) const;

    [[nodiscard]] bool isEmpty() const override { return false; }
    [[nodiscard]] QString translate(const char* context, const char* key, const char*, int) const override;

signals:
    void languageChanged();

private:
    void use(const QString& code);

    QString language;
    QHash<QString, QString> table;
};

} // namespace lb
