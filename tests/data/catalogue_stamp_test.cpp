/*
 * Checks that a start skips rebuilding the catalogue when nothing it depends on has changed, and
 * that it rebuilds when something has. The fixture works on its own copies of the definition
 * files. A reopen stands for a start of the program, and the log line of a skipped rebuild tells
 * which way it went. The tests compare tables after a skip, kill a child process at successive
 * statements of a rebuild, and run a table of changes that must each bring the catalogue back in
 * line.
 */
#include "base/files.h"
#include "data/catalogue_sync.h"
#include "data/system_catalogue.h"
#include "platform/assets.h"
#include "support/child_process.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using namespace SqliteService;

// Has to match the logged text, since skippedStarts counts it.
constexpr auto kSkipped = "The catalogue is as its definition files describe it";

/// A catalogue made from a copy of two shipped files and a downloaded system "toy" with one game, as a
/// start left it.
class CatalogueStamp : public testing::Test, public TestLibrary {
public:
    CatalogueStamp() {
        // Two systems keep a rebuild to a few statements.
        for (const QString name : {"nes.json", "snes.json"})
            write("shipped/systems/" + name, readFile(sourcePath("assets/systems/" + name)));
        // The root has to point at the copies before the reopen below, which builds the catalogue
        // from them.
        Assets::setRoot(path("shipped"));
        downloadDefinition("toy.json", toy("Toy A"));
        startLog();
        // This start finds the new "toy" file and rebuilds, so the count of skipped starts is
        // still 0 when a test begins.
        reopen();
        addGame("toy", "Game.toy");
    }

    // The asset root is shared by the whole process, so it is put back for the tests that follow.
    ~CatalogueStamp() override { Assets::setRoot(sourcePath("assets")); }

    static QByteArray toy(const QByteArray& name) {
        return R"({"system": {"id": "toy", "name": ")" + name + R"(", "extensions": ["toy"]}, "emulators": [
            {"name": "A", "unique_id": "toy.ra.a", "default_core": true,
             "platforms": {"linux": {"executable": "retroarch", "args": "-L a.so x"}}}]})";
    }

    /// The rows that a rebuild writes or decides by.
    static std::vector<QList<Row>> catalogue() {
        // Rows are compared whole and in rowid order, so a row that was rewritten under another
        // rowid or in another order would show as a difference.
        std::vector<QList<Row>> tables;
        for (const char* table : {"app_systems", "app_system_folders", "app_system_extensions",
                                  "app_emulators", "user_emulator_config", "user_roms"})
            tables.push_back(db().rawQuery(QString("SELECT * FROM ") + table + " ORDER BY rowid"));
        return tables;
    }

    [[nodiscard]] qsizetype skippedStarts() const { return log().count(kSkipped); }
};

TEST_F(CatalogueStamp, AStartOnUnchangedFilesGoesWithoutTheRebuildAndEndsTheSame) {
    const std::vector<QList<Row>> before = catalogue();
    QList<Row> systems;
    for (const SystemModel& system : loadAndSyncSystems())
        systems.append(system.toJson());
    EXPECT_EQ(skippedStarts(), 1);

    // What is skipped would have changed nothing.
    (void)syncSystems(JsonConfigService::loadSystems());
    EXPECT_EQ(catalogue(), before);

    reopen();
    EXPECT_EQ(skippedStarts(), 2);
    QList<Row> skippedSystems;
    // The list returned after a skip has to equal the one from before it, field by field in its
    // JSON form.
    for (const SystemModel& system : loadAndSyncSystems())
        skippedSystems.append(system.toJson());
    EXPECT_EQ(skippedSystems, systems);
    EXPECT_EQ(getSystemByFolderName("toy").romCount, 1);
    EXPECT_EQ(catalogue(), before);
}

TEST_F(CatalogueStamp, AProcessKilledAtAnyStatementOfARebuildLeavesOneThatTheNextStartCompletes) {
    bool finished = false;
    // Statement counts rise from 0 until the child gets through a whole rebuild, and a failure
    // ends the loop early.
    for (int statements = 0; !finished && !HasFailure(); ++statements) {
        SCOPED_TRACE(statements);
        // The name alternates so that each pass has a changed file to rebuild from. The fixture
        // left "Toy A", so pass 0 writes "Toy B" and pass 1 "Toy A" again.
        downloadDefinition("toy.json", toy(statements % 2 ? "Toy A" : "Toy B"));
        finished = survivesInChild([&] {
            dieAfterStatements(statements);
            reopen();
        });
        // The parent opens the database that the child left behind. Whether the child died or
        // finished, the new name must be there and the game must still be listed.
        reopen();
        EXPECT_EQ(texts("SELECT real_name FROM app_systems WHERE id = 'toy'"),
                  QStringList(statements % 2 ? "Toy A" : "Toy B"));
        EXPECT_EQ(count("user_roms"), 1);
    }
}

