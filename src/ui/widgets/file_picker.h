#pragma once

#include "ui/widgets/folder_listing.h"
#include "ui/widgets/list_model.h"
#include "ui/widgets/screen.h"

#include <QCoroTask>

namespace lb {

/// Picks a folder, a program or an image, by pad, keyboard or pointer.
class FilePicker : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool picksFolder READ picksFolder CONSTANT)
    Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)
    Q_PROPERTY(QAbstractItemModel* places READ places CONSTANT)
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(int cursor MEMBER cursor NOTIFY changed)
    /// The image under the cursor, if it is on one.
    Q_PROPERTY(QString preview READ preview NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER loading NOTIFY changed)
    Q_PROPERTY(bool refused MEMBER refused NOTIFY changed)

public:
    /// Shows a picker above everything. Gives an absolute path, or none when the user cancels.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> pick(PickRequest request);

    explicit FilePicker(PickRequest request);

    [[nodiscard]] const QString& title() const { return request.title; }
    [[nodiscard]] bool picksFolder() const { return request.kind == PickKind::folder; }
    [[nodiscard]] QAbstractItemModel* entries() { return &entryModel; }
    [[nodiscard]] QAbstractItemModel* places() { return &placeModel; }
    [[nodiscard]] const QString& folder() const { return currentFolder; }
    [[nodiscard]] QString preview() const;

    /// Opens the folder, or picks the file, of a row.
    Q_INVOKABLE void activate(int row);
    Q_INVOKABLE void open(const QString& path) { list(path); }
    /// Picks a path as the user typed it: relative to the folder shown, or starting with "~". A folder
    /// that is not what is asked for is opened; anything else unfit is refused.
    Q_INVOKABLE void choose(const QString& typed);

signals:
    void changed();
    void folderChanged();
    void picked(const QString& path);
    /// The path field should take the keys, holding that text.
    void typingStarted(const QString& text);

private:
    void onShow() override;
    QCoro::Task<> start();
    QCoro::Task<> list(QString path);
    void moveCursor(int step, bool wrap);
    void stepPlace(int step);
    [[nodiscard]] bool handleKey(int key);

    PickRequest request;
    ListModel<FolderEntry> entryModel;
    ListModel<FolderEntry> placeModel;
    QString currentFolder;
    int cursor = 0;
    int place = 0;
    /// Only the listing asked for last is shown.
    int latestListing = 0;
    bool loading = true;
    bool refused = false;
};

} // namespace lb
