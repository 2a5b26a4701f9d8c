/*
 * Asks the user for a path as one awaitable call: pick() shows the screen, waits until it closes
 * and returns what the picked signal delivered. Rows, places and typed paths lead either to
 * list(), which reads a folder on a worker and then swaps the rows, or to choose(), which answers.
 * A listing counter ties the two sides together, so that a slow read cannot overwrite a newer one.
 */
#include "ui/widgets/file_picker.h"

#include "base/worker.h"
#include "base/wrap_index.h"
#include "ui/widgets/navigator.h"

#include <QDir>

#include <algorithm>

namespace lb {

QCoro::Task<std::optional<QString>> FilePicker::pick(PickRequest request) {
    std::optional<QString> answer;
    auto* picker = new FilePicker(std::move(request));
    // The reference stays valid because this coroutine's frame waits in ask() while the picker is
    // up. Cancelling emits nothing and so leaves the answer empty.
    connect(picker, &FilePicker::picked, [&answer](const QString& path) { answer = path; });
    co_await Navigator::instance().ask(picker, Navigator::Presentation::Dialog);
    co_return answer;
}

FilePicker::FilePicker(PickRequest request) : Screen("FilePickerView"), request(std::move(request)) {}

QString FilePicker::preview() const {
    // With no row at the cursor this is a default entry, which counts as a folder and so has no
    // preview.
    const FolderEntry entry = entryModel.items().value(cursor);
    return request.kind == PickKind::image && !entry.isFolder ? entry.path : QString();
}

void FilePicker::onShow() {
    const auto openParent = [this] {
        if (!currentFolder.isEmpty())
            list(QFileInfo(currentFolder).path());
    };
    const auto openRow = [this] {
        // Right only goes deeper: it neither picks a file nor follows "..", which is left to the
        // opposite direction.
        if (const FolderEntry entry = entryModel.items().value(cursor); entry.isFolder && entry.name != "..")
            activate(cursor);
    };
    const auto chooseFolder = [this] {
        // While a listing is under way, currentFolder is still the folder before it, so the button
        // waits.
        if (picksFolder() && !loading)
            choose(currentFolder);
    };
    takeInput("file_picker", {.onSelect = [this] { activate(cursor); },
                              .onBack = [this] { close(); },
                              .onNavigateUp = [this](bool repeated) { moveCursor(-1, !repeated); },
                              .onNavigateDown = [this](bool repeated) { moveCursor(1, !repeated); },
                              .onNavigateLeft = openParent,
                              .onNavigateRight = openRow,
                              .onPreviousTab = [this] { stepPlace(-1); },
                              .onNextTab = [this] { stepPlace(1); },
                              .onFavorite = chooseFolder,
                              .onKey = [this](int key) { return handleKey(key); }});
    start();
}

bool FilePicker::handleKey(int key) {
    if (key == Qt::Key_Escape)
        close();
    else if (key == Qt::Key_Slash)
        emit typingStarted("/");
    else
        return false;
    return true;
}

QCoro::Task<> FilePicker::start() {
    const Guard shown = guard();
    const auto findStart = [path = request.startPath] { return nearestFolder(path); };
    const QString first = co_await onWorker(findStart);
    if (!shown)
        co_return;
    // Skipped if another listing was asked for while the start folder was being sought.
    if (latestListing == 0)
        list(first);

    const QList<FolderEntry> found = co_await onWorker(&listPlaces);
    if (shown)
        placeModel.setItems(found);
}

// Takes its path by value, as the caller's string may be gone by the time the coroutine resumes.
QCoro::Task<> FilePicker::list(QString path) {
    const Guard shown = guard();
    const int listing = ++latestListing;
    loading = true;
    emit changed();

    const auto read = [path, wanted = request] { return listFolder(path, wanted); };
    const std::optional<QList<FolderEntry>> found = co_await onWorker(read);
    // An overtaken listing leaves `loading` alone, since the later one will clear it.
    if (!shown || listing != latestListing)
        co_return;

    loading = false;
    // A failed read keeps the old folder, rows and cursor, and only raises the flag.
    refused = !found;
    if (found) {
        // After going up, the cursor is on the folder that was left.
        const auto left = std::ranges::find(*found, currentFolder, &FolderEntry::path);
        // Going down from /a to /a/b also finds /a, as the path of the ".." row, hence the test of
        // the name. The cursor then starts on row 1, past "..", or on row 0 if there is nothing
        // else. All this needs currentFolder before it is replaced.
        const bool wentUp = left != found->end() && left->name != "..";
        cursor = wentUp ? left - found->begin() : found->size() > 1 && found->first().name == "..";
        currentFolder = path;
        entryModel.setItems(*found);
        emit folderChanged();
    }
    emit changed();
}

void FilePicker::moveCursor(int step, bool wrap) {
    const int count = entryModel.rowCount();
    if (count == 0)
        return;
    // With five rows, a step down from row 4 wraps to 0 on a fresh press but stays on 4 while the
    // button repeats.
    cursor = wrap ? wrapIndex(cursor + step, count) : std::clamp(cursor + step, 0, count - 1);
    emit changed();
}

void FilePicker::stepPlace(int step) {
    const int count = placeModel.rowCount();
    if (count == 0)
        return;
    place = wrapIndex(place + step, count);
    list(placeModel.items().at(place).path);
}

void FilePicker::activate(int row) {
    if (row < 0 || row >= entryModel.rowCount())
        return;
    const FolderEntry entry = entryModel.items().at(row);
    if (entry.isFolder)
        list(entry.path);
    else
        choose(entry.path);
}

void FilePicker::choose(const QString& typed) {
    if (!isShown() || typed.isEmpty())
        return;
    const bool fromHome = typed == "~" || typed.startsWith("~/");
    // "~/x" loses its first character and becomes the home path plus "/x"; an absolute path passes
    // through absoluteFilePath() unchanged.
    const QString path = QDir::cleanPath(fromHome ? QDir::homePath() + typed.mid(1)
                                                  : QDir(currentFolder).absoluteFilePath(typed));

    const QFileInfo entry(path);
    // Comes before the folder test, so that a request for a folder is answered with it instead of
    // opening it.
    if (request.accepts(entry)) {
        emit picked(path);
        close(true);
    } else if (entry.isDir()) {
        list(path);
    } else {
        refused = true;
        emit changed();
    }
}

} // namespace lb
