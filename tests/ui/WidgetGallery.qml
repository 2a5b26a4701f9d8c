pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// Every shared control on one page, for the tests to use and for a person to look at.
Rectangle {
    id: gallery

    readonly property real columnWidth: (width - 36 * Theme.u) / 2
    property string log
    property int selected: 0

    anchors.fill: parent
    color: Theme.page

    Column {
        spacing: 8 * Theme.u
        width: gallery.columnWidth
        x: 12 * Theme.u
        y: x

        SettingsTitle {
            subtitle: "Every shared control"
            title: "Gallery"
            width: parent.width
        }
        SettingsRow {
            focused: true
            icon: "volume_up"
            subtitle: "Play a sound at every step through a list, however long"
            title: "Interface sounds"
            width: parent.width

            CustomToggleSwitch {
                objectName: "switch"
                value: true

                onToggled: wanted => value = wanted
            }
        }
        CustomRadioButton {
            description: "Shown as a grid"
            groupValue: "grid"
            title: "Grid"
            value: "grid"
            width: parent.width
        }
        TextField {
            error: "Too short"
            hint: "Enter your password"
            icon: "lock"
            label: "Password"
            objectName: "field"
            password: true
            width: parent.width

            onAccepted: gallery.log += "accepted "
            onNext: gallery.log += "next "
        }
        Flow {
            spacing: 8 * Theme.u
            width: parent.width

            Button {
                focused: true
                icon: "save"
                text: "Save"
            }
            Button {
                kind: Button.Outlined
                text: "Later"
            }
            CustomToggleSwitch {
            }
            CustomToggleSwitch {
                isDisabled: true
                objectName: "disabledSwitch"

                onToggled: gallery.log += "toggled "
            }
        }
        ProgressBar {
            value: 0.6
            width: parent.width
        }
        MarqueeText {
            objectName: "marquee"
            text: "A title that goes on for far longer than there is room for it on any screen at all"
            width: parent.width
        }
    }
    Column {
        spacing: 8 * Theme.u
        width: gallery.columnWidth
        x: gallery.columnWidth + 24 * Theme.u
        y: 12 * Theme.u

        NativeCarousel {
            clip: true
            height: 100 * Theme.u
            model: 50000
            objectName: "carousel"
            selectedIndex: gallery.selected
            width: parent.width

            delegate: CarouselPage {
                id: card

                objectName: "page" + index

                Rectangle {
                    anchors.fill: parent
                    color: Theme.primary
                    radius: 12 * Theme.u
                }
                SystemLogoFallback {
                    anchors.fill: parent
                    shortName: "snes " + card.index
                }
            }

            onPageChanged: (index, manual) => gallery.log += index + (manual ? " dragged " : " ")
        }
        CenteredList {
            id: list

            height: 100 * Theme.u
            model: 50000
            objectName: "list"
            selectedIndex: gallery.selected
            width: parent.width

            delegate: Label {
                required property int index

                color: index === gallery.selected ? Theme.secondary : Theme.onSurface
                height: 21 * Theme.u
                objectName: "row" + index
                text: "Game " + index
                width: list.width
            }
        }
        Row {
            spacing: 10 * Theme.u

            Picture {
                fillMode: Picture.Cover
                height: 64 * Theme.u
                objectName: "picture"
                radius: 12 * Theme.u
                source: Theme.image("logo_transparent.png")
                width: 80 * Theme.u
            }
            Picture {
                blur: 4 * Theme.u
                height: 64 * Theme.u
                source: Theme.image("logo_transparent.png")
                width: height
            }
            Item {
                height: 64 * Theme.u
                width: height

                Shadow {
                    radius: 16 * Theme.u
                }
                RoundedClip {
                    anchors.fill: parent
                    radius: 16 * Theme.u

                    Rectangle {
                        anchors.fill: parent
                        color: Theme.secondary
                    }
                }
            }
        }
    }
    Column {
        anchors.bottom: parent.bottom

        SystemsGridFooter {
            folderName: "snes"
            name: "Sixteen-Bit Home Console"
            romCount: 214
            width: gallery.width
        }
        AndroidAppsFooter {
            appName: "Notes"
            width: gallery.width
        }
        GameViewFooter {
            name: "Harbour Lights"
            rating: 15
            romName: "Harbour Lights (Europe).sfc"
            showRomName: true
            width: gallery.width
        }
    }
}
