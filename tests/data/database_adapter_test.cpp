/*
 * Runs the SQLite adapter against a real file: values stored and read back, the results of
 * inserts, updates and removals, statements it must reject, nested transactions, batches, and a
 * second connection on a worker thread. A fresh fixture per test opens a WAL database holding one
 * table, t. Its name column is unique, to provoke conflicts, and its value column has no declared
 * type, so SQLite converts nothing on the way in.
 */
#include "data/database_adapter.h"

#include "base/worker.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

class Adapter : public testing::Test {
protected:
    Adapter() { db.execute("PRAGMA journal_mode = WAL; CREATE TABLE t (name TEXT UNIQUE, value)"); }

    QStringList names() const { return db.prepare("SELECT name FROM t ORDER BY name").texts(); }

    Sandbox sandbox;
    // Declared after the sandbox, so the connection closes before the sandbox is destroyed.
    DatabaseAdapter db = DatabaseAdapter::open(sandbox.path("it's 100% #1 ゲーム.sqlite"));
};

TEST_F(Adapter, ValuesComeBackAsTheyWentIn) {
    // The blob's explicit length keeps the bytes after its embedded zero.
    const QVariantList values{QVariant(),      QString(), QString("'); DROP TABLE t; -- Пак 🎮"),
                              qint64(1) << 40, 0.5,       QByteArray("a\0b", 3)};
    for (const QVariant& value : values) {
        const qint64 id = db.insert("t", {{"value", value}});
        const Row row = db.query("t", {.where = "rowid = ?", .whereArgs = {id}, .limit = 1}).first();
        EXPECT_EQ(row["value"].typeId(), value.typeId());
        EXPECT_TRUE(row["value"] == value) << value.toString();
    }
}

TEST_F(Adapter, ReportsWhatChanged) {
    const qint64 id = db.insert("t", {{"name", "a"}, {"value", 1}});
    // The ignored insert adds no row and gives back the existing row's id.
    EXPECT_EQ(db.insert("t", {{"name", "a"}}, ConflictAlgorithm::ignore), id);
    EXPECT_THROW(db.insert("t", {{"name", "a"}}), SqliteError);
    EXPECT_EQ(db.update("t", {}), 0);
    EXPECT_EQ(db.update("t", {{"name", "b"}, {"value", true}}, "name = ?", {"a"}), 1);
    EXPECT_EQ(db.remove("t", "name = ? AND value = 1", {"b"}), 1);
}

TEST_F(Adapter, RefusesWhatWouldSilentlyDoLess) {
    EXPECT_THROW(db.rawUpdate("DELETE FROM t WHERE name = ?; DELETE FROM t", {"a"}), SqliteError);
    // SQLite would take the unbound second parameter as NULL.
    EXPECT_THROW(db.prepare("INSERT INTO t VALUES (?, ?)").run("a"), SqliteError);
}

TEST_F(Adapter, AnInnerTransactionJoinsTheOuterOne) {
    const auto insertAndFail = [&] {
        db.insert("t", {{"name", "inner"}});
        throw Error("stop");
    };
    EXPECT_THROW(db.transaction([&] { db.transaction(insertAndFail); }), Error);
    EXPECT_TRUE(names().isEmpty());

    // The outer function swallows the inner failure, so the inner row is committed: there is no
    // partial rollback.
    const int result = db.transaction([&] {
        EXPECT_THROW(db.transaction(insertAndFail), Error);
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(names(), QStringList{"inner"});
    EXPECT_FALSE(db.isInTransaction());
}

TEST_F(Adapter, AFailingBatchLeavesNothing) {
    BatchAdapter batch = db.batch();
    batch.rawInsert("INSERT INTO t (name) VALUES (?)", {"a"});
    batch.execute("INSERT INTO missing VALUES (1)");
    EXPECT_THROW(batch.commit(), SqliteError);
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(Adapter, AWorkerReadsWhatIsCommittedAndCannotWrite) {
    // The transaction stays open, so 'pending' must remain invisible to the reader.
    db.execute("INSERT INTO t (name) VALUES ('committed'); BEGIN; INSERT INTO t (name) VALUES ('pending')");
    const auto read = [path = db.path()] {
        DatabaseAdapter reader = DatabaseAdapter::openReadOnly(path);
        EXPECT_THROW(reader.remove("t"), SqliteError);
        return reader.prepare("SELECT name FROM t").texts();
    };
    EXPECT_EQ(await(onWorker(read)), QStringList{"committed"});
}

} // namespace
} // namespace lb::test
