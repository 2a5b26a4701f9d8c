#include "data/journal_writes.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <list>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace lb::JournalWrites {
namespace {

constexpr auto kLayerName = "lanternbay-journal-";

// A frame's header is 24 bytes; its second word is the size of the database after the commit in the frame
// that ends a commit, and 0 in every other.
constexpr int kFrameHeaderSize = 24;

// A run goes out in writes of at most this much, about 30 frames: the system's layer takes less than 128 KiB
// in one write, and larger ones would cost no less a byte.
constexpr size_t kMostHeld = size_t{120} << 10;

bool marksCommit(const void* header) {
    const auto* bytes = static_cast<const unsigned char*>(header);
    return (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
}

/// One open file, in the memory that SQLite gives for it: ours first, the system layer's after it.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool isJournal;

    // A journal's bytes held: the run that its writes have made so far. Only its own connection uses a file,
    // one thread at a time.
    std::vector<char> held;
    sqlite3_int64 heldFrom = 0;
    sqlite3_int64 lastWriteEnd = -1;
    sqlite3_int64 commitPageAt = -1;

    int writeHeld() {
        if (held.empty())
            return SQLITE_OK;
        const int result = real->pMethods->xWrite(real, held.data(), static_cast<int>(held.size()), heldFrom);
        held.clear();
        return result;
    }
};

constexpr size_t kOwnSize =
    (sizeof(File) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

File& fileOf(sqlite3_file* file) {
    return *reinterpret_cast<File*>(file);
}

sqlite3_vfs* systemLayer(sqlite3_vfs* layer) {
    return static_cast<sqlite3_vfs*>(layer->pAppData);
}

/// The system layer's own operation on the file, for all that this layer does not change.
template <auto operation, class... Arguments>
decltype(auto) toSystemFile(sqlite3_file* handle, Arguments... arguments) {
    sqlite3_file* real = fileOf(handle).real;
    return (real->pMethods->*operation)(real, arguments...);
}

/// The same, once what is held of the file is written: whatever SQLite does next with a journal sees every
/// byte that it wrote.
template <auto operation, class... Arguments>
int afterHeld(sqlite3_file* handle, Arguments... arguments) {
    File& file = fileOf(handle);
    if (const int result = file.writeHeld(); result != SQLITE_OK)
        return result;
    return toSystemFile<operation>(handle, arguments...);
}

int closeFile(sqlite3_file* handle) {
    File& file = fileOf(handle);
    const int result = file.writeHeld();
    const int closed = toSystemFile<&sqlite3_io_methods::xClose>(handle);
    file.~File();
    return result != SQLITE_OK ? result : closed;
}

int write(sqlite3_file* handle, const void* data, int amount, sqlite3_int64 offset) {
    File& file = fileOf(handle);
    if (!file.isJournal)
        return toSystemFile<&sqlite3_io_methods::xWrite>(handle, data, amount, offset);

    const bool continues = offset == file.lastWriteEnd;
    const bool endsCommit = offset == file.commitPageAt;
    file.lastWriteEnd = offset + amount;
    file.commitPageAt = amount == kFrameHeaderSize && marksCommit(data) ? file.lastWriteEnd : -1;
    if (!continues) {
        // Not the next bytes of the run, as when SQLite writes the journal's header or rewrites frames that
        // it wrote before: written at once, after what is held, so that the later bytes land last.
        if (const int result = file.writeHeld(); result != SQLITE_OK)
            return result;
        return toSystemFile<&sqlite3_io_methods::xWrite>(handle, data, amount, offset);
    }
    if (file.held.size() + amount > kMostHeld)
        if (const int result = file.writeHeld(); result != SQLITE_OK)
            return result;
    if (file.held.empty())
        file.heldFrom = offset;
    const auto* bytes = static_cast<const char*>(data);
    file.held.insert(file.held.end(), bytes, bytes + amount);
    // With the last page of a commit the commit is whole, and goes out: SQLite tells the other connections of
    // a commit only after this write has returned, and a failure of it fails the commit.
    return endsCommit ? file.writeHeld() : SQLITE_OK;
}

constexpr sqlite3_io_methods kMethods{
    .iVersion = 3,
    .xClose = closeFile,
    .xRead = afterHeld<&sqlite3_io_methods::xRead>,
    .xWrite = write,
    .xTruncate = afterHeld<&sqlite3_io_methods::xTruncate>,
    .xSync = afterHeld<&sqlite3_io_methods::xSync>,
    .xFileSize = afterHeld<&sqlite3_io_methods::xFileSize>,
    .xLock = toSystemFile<&sqlite3_io_methods::xLock>,
    .xUnlock = toSystemFile<&sqlite3_io_methods::xUnlock>,
    .xCheckReservedLock = toSystemFile<&sqlite3_io_methods::xCheckReservedLock>,
    .xFileControl = afterHeld<&sqlite3_io_methods::xFileControl>,
    .xSectorSize = toSystemFile<&sqlite3_io_methods::xSectorSize>,
    .xDeviceCharacteristics = toSystemFile<&sqlite3_io_methods::xDeviceCharacteristics>,
    .xShmMap = toSystemFile<&sqlite3_io_methods::xShmMap>,
    .xShmLock = toSystemFile<&sqlite3_io_methods::xShmLock>,
    .xShmBarrier = toSystemFile<&sqlite3_io_methods::xShmBarrier>,
    .xShmUnmap = toSystemFile<&sqlite3_io_methods::xShmUnmap>,
    .xFetch = toSystemFile<&sqlite3_io_methods::xFetch>,
    .xUnfetch = toSystemFile<&sqlite3_io_methods::xUnfetch>,
};

int open(sqlite3_vfs* layer, const char* name, sqlite3_file* handle, int flags, int* outFlags) {
    sqlite3_vfs* system = systemLayer(layer);
    auto* real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(handle) + kOwnSize);
    File* file =
        new (handle) File{.base = {nullptr}, .real = real, .isJournal = (flags & SQLITE_OPEN_WAL) != 0};
    const int result = system->xOpen(system, name, real, flags, outFlags);
    if (result != SQLITE_OK || !real->pMethods) {
        // SQLite closes only a file that opened.
        if (real->pMethods)
            real->pMethods->xClose(real);
        file->~File();
        handle->pMethods = nullptr;
        return result != SQLITE_OK ? result : SQLITE_CANTOPEN;
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

/// The system layer's own operation, for all that this layer does not change.
template <auto operation, class... Arguments>
decltype(auto) toSystem(sqlite3_vfs* layer, Arguments... arguments) {
    return (systemLayer(layer)->*operation)(systemLayer(layer), arguments...);
}

sqlite3_vfs makeLayer(sqlite3_vfs* system, const char* name) {
    sqlite3_vfs layer{
        .iVersion = system->iVersion,
        .szOsFile = static_cast<int>(kOwnSize) + system->szOsFile,
        .mxPathname = system->mxPathname,
        .pNext = nullptr,
        .zName = name,
        .pAppData = system,
        .xOpen = open,
        .xDelete = toSystem<&sqlite3_vfs::xDelete>,
        .xAccess = toSystem<&sqlite3_vfs::xAccess>,
        .xFullPathname = toSystem<&sqlite3_vfs::xFullPathname>,
        .xDlOpen = toSystem<&sqlite3_vfs::xDlOpen>,
        .xDlError = toSystem<&sqlite3_vfs::xDlError>,
        .xDlSym = toSystem<&sqlite3_vfs::xDlSym>,
        .xDlClose = toSystem<&sqlite3_vfs::xDlClose>,
        .xRandomness = toSystem<&sqlite3_vfs::xRandomness>,
        .xSleep = toSystem<&sqlite3_vfs::xSleep>,
        .xCurrentTime = toSystem<&sqlite3_vfs::xCurrentTime>,
        .xGetLastError = toSystem<&sqlite3_vfs::xGetLastError>,
        .xCurrentTimeInt64 = toSystem<&sqlite3_vfs::xCurrentTimeInt64>,
        .xSetSystemCall = toSystem<&sqlite3_vfs::xSetSystemCall>,
        .xGetSystemCall = toSystem<&sqlite3_vfs::xGetSystemCall>,
        .xNextSystemCall = toSystem<&sqlite3_vfs::xNextSystemCall>,
    };
    return layer;
}

} // namespace

const char* layerName() {
    // One over each layer that has been the system's default, as a test may put in its own.
    struct Layer {
        std::string name;
        sqlite3_vfs vfs;
    };
    static std::mutex mutex;
    static std::list<Layer> layers;

    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    const std::scoped_lock lock(mutex);
    auto layer =
        std::ranges::find(layers, static_cast<void*>(system), [](const Layer& l) { return l.vfs.pAppData; });
    if (layer == layers.end()) {
        Layer& made = layers.emplace_back(Layer{kLayerName + std::to_string(layers.size()), {}});
        made.vfs = makeLayer(system, made.name.c_str());
        sqlite3_vfs_register(&made.vfs, 0);
        layer = std::prev(layers.end());
    }
    return layer->name.c_str();
}

} // namespace lb::JournalWrites
