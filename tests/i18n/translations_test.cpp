/*
 * Checks the translation tables against each other and against the sources, then the service that
 * chooses and fills in texts. English is the reference: the other tables must have its keys and
 * placeholders, and keys written literally in C++ or QML must exist in it.
 */
#include "base/files.h"
#include "i18n/localization_service.h"
#include "i18n/translation.h"
#include "platform/assets.h"
#include "support/test_support.h"

#include <QDirIterator>

namespace lb::test {
namespace {

QJsonObject table(const QString& code) {
    return QJsonDocument::fromJson(Assets::read("translations/" + code + ".json")).object();
}

// Sorted, because word order differs between languages. Repeats are kept, so a text that uses a
// placeholder twice does not match one that uses it once.
QStringList captures(const QString& text, const QRegularExpression& pattern) {
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found << match.captured(1);
    found.sort();
    return found;
}

TEST(Translations, EveryTableHasTheSameKeysAndPlaceholders) {
    const Sandbox sandbox;
    const QRegularExpression placeholder(R"(\{(\w+)\})");
    const QJsonObject english = table("en");
    // Invalid JSON gives an empty object, and empty tables would agree with each other, so a
    // minimum size is required first.
    ASSERT_GE(english.size(), 680);

    for (const QString& code : LocalizationService::supportedLanguages()) {
        const QJsonObject texts = table(code);
        ASSERT_EQ(texts.keys(), english.keys()) << code;
        for (const QString& key : texts.keys()) {
            EXPECT_FALSE(texts[key].toString().isEmpty()) << code << ' ' << key;
            EXPECT_EQ(captures(texts[key].toString(), placeholder),
                      captures(english[key].toString(), placeholder))
                << code << ' ' << key;
        }
    }
}

TEST(Translations, EveryKeyThatTheSourcesLookUpExists) {
    const Sandbox sandbox;
    const QJsonObject english = table("en");
    // Finds keys given as string literals, even on the line after the bracket; a key passed in a
    // variable is not seen.
    const QRegularExpression lookUp(R"re(\b(?:translate|qsTrId)\(\s*"(\w+)")re");

    for (QDirIterator files(sourcePath("src"), {"*.cpp", "*.qml"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString path = files.next();
        for (const QString& key : captures(readFile(path), lookUp))
            EXPECT_TRUE(english.contains(key)) << key << " in " << path;
    }
}

TEST(Translations, TheLastChoiceOutranksTheStartLanguage) {
    const Sandbox sandbox;
    {
        // This service is gone before the next one starts, so "de" can win over "fr" there only if
        // the choice was stored.
        LocalizationService service;
        service.init("tlh");
        EXPECT_EQ(service.currentLanguage(), "en");
        service.setLanguage("de");
    }
    LocalizationService service;
    service.init("fr");
    EXPECT_EQ(translate("back"), "Zurück");
    EXPECT_EQ(qtTrId("back"), "Zurück");
    EXPECT_EQ(translate("no_such_key"), "no_such_key not found");
}

TEST(Translations, AValueIsNeverTakenForAPlaceholder) {
    const Sandbox sandbox;
    const LocalizationService service;
    // Replacing one value after the other would turn the inserted "{total}" into 9 and give
    // "Scanning system 9 of 9".
    EXPECT_EQ(translate("scanning_system_of", {{"current", "{total}"}, {"total", "9"}}),
              "Scanning system {total} of 9");
}

} // namespace
} // namespace lb::test