// One row of the table below: make alters a file or the database, and query must give expected
// after the next start. The name becomes part of the test's name.
struct Change {
    const char* name;
    std::function<void(const CatalogueStamp&)> make;
    const char* query;
    QStringList expected;
};

class ACatalogueChange : public CatalogueStamp, public testing::WithParamInterface<Change> {};

TEST_P(ACatalogueChange, RebuildsAtTheNextStart) {
    const Change& change = GetParam();
    change.make(*this);
    // Counted after the change and before the reopen, so the comparison covers just that one
    // start.
    const qsizetype skipped = skippedStarts();
    reopen();
    EXPECT_EQ(skippedStarts(), skipped);
    EXPECT_EQ(texts(change.query), change.expected);
    // And the start after it goes without.
    reopen();
    EXPECT_EQ(skippedStarts(), skipped + 1);
}

const Change kChanges[] = {
    {"ALocalDefinitionAdded",
     [](const CatalogueStamp& test) { test.downloadDefinition("new.json", R"({"system": {"id": "new"}})"); },
     "SELECT id FROM app_systems WHERE id IN ('new', 'toy') ORDER BY 1",
     {"new", "toy"}},
    // Of the same size, at once, as an editor that keeps the time might leave it.
    {"ALocalDefinitionEditedInPlace",
     [](const CatalogueStamp& test) {
         const QString file = test.userData("systems/toy.json");
         // Taken before the write, which would set a new time. "Toy A" and "Toy B" are equally
         // long, so size and modification time together do not give the edit away.
         const QDateTime time = QFileInfo(file).lastModified();
         test.downloadDefinition("toy.json", CatalogueStamp::toy("Toy B"));
         QFile edited(file);
         ASSERT_TRUE(edited.open(QIODevice::ReadWrite) &&
                     edited.setFileTime(time, QFile::FileModificationTime));
     },
     "SELECT real_name FROM app_systems WHERE id = 'toy'",
     {"Toy B"}},
    {"ALocalDefinitionRemoved",
     [](const CatalogueStamp& test) { ASSERT_TRUE(QFile::remove(test.userData("systems/toy.json"))); },
     "SELECT COUNT(*) FROM app_systems WHERE id = 'toy'",
     {"0"}},
    {"AShippedDefinitionEdited",
     [](const CatalogueStamp& test) {
         // This is the fixture's copy, so the edit does not touch the source tree.
         const QString file = test.path("shipped/systems/nes.json");
         QByteArray text = readFile(file);
         test.write("shipped/systems/nes.json",
                    text.replace(R"("name": "Nintendo Entertainment System")", R"("name": "Famicom")"));
     },
     "SELECT real_name FROM app_systems WHERE id = 'nes'",
     {"Famicom"}},
    {"ACatalogueRowChangedOutsideTheRebuild",
     [](const CatalogueStamp&) {
         // The definition files are untouched here, so they alone would not call for a rebuild.
         // The expected "a.so" is the file's value written back over "b.so".
         TestLibrary::db().execute("UPDATE app_emulators SET core_filename = 'b.so' WHERE system_id = 'toy'");
     },
     "SELECT core_filename FROM app_emulators WHERE system_id = 'toy'",
     {"a.so"}},
    {"AGameGivenAnEmulatorThatItsSystemDoesNotOffer",
     [](const CatalogueStamp&) {
         // The game belongs to "toy", which does not offer any emulator of "nes", so the rebuild
         // clears the choice.
         TestLibrary::db().execute(R"sql(
             UPDATE user_roms SET (app_emulator_unique_id, app_emulator_os_id) =
                 (SELECT unique_identifier, os_id FROM app_emulators WHERE system_id = 'nes' LIMIT 1))sql");
     },
     "SELECT COUNT(*) FROM user_roms WHERE app_emulator_unique_id IS NOT NULL",
     {"0"}},
    {"TheEmulatorConfigurationOfAWithdrawnEmulator",
     [](const CatalogueStamp&) {
         // "toy.old" is in the database but not in toy.json. The rebuild withdraws the emulator,
         // and its configuration has to go with it.
         TestLibrary::db().execute(R"sql(
             INSERT INTO app_emulators (unique_identifier, os_id, system_id, name) VALUES ('toy.old', 3, 'toy', 'Old');
             INSERT INTO user_emulator_config (emulator_unique_id, emulator_path) VALUES ('toy.old', '/old'))sql");
     },
     "SELECT COUNT(*) FROM user_emulator_config",
     {"0"}},
};

// GoogleTest takes letters, digits and underscores in these names and needs them to be unique.
INSTANTIATE_TEST_SUITE_P(Catalogue, ACatalogueChange, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

} // namespace
} // namespace lb::test
