import QtQuick
import Lanternbay

// One entry of the navigator: its barrier, its view and the way it comes and goes.
Item {
    id: route

    required property bool closing
    required property bool covered
    required property int index
    required property Navigator navigator
    required property int presentation
    required property ScreenState screen
    // Another route is shown below it, which its backdrop must hide.
    required property bool overAnother
    readonly property bool isPage: presentation === Navigator.Page
    readonly property bool isOverlay: presentation === Navigator.Overlay
    readonly property int fadeTime: index === 0 || isOverlay ? 0 : isPage ? 300 : 150
    readonly property bool ready: screen === null || screen.ready

    function enterOnceReady() {
        if (ready && !closing && opacity === 0)
            fadeIn.start();
    }

    enabled: !closing
    opacity: 0
    visible: !covered

    Component.onCompleted: enterOnceReady()
    onReadyChanged: enterOnceReady()
    onClosingChanged: {
        fadeIn.stop();
        fadeOut.start();
    }

    NumberAnimation {
        id: fadeIn

        duration: route.fadeTime
        easing.type: Easing.OutCubic
        // Where it would be after one frame: a first frame that showed nothing new would only be a delay.
        from: 0.15
        property: "opacity"
        target: route
        to: 1

        onFinished: route.navigator.entered(route.screen)
    }
    NumberAnimation {
        id: fadeOut

        duration: route.fadeTime
        easing.type: Easing.InCubic
        property: "opacity"
        target: route
        to: 0

        onFinished: route.navigator.exited(route.screen)
    }
    Rectangle {
        anchors.fill: parent
        color: route.isPage ? Theme.page : Theme.scrim
        // Over nothing, a page's colour is the window's.
        visible: !route.isOverlay && (!route.isPage || route.overAnother)
    }

    // Nothing below a route hears the pointer.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true

        onClicked: {
            if (route.isOverlay || route.presentation === Navigator.Dialog)
                route.screen.dismiss();
        }
        onWheel: wheel => wheel.accepted = true
    }
    ScreenView {
        height: parent.height
        // Made at once, also while the screen prepares, when the UI thread mostly waits for workers; made after
        // that, it would hold up the first frame. The route stays clear until the screen is ready, its glyphs
        // decoded.
        screen: route.screen
        width: parent.width
        y: route.isPage ? (1 - route.opacity) * height / 4 : 0
    }
}
