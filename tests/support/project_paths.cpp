/*
 * Joins relative paths to the source and build folders, which are fixed at compile time.
 */
#include "support/project_paths.h"

namespace lb::test {

QString sourcePath(const QString& relative) {
    return SOURCE_DIR "/" + relative;
}

QString buildPath(const QString& relative) {
    return BUILD_DIR "/" + relative;
}

} // namespace lb::test
