/*
 * Runs the same steps on a zip and a 7z archive: move to an entry, extract it under a byte limit,
 * and compare what is left on disk.
 */
#include "platform/archive_reader.h"

#include "base/error.h"
#include "base/files.h"
#include "support/archive_files.h"
#include "support/test_support.h"

namespace lb::test {

TEST(ArchiveReader, ExtractsUpToItsLimitAndLeavesNothingBeyond) {
    const Sandbox sandbox;
    for (const QString name : {"a.zip", "a.7z"}) {
        const QByteArray contents(600'000, 'x');
        ArchiveReader reader(writeArchive(sandbox.path(name), {{"in/one", contents}, {"two", contents}}));

        EXPECT_EQ(reader.next().value().name, "in/one");
        EXPECT_EQ(reader.extractTo(sandbox.path("one"), contents.size()), contents.size());
        EXPECT_TRUE(readFile(sandbox.path("one")) == contents);

        EXPECT_EQ(reader.next().value().size, contents.size());
        // The limit is one byte short, 599,999 for 600,000, so the call must throw and leave no
        // file at the target path.
        EXPECT_THROW(reader.extractTo(sandbox.path("two"), contents.size() - 1), Error);
        EXPECT_FALSE(QFile::exists(sandbox.path("two")));
    }
}

} // namespace lb::test
