pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// Once the start is over, does unseen what would otherwise hold up the first game list: it reads the views,
// prepares the fonts and has the shaders compiled; and it decodes the pad glyphs of the systems tab and of a
// game list's first frame. It works in short steps, between which input is handled.
Item {
    id: rehearsal

    // In design units. Qt searches all the machine's fonts again for each new size and weight, and does so
    // once more on the thread that draws.
    readonly property var fonts: [[8, Font.Bold], [10, Font.Normal], [11, Font.Normal], [11, Font.Bold], [12, Font.Normal], [12, Font.Bold], [13, Font.Black], [14, Font.Black], [15, Font.Bold], [16, Font.Bold], [18, Font.Bold], [19.5, Font.DemiBold], [20, Font.Bold], [56, Font.Bold], [72, Font.Black]]
    readonly property var iconSizes: [11, 13, 14, 16, 20.8]
    readonly property var icons: ["arrow_back", "casino", "emoji_events", "favorite", "grid_view", "refresh", "search", "star"]
    // What a game list's first frame shows of them, each at its size in design units: the details card's tab
    // strip and pad hints, and the page's hint bar. A glyph is decoded at its size whatever its tint.
    readonly property var listGlyphs: [["gamepad/Xbox_LB_bumper.png", 22], ["gamepad/Xbox_RB_bumper.png", 22], ["icons/gamepad-bulk.png", 20], ["icons/image-bulk.png", 20], ["icons/trophy-bulk.png", 20], ["icons/gear-bulk.png", 20], ["gamepad/Xbox_A_button.png", 22], ["gamepad/Xbox_View_button.png", 16], ["gamepad/Xbox_Y_button.png", 16], ["gamepad/Xbox_B_button.png", 14], ["gamepad/Xbox_X_button.png", 14], ["gamepad/Left Stick Click.png", 14]]
    readonly property string letters: "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    // Kept, or the engine would drop them again.
    property var loadedViews: []
    // Whether the loading panel's spinner has its picture kept already, by this run or an earlier one: then
    // the panel is not rehearsed.
    property bool loadingPanelKept: false
    // The panel made to ask that, held until it is deleted: an object without a parent that nothing holds is
    // the engine's to collect, properties and all, while its bindings still run.
    property var loadingPanelSampled
    property var steps: []
    readonly property var views: ["SystemGamesListView", "GameDetailsCardView", "GameDetailsGeneralTab", "GamesGridView", "GamesCarouselView"]

    function addSample(family: string, pixelSize: real, weight: int, text: string) {
        fontSample.createObject(rehearsal, {
                "family": family,
                "pixelSize": Math.round(pixelSize),
                "weight": weight,
                "text": text
            });
    }

    Component.onCompleted: {
        views.forEach(name => steps.push(() => loadedViews.push(Qt.createComponent(name + ".qml"))));
        fonts.forEach(font => steps.push(() => addSample(Theme.textFont, font[0] * Theme.textUnit, font[1], letters)));
        iconSizes.forEach(size => steps.push(() => addSample(Theme.iconFont, size * Theme.u, Font.Normal, icons.map(name => Theme.glyph(name)).join(""))));
        steps.push(() => {
                // Made away from the window, it draws nothing; its spinner's size and look are the panel's own.
                loadingPanelSampled = loadingPanelSample.createObject(null);
                loadingPanelKept = loadingPanelSampled.spinnerHasPictureIn(rehearsal);
                loadingPanelSampled.destroy();
            });
        steps.push(() => mipmapsTurn.request());
    }

    Timer {
        id: pace

        interval: 400
        repeat: true
        running: true

        onTriggered: {
            interval = 1;
            rehearsal.steps.shift()();
            pace.running = rehearsal.steps.length > 0;
        }
    }

    // The text keeps the font in the drawing thread's cache, the metrics keep it in this thread's.
    Component {
        id: fontSample

        Text {
            id: sample

            required property string family
            required property int pixelSize
            required property int weight

            font.family: family
            font.pixelSize: pixelSize
            font.weight: weight
            visible: false

            FontMetrics {
                font.family: sample.family
                font.pixelSize: sample.pixelSize
                font.weight: sample.weight
            }
        }
    }

    // Making a texture's smaller levels, as the blur's copy does, has the software renderer compile programs
    // of its own that its cache of shaders does not keep, so every start pays for them, in the frame that
    // first makes such levels: one program for the first level down, another for the levels below it. The
    // first comes here, in a turn of its own, so that it and the second, which comes with the effects, hold
    // the thread that draws for two shorter frames instead of one long one.
    DrawingTurn {
        id: mipmapsTurn

        onGranted: mipmaps.model = 1
    }
    Repeater {
        id: mipmaps

        model: 0
        objectName: "rehearsedLevels"

        Item {
            clip: true
            height: 32
            width: 32

            // Three pixels have a single smaller level, and the programs differ between sizes that are a
            // power of two and sizes that are not, as the blur's copy is not.
            ShaderEffectSource {
                height: 3
                mipmap: true
                sourceItem: tiny
                width: 3
            }
            Rectangle {
                id: tiny

                color: Theme.page
                height: 3
                visible: false
                width: 3
            }
            // The glyphs of the systems tab's footer: decoded at its size here, they are in the cache when the
            // tab's browser follows a scan, and come in its first frame. The effects below come a turn later,
            // which may be after the scan.
            TintedImage {
                source: Theme.image("gamepad/Xbox_A_button.png")
            }
            TintedImage {
                source: Theme.image("gamepad/Xbox_Menu_button.png")
            }
            // Those of a game list, so that its first frame need not wait for them (`Screen::ready`). Hidden,
            // they are decoded all the same, and nothing draws them.
            Repeater {
                model: rehearsal.listGlyphs

                TintedImage {
                    required property var modelData

                    size: modelData[1]
                    source: Theme.image(modelData[0])
                    visible: false
                }
            }
            FrameAnimation {
                running: true

                onTriggered: {
                    if (currentFrame < 3)
                        return;
                    effectsTurn.request();
                    mipmaps.model = 0;
                }
            }
        }
    }

    // Compiling the effects' shaders holds the thread that draws for most of a tenth of a second.
    DrawingTurn {
        id: effectsTurn

        onGranted: effects.model = 1
    }

    // What the lists draw and the main screen does not, for a few frames, hidden under the page's colour.
    Repeater {
        id: effects

        model: 0
        objectName: "rehearsedEffects"

        Rectangle {
            clip: true
            height: 32
            opacity: 0.5
            width: 32

            FrameAnimation {
                running: true

                onTriggered: {
                    if (currentFrame < 3)
                        return;
                    if (!rehearsal.loadingPanelKept)
                        loadingPanelTurn.request();
                    effects.model = 0;
                }
            }
            Label {
                style: Text.Raised
                text: "0"
            }
            TintedImage {
                id: picture

                source: Theme.image("gamepad/Xbox_A_button.png")
            }
            Blur {
                anchors.fill: parent
                sourceItem: picture
            }
        }
    }
    // A long list's loading panel is often the first sight of its spinner's size in a run. Its turning arc
    // is a multisampled layer, whose resolve has the software renderer compile programs of its own, which
    // held that panel's first frame, and so the key that opened the list, for most of a tenth of a second,
    // longer while the list's readers take the processor. Drawn here, the layer's picture is kept, and the
    // panel shows it. Where the picture is kept already, the panel would only cost the frames of its turn.
    Component {
        id: loadingPanelSample

        LoadingGamesPanel {
        }
    }
    DrawingTurn {
        id: loadingPanelTurn

        onGranted: loadingPanel.model = 1
    }
    Repeater {
        id: loadingPanel

        model: 0
        objectName: "rehearsedLoadingPanel"

        Item {
            clip: true
            height: 32
            width: 32

            LoadingGamesPanel {
            }
            // The fewest frames in which its layer is drawn and read back: the UI thread takes part in each,
            // and during a scan it should stay out of most.
            FrameAnimation {
                running: true

                onTriggered: loadingPanel.model = currentFrame < 2 ? 1 : 0
            }
        }
    }
    Rectangle {
        color: Theme.page
        height: 32
        visible: effects.count > 0 || mipmaps.count > 0 || loadingPanel.count > 0
        width: 32
        z: 1
    }
}
