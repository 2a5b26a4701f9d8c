/*
 * Opens a library when one of its functions is first asked for, under a mutex that lets threads
 * ask at once.
 */
#include "platform/library_on_demand.h"

namespace lb {

QFunctionPointer LibraryOnDemand::resolve(const char* function) {
    const std::scoped_lock lock(mutex);
    // A failed load is tried again on the next call.
    if (!library.isLoaded() && !library.load())
        throw Error("Cannot load " + library.fileName() + ": " + library.errorString());
    if (const QFunctionPointer found = library.resolve(function))
        return found;
    throw Error(QString("%1 has no %2").arg(library.fileName(), QString::fromLatin1(function)));
}

bool LibraryOnDemand::isLoaded() {
    const std::scoped_lock lock(mutex);
    return library.isLoaded();
}

} // namespace lb
