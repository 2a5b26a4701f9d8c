/*
 * Plays random input against a journey's window and pad, one action for each call of `act`, which
 * returns a text saying what was done. An action is picked by weight, called through a member
 * pointer and followed by a round of event processing. Choices are drawn from the one seeded
 * generator, so an added, removed or reordered draw changes all that a seed plays afterwards.
 * Clicks on controls also depend on `tries`, which remembers for the player's lifetime what was
 * clicked on which screen.
 */
#include "support/journey/random_player.h"

#include "input/gamepad_navigation_manager.h"

#include <QQuickWindow>
#include <QTest>

namespace lb::test {
namespace {

// What is listed twice is pressed twice as often.
const QStringList kKeys{"Up",     "Down",   "Down", "Left",      "Right", "Return", "Return", "Return",
                        "Escape", "Y",      "Y",    "Backspace", "Q",     "E",      "Space",  "Tab",
                        "/",      "Ctrl+A", "Up",   "Down",      "Right", "S",      "X",      "Shift+Tab"};

using enum PadButton;
// An even draw over 21 entries, so the four for A give it 4 presses in 21. The text goes into the
// report, the value to the pad.
const QList<std::pair<const char*, PadButton>> kButtons{
    {"A", a},       {"A", a},         {"A", a},        {"A", a},       {"B", b},         {"X", x},
    {"Y", y},       {"LB", lb},       {"RB", rb},      {"back", back}, {"start", start}, {"L3", l3},
    {"up", up},     {"up", up},       {"down", down},  {"down", down}, {"down", down},   {"left", left},
    {"left", left}, {"right", right}, {"right", right}};

constexpr QSize kSizes[] = {{640, 480}, {1280, 720}, {1280, 800}, {800, 600}, {700, 900}, {1500, 500}};
constexpr Milliseconds kWaits[] = {100ms, 500ms, 1s, 2s, 3s, 10s, 70s};

QString textOf(QPoint point) {
    return QString("%1,%2").arg(point.x()).arg(point.y());
}

bool isControl(const QQuickItem* item) {
    // A tap handler is no visual item, so it is looked for among the QObject children, and only
    // the direct ones.
    const auto isHandler = [](const QObject* child) { return child->inherits("QQuickTapHandler"); };
    return item->isEnabled() && (item->inherits("QQuickMouseArea") || item->inherits("QQuickTextInput") ||
                                 std::ranges::any_of(item->children(), isHandler));
}

} // namespace

RandomPlayer::RandomPlayer(Journey& journey, quint32 seed, QStringList phrases)
    : journey(journey), random(seed), phrases(std::move(phrases)) {}

QString RandomPlayer::act() {
    using Action = QString (RandomPlayer::*)();
    // The shares must add up to 100. With less, a high roll would stay at or above zero, the
    // search would find nothing and its end would be dereferenced.
    constexpr std::pair<int, Action> kPercentages[] = {
        {35, &RandomPlayer::pressButton},
        {22, &RandomPlayer::pressKey},
        {22, &RandomPlayer::clickControl},
        {8, &RandomPlayer::wait},
        {3, &RandomPlayer::clickAnywhere},
        {3, &RandomPlayer::turnWheel},
        {2, &RandomPlayer::holdWhileActing},
        {2, &RandomPlayer::leanStick},
        {2, &RandomPlayer::drag},
        {1, &RandomPlayer::resize},
    };
    pause();

    Action action = &RandomPlayer::type;
    // With a text field in focus, typing is kept one time in three; otherwise the table decides.
    if (!focusedTextField(journey) || !oneIn(3)) {
        int roll = random.bounded(100);
        // Takes each share off the roll until it drops below zero. A roll of 60 goes to 25, then
        // 3, then -19, and so picks `clickControl`.
        action =
            std::ranges::find_if(kPercentages, [&](auto each) { return (roll -= each.first) < 0; })->second;
    }
    const QString done = (this->*action)();
    processEvents();
    return done;
}

QString RandomPlayer::pressKey() {
    const QString name = anyOf(kKeys);
    QTest::keySequence(&journey.window(), QKeySequence(name));
    return "key " + name;
}

QString RandomPlayer::pressButton() {
    const auto [name, button] = anyOf(kButtons);
    journey.pad().tap(button);
    return QString("pad ") + name;
}

QString RandomPlayer::holdWhileActing() {
    const auto [name, button] = anyOf(kButtons);
    journey.pad().press(button);
    // The button stays down for up to 1.5 seconds before the second input, so both short and long
    // holds come up.
    journey.advance(Milliseconds(random.bounded(1500)));
    const QString meanwhile = oneIn(2) ? pressKey() : clickControl();
    journey.advance(Milliseconds(random.bounded(500)));
    journey.pad().release(button);
    return QString("hold %1 during %2").arg(name, meanwhile);
}

QString RandomPlayer::leanStick() {
    const auto move = oneIn(4) ? &VirtualPad::moveRightStick : &VirtualPad::moveLeftStick;
    // The upper bound is exclusive, so each axis gets -10 to 10, sent as -1.0 to 1.0. The report
    // keeps the tenths: "stick 7,-10" is a lean of 0.7 and -1.0.
    const QPoint lean{random.bounded(-10, 11), random.bounded(-10, 11)};
    (journey.pad().*move)(lean.x() / 10.0, lean.y() / 10.0);
    journey.advance(Milliseconds(random.bounded(800)));
    (journey.pad().*move)(0, 0);
    return "stick " + textOf(lean);
}

QString RandomPlayer::clickControl() {
    QList<QPoint> places;
    QStringList names;
    for (const QQuickItem* item : journey.visibleItems()) {
        // A control counts by its centre: one that is scrolled so far that its centre lies outside
        // the window is left out.
        const QPoint place = item->mapToScene(item->boundingRect().center()).toPoint();
        if (isControl(item) && QRect({}, journey.window().size()).contains(place)) {
            // Both lists grow together, so an index into the names is also one into the places. A
            // control is known by its position, and counts afresh once it has moved.
            places << place;
            names << textOf(place);
        }
    }
    // `leastTried` indexes into its list and must not get an empty one.
    if (places.isEmpty())
        return clickAnywhere();

    const QPoint place = places[leastTried(names)];
    QTest::mouseClick(&journey.window(), Qt::LeftButton, {}, place);
    return "click " + textOf(place);
}

QString RandomPlayer::clickAnywhere() {
    const QPoint place = anyPoint();
    const Qt::MouseButton button = oneIn(3) ? Qt::RightButton : Qt::LeftButton;
    if (oneIn(2))
        QTest::mouseDClick(&journey.window(), button, {}, place);
    else
        QTest::mouseClick(&journey.window(), button, {}, place);
    return "stray click " + textOf(place);
}

QString RandomPlayer::drag() {
    constexpr int kSteps = 4;
    const QPoint from = anyPoint();
    const QPoint to = anyPoint();
    QTest::mousePress(&journey.window(), Qt::LeftButton, {}, from);
    // Moves in four equal steps, the last exactly on `to`: from x 100 to 200 it passes 125, 150
    // and 175.
    for (int step = 1; step <= kSteps; ++step)
        QTest::mouseMove(&journey.window(), from + (to - from) * step / kSteps);
    QTest::mouseRelease(&journey.window(), Qt::LeftButton, {}, to);
    return "drag " + textOf(from) + " to " + textOf(to);
}

QString RandomPlayer::turnWheel() {
    const QPoint place = anyPoint();
    const int notches = random.bounded(-5, 6);
    journey.turnWheel(place, notches);
    return QString("wheel %1 at %2").arg(notches).arg(textOf(place));
}

// Selects all first, so that the phrase replaces what the field held. `phrases` must not be empty,
// since `anyOf` indexes into it.
QString RandomPlayer::type() {
    const QString phrase = anyOf(phrases);
    QTest::keySequence(&journey.window(), QKeySequence::SelectAll);
    journey.type(phrase);
    QTest::keyClick(&journey.window(), Qt::Key_Return);
    return "type " + phrase;
}

QString RandomPlayer::resize() {
    const QSize size = anyOf(kSizes);
    // A maximized or full-screen window has its size imposed on it, so that state is left first.
    journey.window().setWindowStates(Qt::WindowNoState);
    journey.window().resize(size);
    return QString("resize %1x%2").arg(size.width()).arg(size.height());
}

QString RandomPlayer::wait() {
    const Milliseconds time = anyOf(kWaits);
    journey.advance(time);
    return QString("wait %1 ms").arg(time.count());
}

QPoint RandomPlayer::anyPoint() {
    // Braces are evaluated left to right, which fixes that x is drawn before y. At 640x480 x runs
    // from 1 to 639.
    return {random.bounded(1, journey.window().width()), random.bounded(1, journey.window().height())};
}

void RandomPlayer::pause() {
    if (!oneIn(8))
        journey.advance(300ms);
}

qsizetype RandomPlayer::leastTried(const QStringList& choices) {
    // The layer's name is part of the key, so the same position on another screen has its own
    // count.
    const QString screen = GamepadNavigationManager::activeLayerName();
    const auto timesTried = [&](int choice) { return tries.value(screen + choices[choice]); };
    const int count = static_cast<int>(choices.size());
    // Draws three candidates, possibly the same one twice, and takes the one with the lowest
    // count; the first drawn wins a tie. With counts of 5, 0 and 2 it is the second. Often tried
    // choices become rare but are never ruled out.
    const int chosen = std::ranges::min({random.bounded(count), random.bounded(count), random.bounded(count)},
                                        {}, timesTried);
    ++tries[screen + choices[chosen]];
    return chosen;
}

// Goes by the meta-object, so types derived from the text input count as well, while a multi-line
// text edit gives null.
QQuickItem* focusedTextField(const Journey& journey) {
    QQuickItem* focused = journey.window().activeFocusItem();
    return focused && focused->inherits("QQuickTextInput") ? focused : nullptr;
}

} // namespace lb::test
