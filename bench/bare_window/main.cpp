// The least that a Qt Quick program can be: one empty view filling the screen. It is the yardstick for
// the time and the memory that the application takes.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    QQuickWindow window;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick; Rectangle { anchors.fill: parent; color: 'navy' }", {});
    const std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    if (!view)
        return 1;
    view->setParentItem(window.contentItem());
    window.showFullScreen();
    return QGuiApplication::exec();
}
