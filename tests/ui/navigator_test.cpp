#include "input/gamepad_navigation_manager.h"
#include "support/journey/journey.h"

namespace lb::test {
namespace {

using Presentation = Navigator::Presentation;

/// Closes on back, and can replace a part of itself that has a layer of its own.
class Probe : public Screen {
public:
    explicit Probe(QString name) : Screen("ProgressPage"), name(std::move(name)) {}

    void rebuildPart() {
        dropChild(part);
        part = showChild<Probe>(name + "_part");
    }

private:
    void onShow() override {
        takeInput(name, {.onSelect = [this] { close(true); }, .onBack = [this] { close(); }});
    }

    QString name;
    Probe* part = nullptr;
};

class NavigatorTest : public testing::Test {
protected:
    NavigatorTest() { journey.start(); }

    Sandbox sandbox;
    Journey journey;
};

TEST_F(NavigatorTest, ADialogKeepsTheInputWhileThePageBelowIsRebuilt) {
    const QPointer page = Navigator::instance().push(new Probe("page"), Presentation::Page);
    auto answer = Navigator::instance().ask(new Probe("dialog"), Presentation::Dialog);

    page->rebuildPart();
    page->rebuildPart();
    EXPECT_EQ(GamepadNavigationManager::activeLayerName(), "dialog");

    journey.press(PadButton::a);
    EXPECT_TRUE(await(std::move(answer)));
    EXPECT_EQ(GamepadNavigationManager::activeLayerName(), "page_part");

    page->close();
    EXPECT_THAT(GamepadNavigationManager::layerNames().filter("page"), testing::IsEmpty());
    journey.waitFor([&] { return page.isNull(); });
}

TEST_F(NavigatorTest, ATapOutsideClosesADialogButNotAModalOne) {
    const QPointer modal = Navigator::instance().push(new Probe("modal"), Presentation::Modal);
    const QPointer dialog = Navigator::instance().push(new Probe("dialog"), Presentation::Dialog);

    journey.click(QPoint(5, 5));
    journey.waitFor([&] { return dialog.isNull(); });
    journey.click(QPoint(5, 5));
    ASSERT_TRUE(modal && modal->isShown());

    journey.press(Qt::Key_Backspace);
    journey.waitFor([&] { return modal.isNull(); });
}

/// Which routes lie over another that is still shown, bottom first: only those draw a backdrop of the
/// page's colour, which is the window's own.
std::vector<bool> overAnother() {
    const Navigator& navigator = Navigator::instance();
    const int role = navigator.roleNames().key("overAnother");
    std::vector<bool> routes;
    for (int row = 0; row < navigator.rowCount(); ++row)
        routes.push_back(navigator.data(navigator.index(row), role).toBool());
    return routes;
}

TEST_F(NavigatorTest, OnlyARouteOverAnotherThatIsStillShownHidesIt) {
    // The main screen, at the bottom, lies over nothing.
    ASSERT_EQ(overAnother(), std::vector{false});

    const QPointer page = Navigator::instance().push(new Probe("page"), Presentation::Page);
    // Fading in, it hides the main screen; once in, the main screen is not drawn.
    EXPECT_EQ(overAnother(), (std::vector{false, true}));
    journey.waitFor([&] { return overAnother() == std::vector{false, false}; });

    const QPointer dialog = Navigator::instance().push(new Probe("dialog"), Presentation::Dialog);
    EXPECT_EQ(overAnother(), (std::vector{false, false, true}));
    dialog->close();
    journey.waitFor([&] { return dialog.isNull(); });

    // Fading out, it hides the main screen that shows again below it.
    page->close();
    EXPECT_EQ(overAnother(), (std::vector{false, true}));
    journey.waitFor([&] { return page.isNull(); });
    EXPECT_EQ(overAnother(), std::vector{false});
}

} // namespace
} // namespace lb::test
