#include "platform/assets.h"

#include "base/files.h"

#include <QDir>
#include <QFileInfo>

namespace lb::Assets {
namespace {

QString root;

} // namespace

void setRoot(const QString& folder) {
    root = QDir(folder).absolutePath();
}

QString path(const QString& name) {
    return root + '/' + name;
}

QUrl url(const QString& name) {
    return QUrl::fromLocalFile(path(name));
}

bool exists(const QString& name) {
    return QFileInfo(path(name)).isFile();
}

QByteArray read(const QString& name) {
    return readFile(path(name));
}

QStringList list(const QString& folder) {
    QStringList names = QDir(path(folder)).entryList(QDir::Files, QDir::Name);
    for (QString& name : names)
        name.prepend(folder + '/');
    return names;
}

} // namespace lb::Assets
