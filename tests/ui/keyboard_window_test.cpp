/*
 * Sends key events to a real window that holds a text field and counts the steps that reach an
 * input layer. The same key goes first to the focused field, then to the window without that
 * focus, and is still held when another window takes over.
 */
#include "input/input_layer.h"
#include "input/keyboard.h"
#include "support/test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace lb::test {
namespace {

TEST(KeyboardWindow, FollowsTheFocusIntoATextFieldAndOutOfTheWindow) {
    const Sandbox sandbox;
    const FrozenClock clock;
    QQmlEngine qml;
    QQuickWindow window;
    QQmlComponent component(&qml);
    component.setData("import QtQuick\nTextInput {}", {});
    // Setting the visual parent does not pass on ownership: this pointer deletes the field, before
    // the window goes.
    const std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem*>(component.create()));
    field->setParentItem(window.contentItem());

    Keyboard keyboard;
    keyboard.watch(&window);
    int steps = 0;
    const InputLayer layer("screen", 0, {.onNavigateUp = [&] { ++steps; }});
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.isActive(); }));
    Clock::advance(1s);

    field->setFocus(true);
    QTest::keyClick(&window, 'w');
    EXPECT_EQ(field->property("text").toString(), "w");
    EXPECT_EQ(steps, 0);

    field->setFocus(false);
    QTest::keyPress(&window, 'w');
    QQuickWindow other;
    other.show();
    ASSERT_TRUE(waitUntil([&] { return other.isActive(); }));
    // The key was never released, so a step repeated during this second would raise the count
    // above one.
    Clock::advance(1s);
    EXPECT_EQ(steps, 1);
}

} // namespace
} // namespace lb::test
