#pragma once

#include "base/error.h"

#include <QLibrary>

#include <atomic>
#include <mutex>

namespace lb {

/// A system library that the program does not link but opens when one of its functions is first called, so
/// that the start does not pay for loading it and everything that it links. For any thread.
class LibraryOnDemand {
public:
    /// The name without "lib" and ".so", and the major version of its file, as `QLibrary` takes them.
    LibraryOnDemand(const char* name, int version) : library(QString::fromLatin1(name), version) {}

    /// Opens the library on the first call. Throws `Error` when it, or the function, cannot be found.
    [[nodiscard]] QFunctionPointer resolve(const char* function);
    [[nodiscard]] bool isLoaded();

private:
    std::mutex mutex;
    QLibrary library;
};

/// One function of a `LibraryOnDemand`, called like the function itself. The first call finds it.
template <class Function>
class FunctionOnDemand;

template <class Result, class... Arguments>
class FunctionOnDemand<Result(Arguments...)> {
public:
    constexpr FunctionOnDemand(LibraryOnDemand& library, const char* name) : library(library), name(name) {}

    Result operator()(Arguments... arguments) const {
        Pointer function = found.load(std::memory_order_acquire);
        if (!function) {
            function = reinterpret_cast<Pointer>(library.resolve(name));
            found.store(function, std::memory_order_release);
        }
        return function(arguments...);
    }

private:
    using Pointer = Result (*)(Arguments...);

    LibraryOnDemand& library;
    const char* name;
    mutable std::atomic<Pointer> found = nullptr;
};

} // namespace lb
