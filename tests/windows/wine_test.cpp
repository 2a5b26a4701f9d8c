/*
 * Runs a small batch script through Wine, from a folder with a space in its name, and checks its
 * exit code and output.
 */
#include "support/test_support.h"
#include "support/wine.h"

namespace lb::test {

TEST(Wine, RunsABatchScript) {
    const Sandbox sandbox;
    const Wine wine(sandbox);
    const QString script = sandbox.write("a folder/hello.bat", "@echo hello\r\n@exit /b 3\r\n");

    const Wine::Result result = wine.run({"cmd", "/c", Wine::windowsPath(script)});

    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.output, "hello\n");
}

} // namespace lb::test
