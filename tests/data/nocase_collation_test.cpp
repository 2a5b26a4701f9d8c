#include "data/nocase_collation.h"

#include "data/database_adapter.h"
#include "support/test_support.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace lb::test {
namespace {

/// SQLite's built-in NOCASE, made of its own public comparison as its source makes it.
int sqlitesOwn(const std::string& left, const std::string& right) {
    const int sizes = static_cast<int>(std::min(left.size(), right.size()));
    const int difference = sqlite3_strnicmp(left.data(), right.data(), sizes);
    return difference != 0 ? difference : static_cast<int>(left.size()) - static_cast<int>(right.size());
}

int ours(const std::string& left, const std::string& right) {
    return NocaseCollation::compare(static_cast<int>(left.size()), left.data(),
                                    static_cast<int>(right.size()), right.data());
}

/// Texts that meet each other often: a shared folder of a chosen length, then bytes among which letters
/// differ only by case, the bytes next to the letters, zero bytes and bytes of UTF-8.
class NearlyEqualTexts {
public:
    explicit NearlyEqualTexts(bool withZeroBytes = true) : withZeroBytes(withZeroBytes) {}

    std::string next() {
        static const std::string kFolder = "/home/player/ROMs/Nintendo Entertainment System/";
        static constexpr std::string_view kBytes{"aAbBzZ@[`{/0 \0\x80\xc3\xa9\xff", 18};
        std::string text =
            kFolder.substr(0, std::uniform_int_distribution<size_t>(0, kFolder.size())(random));
        for (int length = std::uniform_int_distribution(0, 20)(random); length > 0; --length)
            if (const char byte = kBytes[std::uniform_int_distribution<size_t>(0, kBytes.size() - 1)(random)];
                byte != 0 || withZeroBytes)
                text += byte;
        return text;
    }

    /// The same text with some of its letters in the other case.
    std::string recased(std::string text) {
        for (char& byte : text)
            if (std::isalpha(static_cast<unsigned char>(byte)) && random() % 2 == 0)
                byte = static_cast<char>(std::isupper(static_cast<unsigned char>(byte)) ? std::tolower(byte)
                                                                                        : std::toupper(byte));
        return text;
    }

private:
    const bool withZeroBytes;
    std::mt19937 random{21};
};

TEST(NocaseCollation, GivesWhatSqlitesOwnGivesToTheValue) {
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"", "a"},
        {"ROMS/Mario.nes", "roms/mario.NES"},
        {"roms/mario.nes", "roms/mario.nes2"},
        {"abcdefgh", "abcdefgH"},
        {"abcdefghi", "abcdefghI"},
        {"abcdefgh@", "abcdefgh`"},
        {"[", "a"},
        {"_", "A"},
        {"{", "Z"},
        // Only ASCII folds: the two cases of é are two different texts.
        {"\xc3\xa9", "\xc3\x89"},
        {"\x80", "a"},
        // SQLite's own stops at a zero byte of the first text, and then goes by the sizes.
        {"abcdefg\0x"s, "abcdefg\0y"s},
        {"abcdefg\0x"s, "abcdefg\0"s},
        {"abc\0"s, "abcd"s},
        {"abcd"s, "abc\0"s},
        {"abcdefghijklmno\0"s, "abcdefghijklmnop"s},
    };
    for (const auto& [left, right] : cases) {
        EXPECT_EQ(ours(left, right), sqlitesOwn(left, right))
            << testing::PrintToString(left) << " " << testing::PrintToString(right);
        EXPECT_EQ(ours(right, left), sqlitesOwn(right, left))
            << testing::PrintToString(right) << " " << testing::PrintToString(left);
    }

    NearlyEqualTexts texts;
    for (int pair = 0; pair < 200'000; ++pair) {
        const std::string left = texts.next();
        const std::string right =
            pair % 2 == 0 ? texts.recased(left) + texts.next().substr(0, pair % 5) : texts.next();
        ASSERT_EQ(ours(left, right), sqlitesOwn(left, right))
            << testing::PrintToString(left) << " " << testing::PrintToString(right);
    }
}

QByteArrayView bytesOf(const std::string& text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

/// A connection of SQLite's own, with nothing of ours.
class OwnConnection {
public:
    explicit OwnConnection(const QString& path) {
        EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
    }
    ~OwnConnection() { sqlite3_close(connection); }
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    /// The first value of the statement's first row, or its result code when it has none.
    QString run(const char* sql, const std::string& text = {}) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr), SQLITE_OK);
        if (sqlite3_bind_parameter_count(statement) == 1)
            sqlite3_bind_text(statement, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        const int stepped = sqlite3_step(statement);
        QString result =
            stepped == SQLITE_ROW
                ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                : QString::number(stepped);
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* connection = nullptr;
};

TEST(NocaseCollation, AFileWrittenWithItIsInTheOrderOfSqlitesOwnAndBack) {
    const Sandbox sandbox;
    const QString path = sandbox.path("library.sqlite");
    NearlyEqualTexts texts(false);
    std::vector<std::string> written;
    {
        DatabaseAdapter db = DatabaseAdapter::open(path);
        db.execute("CREATE TABLE roms (path TEXT NOT NULL COLLATE NOCASE, UNIQUE(path))");
        Statement insert = db.prepare("INSERT OR IGNORE INTO roms (path) VALUES (?)");
        db.transaction([&] {
            for (int row = 0; row < 5'000; ++row) {
                written.push_back(row % 3 == 0 && row > 0 ? texts.recased(written.back()) : texts.next());
                insert.bindTexts(std::vector{bytesOf(written.back())}).finish();
            }
        });
    }

    OwnConnection own(path);
    // SQLite's own comparison checks the order of every entry of the index.
    EXPECT_EQ(own.run("PRAGMA integrity_check"), "ok");
    // Texts that differ only by case were one game for ours, and are for SQLite's own.
    const QString games = own.run("SELECT count(*) FROM roms");
    EXPECT_LT(games.toInt(), static_cast<int>(written.size()));
    for (size_t row = 0; row < written.size(); row += 7)
        own.run("INSERT OR IGNORE INTO roms (path) VALUES (?)", texts.recased(written[row]));
    EXPECT_EQ(own.run("SELECT count(*) FROM roms"), games);
    // What SQLite's own adds, ours finds in its place.
    std::vector<std::string> added;
    for (int row = 0; row < 2'000; ++row) {
        added.push_back(texts.next());
        own.run("INSERT OR IGNORE INTO roms (path) VALUES (?)", added.back());
    }

    const DatabaseAdapter db = DatabaseAdapter::open(path);
    EXPECT_EQ(db.queryValue("PRAGMA integrity_check").toString(), "ok");
    for (const std::vector<std::string>* list : {&written, &added})
        for (const std::string& text : *list) {
            const std::string recased = texts.recased(text);
            Statement found = db.prepare("SELECT count(*) FROM roms WHERE path = ?");
            ASSERT_TRUE(found.bindTexts(std::vector{bytesOf(recased)}).step());
            EXPECT_EQ(found.integer(0), 1) << text;
        }
}

} // namespace
} // namespace lb::test
