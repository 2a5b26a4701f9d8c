/*
 * Gives the scraper tests a common base: a library with its log running, secrets held in memory, a
 * scripted server and the shared progress state. A test runs a scrape through await or
 * awaitPauses, then judges it by the files and the metadata row left behind.
 */
#pragma once

#include "library/file_provider.h"
#include "online/scraper/scraping_provider.h"
#include "support/memory_secure_storage.h"
#include "support/scraper_server.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <QDirIterator>

namespace lb::test {

class ScraperFixture : public testing::Test {
protected:
    ScraperFixture() {
        library.startLog();
        files.initialize();
    }

    /// Like `await`, with the pauses between requests costing no real time.
    template <class T>
    static T awaitPauses(QCoro::Task<T> task) {
        // The lambda reads `task` by reference, so the move below has to come after it.
        EXPECT_TRUE(advanceUntil([&] { return task.isReady(); }, 20ms));
        return await(std::move(task));
    }

    /// Every file under "media", hidden ones too.
    [[nodiscard]] QStringList mediaFiles() const {
        const QDir media(library.userData("media"));
        QStringList found;
        for (QDirIterator each(media.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             each.hasNext();)
            found << media.relativeFilePath(each.next());
        // Directory order is not fixed, and tests compare against ordered lists.
        found.sort();
        return found;
    }

    [[nodiscard]] static Row storedMetadata() {
        return TestLibrary::db().queryRow("SELECT * FROM user_screenscraper_metadata").value_or(Row());
    }

    // Declared first, so it is destroyed after the other members.
    TestLibrary library;
    MemorySecureStorage secrets;
    ScraperServer server;
    FileProvider files;
    ScrapingProvider scraping;
};

} // namespace lb::test
