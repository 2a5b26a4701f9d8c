/*
 * Checks which layer gets the input as layers are pushed, destroyed, rebuilt and switched off. A
 * layer's lifetime is its place on the stack, so the inner scopes decide when it is popped.
 */
#include "base/error.h"
#include "input_fixture.h"

namespace lb::test {
namespace {

using namespace GamepadNavigationManager;
using testing::ElementsAre;

using LayerStack = InputTest;

TEST_F(LayerStack, OnlyTheTopLayerIsActiveAndEachPopsItsOwnEntry) {
    const InputLayer lower("page", 0, {}, note("lower"));
    {
        // Both layers have the same name, so removing an entry by name could take the wrong one.
        const InputLayer upper("page", 0, {}, note("upper"));
        EXPECT_FALSE(lower.isActive());
    }
    EXPECT_TRUE(lower.isActive());
    EXPECT_EQ(taken(), "lower upper lower");
}

TEST_F(LayerStack, ADialogKeepsTheInputWhenTheScreenBelowIsRebuilt) {
    open({});
    {
        const InputLayer dialog("dialog", 1, {.onSelect = note("dialog")});
        // The new screen is constructed before the old one is destroyed, so two entries named
        // "screen" exist for a moment below the dialog.
        open(noteAll());
        EXPECT_THAT(layerNames(), ElementsAre("screen", "dialog"));
        type(Qt::Key_Return);
        EXPECT_EQ(taken(), "dialog");

        deactivateAll();
        open(noteAll());
        type(Qt::Key_Return);
        EXPECT_EQ(taken(), "");
        EXPECT_EQ(activeLayerName(), "");
        reactivate();
        EXPECT_TRUE(dialog.isActive());
        // Destroying the dialog gives the input to the screen even after deactivateAll.
        deactivateAll();
    }
    EXPECT_EQ(activeLayerName(), "screen");
    screen.reset();
    reactivate();
    EXPECT_EQ(activeLayerName(), "");
}

TEST_F(LayerStack, AFailingActionIsLoggedAndItsLayerStays) {
    sandbox.startLog();
    const InputLayer layer("broken", 0, {}, [] { throw Error("no"); });
    EXPECT_EQ(activeLayerName(), "broken");
    EXPECT_TRUE(sandbox.log().contains("Error activating layer broken: no"));
}

} // namespace
} // namespace lb::test
