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

} // namespace
} // namespace lb::test
