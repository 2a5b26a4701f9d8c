/*
 * Checks which names count as one path component: a colon passes in "Zelda: Part II.srm" but not
 * in "C:evil".
 */
#include "base/files.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

TEST(Files, APlainComponentCannotLeaveItsFolder) {
    for (const char* name : {"nes", "Zelda: Part II.srm", "..hidden", "ゲーム #1%"})
        EXPECT_TRUE(isPlainPathComponent(name)) << name;
    for (const char* name : {"", ".", "..", ".. ", "a/b", "a\\b", "C:evil", "a\nb"})
        EXPECT_FALSE(isPlainPathComponent(name)) << name;
}

} // namespace
} // namespace lb::test
