import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property PlanNotice page
    readonly property var planColors: ({
            "free": Theme.grey,
            "micro": Theme.blue,
            "mini": Theme.green,
            "mega": Theme.orange,
            "ultra": purple
        })
    readonly property color purple: "#9C27B0"

    function planColor(plan: string): color {
        return planColors[plan] || (page.welcome ? Theme.blue : Theme.grey);
    }
    // Lightened or darkened, so that it reads in every palette.
    function ink(tone: color): color {
        return Theme.mix(tone, Theme.dark ? "white" : "black", 0.3);
    }

    accent: planColor(page.welcome ? page.newPlan : page.oldPlan)
    card.radius: 12 * Theme.u
    cardWidth: Math.min(350, 0.6 * width / Theme.u)
    padding: 20

    IconTile {
        accent: view.ink(view.accent)
        anchors.horizontalCenter: parent.horizontalCenter
        icon: view.page.welcome ? "celebration" : "sentiment_dissatisfied"
        radius: height / 2
        size: 56
    }
    CenteredText {
        color: view.ink(view.accent)
        font.bold: true
        size: 20
        text: qsTrId(view.page.welcome ? "plan_welcome_title" : "plan_farewell_title")
        width: view.contentWidth
    }
    CenteredText {
        lineHeight: 1.15
        text: view.page.message(view.ink(view.accent), view.ink(view.planColor(view.page.newPlan)))
        textFormat: Text.StyledText
        width: view.contentWidth
    }
    FramedBox {
        padding: 8
        visible: !view.page.welcome
        width: view.contentWidth

        CenteredText {
            font.italic: true
            size: 10
            text: qsTrId("plan_upgrade_anytime")
        }
    }
    Button {
        accent: Qt.darker(view.accent, 1.25)
        foregroundColor: "white"
        icon: "close"
        text: qsTrId("close")
        width: view.contentWidth

        onTapped: view.page.close()
    }
    CenteredText {
        color: Theme.onSurfaceVariant
        size: 9
        text: qsTrId("press_to_close")
        width: view.contentWidth
    }
}
