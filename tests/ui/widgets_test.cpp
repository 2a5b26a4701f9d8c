#include "base/files.h"
#include "data/user_config.h"
#include "support/exif_files.h"
#include "support/journey/journey.h"
#include "support/loopback_server.h"
#include "support/waiting.h"
#include "ui/themes/palette_provider.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/dropdown_menu.h"
#include "ui/widgets/file_picker.h"
#include "ui/widgets/image_decoder.h"
#include "ui/widgets/kept_layer.h"
#include "ui/widgets/layer_picture_file.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/rectangle_sides.h"
#include "ui/widgets/responsive.h"
#include "ui/widgets/shape_copy.h"
#include "ui/widgets/smooth_scaling.h"
#include "ui/widgets/turning_item.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace lb::test {
namespace {

QByteArray encoded(QColor color, const char* format = "png", QSize size = {800, 600}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    image.save(&buffer, format);
    return buffer.data();
}

class WidgetsTest : public testing::Test {
protected:
    WidgetsTest() {
        journey.start();
        // The gallery is laid over a page of its own, so that dialogs open above it.
        Navigator::instance().push(new Screen("ProgressPage"), Navigator::Presentation::Page);
        QQuickItem* stack = journey.item("routeStack");
        QQuickItem* page = stack->childItems().at(Navigator::instance().rowCount() - 1);
        page->childItems().last()->setVisible(false);
        QQmlComponent component(qmlEngine(stack),
                                QUrl::fromLocalFile(sourcePath("tests/ui/WidgetGallery.qml")));
        gallery = qobject_cast<QQuickItem*>(component.create());
        if (!gallery)
            throw std::runtime_error(component.errorString().toStdString());
        gallery->setParent(page);
        gallery->setParentItem(page);
        journey.waitFor([&] { return page->opacity() == 1; });
    }

    /// Of a channel, between the pixels of `area` and those `beside` it.
    static int largestDifference(const QImage& picture, QRect area, QPoint beside) {
        int largest = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor one = picture.pixelColor(x, y);
                const QColor other = picture.pixelColor(QPoint(x, y) + beside);
                largest =
                    std::max({largest, std::abs(one.red() - other.red()),
                              std::abs(one.green() - other.green()), std::abs(one.blue() - other.blue())});
            }
        return largest;
    }

    /// Of a channel, between the left and the right halves of `field`, 400x200 pixels, once it is at most 2
    /// and `ready`, or after 5 s.
    int halvesDifference(
        const QQuickItem& field, const std::function<bool()>& ready = [] { return true; }) {
        const QPoint origin = field.mapToScene({0, 0}).toPoint();
        int largest = 255;
        (void)waitUntil(
            [&] {
                largest =
                    largestDifference(journey.window().grabWindow(), {origin, QSize(200, 200)}, {200, 0});
                return ready() && largest <= 2;
            },
            5s);
        return largest;
    }

    /// Of a channel, between `area` and as much `beside` it, once it is at most 1, `ready`, and the pixel at
    /// `corner` is the same in both and not white, or after 5 s.
    int differenceBeside(QRect area, QPoint beside, QPoint corner, const std::function<bool()>& ready) {
        int largest = 255;
        (void)waitUntil(
            [&] {
                const QImage picture = journey.window().grabWindow();
                if (!ready() || picture.pixelColor(corner) != picture.pixelColor(corner + beside) ||
                    picture.pixelColor(corner) == QColor(Qt::white))
                    return false;
                largest = largestDifference(picture, area, beside);
                return largest <= 1;
            },
            5s);
        return largest;
    }

    static QPointF centreOf(const QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2});
    }

    void waitUntilCentred(const QString& child, const QString& parent) {
        journey.waitFor([&] {
            const QQuickItem* item = journey.item(child);
            return item && (centreOf(item) - centreOf(journey.item(parent))).manhattanLength() < 1.5;
        });
    }

    void waitForColour(const QQuickItem* item, QColor color) {
        journey.waitFor(
            [&] { return journey.window().grabWindow().pixelColor(centreOf(item).toPoint()) == color; });
    }

    /// Made from `qml` and laid over the gallery.
    std::unique_ptr<QQuickItem> laidOver(const QByteArray& qml) {
        QQmlComponent component(qmlEngine(gallery));
        component.setData(qml, {});
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        if (!item)
            throw std::runtime_error(component.errorString().toStdString());
        item->setParentItem(gallery);
        item->setZ(100);
        return item;
    }

    /// Two pictures on a white field 400 units wide, which keeps them; the first with `firstLook` besides.
    struct TwinPictures {
        std::unique_ptr<QQuickItem> field;
        Picture* first = nullptr;
        Picture* second = nullptr;
    };
    TwinPictures twinPictures(int height, const QByteArray& firstLook = {}) {
        TwinPictures twins{laidOver("import QtQuick\nimport Lanternbay\nRectangle {\n"
                                    "    property alias first: first\n"
                                    "    property alias second: second\n"
                                    "    color: \"white\"\n"
                                    "    height: " +
                                    QByteArray::number(height) +
                                    "\n    width: 400\n"
                                    "    Picture { id: first; fadeDuration: 0; " +
                                    firstLook +
                                    " }\n"
                                    "    Picture { id: second; fadeDuration: 0 }\n}\n")};
        twins.first = twins.field->property("first").value<Picture*>();
        twins.second = twins.field->property("second").value<Picture*>();
        return twins;
    }

    [[nodiscard]] QString signalLog() const { return gallery->property("log").toString(); }

    /// The same scene twice side by side: a button whose spinner turns under a dim layer, a mark that a key
    /// in a dialog would change, and a card that may come over the spinner; in a layer that lifts what
    /// turns (`kept`), and drawn as it is (`still`).
    std::unique_ptr<QQuickItem> dimmedSpinnerTwice(bool turnsApart) {
        return laidOver(QString(R"(
            import QtQuick
            import Lanternbay
            Rectangle {
                id: frame
                property alias kept: kept
                property alias still: still
                property real cardX: 200
                property color mark: "#d8d4e0"
                property bool turning: true
                color: "white"
                height: 150
                width: 480
                component Scene: Item {
                    height: 120
                    width: 200
                    Rectangle { anchors.fill: parent; color: "#3a5f8a" }
                    Rectangle {
                        color: "#6070c0"; height: 36; radius: 8; width: 60; x: 120; y: 70
                        Spinner {
                            anchors.centerIn: parent; color: "white"; size: 20; thickness: 2
                            visible: frame.turning
                        }
                    }
                    Rectangle { color: frame.mark; height: 20; width: 40; x: 10; y: 10 }
                    Rectangle { anchors.fill: parent; color: Qt.rgba(0.1, 0.1, 0.15, 0.6) }
                    Rectangle { color: "#d8d4e0"; height: 100; radius: 12; width: 100; x: frame.cardX; y: 10 }
                }
                RestingLayer { id: kept; height: 120; liftsTurning: true; turnsApart: %1; width: 200; Scene {} }
                Scene { id: still; x: 256 }
            })")
                            .arg(turnsApart ? "true" : "false")
                            .toUtf8());
    }

    struct SpinnerRun;
    SpinnerRun newSpinnerRun();
    QImage spinnerFrame(const SpinnerRun& run);

    Sandbox sandbox;
    Journey journey;
    QQuickItem* gallery = nullptr;
};

TEST_F(WidgetsTest, ControlsAnswerThePointerAndTheKeys) {
    EXPECT_TRUE(journey.showsText("214 Games"));
    EXPECT_TRUE(journey.showsText("7.5"));
    journey.review("widgets_gallery");

    journey.click("switch");
    EXPECT_FALSE(journey.item("switch")->property("value").toBool());
    journey.click(centreOf(journey.item("disabledSwitch")).toPoint());

    journey.click("field");
    journey.type("wasd");
    journey.press(Qt::Key_Tab);
    journey.press(Qt::Key_Return);
    EXPECT_EQ(journey.item("field")->property("text"), "wasd");
    EXPECT_EQ(signalLog(), "next accepted ");

    QQuickItem* marquee = journey.item("marquee");
    EXPECT_FALSE(marquee->property("scrolling").toBool());
    marquee->setProperty("isSelected", true);
    EXPECT_TRUE(marquee->property("scrolling").toBool());

    // The dialog gets the keys although the field was being edited.
    auto answer = ConfirmDialog::ask({.title = "Delete game",
                                      .message = "This cannot be undone.",
                                      .destructive = true,
                                      .blurBackdrop = true});
    journey.waitForText("Delete game");
    AppNotification::showNotification("Settings saved", ToastKind::success, {.duration = 1h});
    journey.review("widgets_dialog");
    journey.press(Qt::Key_Return);
    EXPECT_TRUE(await(std::move(answer)));
}

TEST_F(WidgetsTest, LongListsKeepTheSelectionCentredAndBuildOnlyWhatIsNear) {
    for (const int index : {5, 6, 49'990, 49'989}) {
        gallery->setProperty("selected", index);
        waitUntilCentred("row" + QString::number(index), "list");
        waitUntilCentred("page" + QString::number(index), "carousel");
    }
    EXPECT_EQ(signalLog(), "5 6 49990 49989 ");
    EXPECT_LT(journey.item("carousel")->childItems().size(), 20);

    journey.resize({640, 480});
    waitUntilCentred("row49989", "list");
    waitUntilCentred("page49989", "carousel");

    const QPoint start = centreOf(journey.item("carousel")).toPoint();
    QTest::mousePress(&journey.window(), Qt::LeftButton, {}, start);
    for (int moved = 10; moved <= 90; moved += 10) {
        QTest::mouseMove(&journey.window(), start - QPoint(moved, 0), 500);
        processEvents();
    }
    QTest::mouseRelease(&journey.window(), Qt::LeftButton, {}, start - QPoint(90, 0));
    journey.waitFor([&] { return signalLog().endsWith("49990 dragged "); });

    // A row shorter than the room for it neither wraps around nor stays beyond its end.
    journey.item("carousel")->setProperty("model", 3);
    waitUntilCentred("page2", "carousel");
    EXPECT_LT(centreOf(journey.item("page0")).x(), centreOf(journey.item("page1")).x());
}

TEST_F(WidgetsTest, APictureFollowsItsSourceAndFailsQuietly) {
    auto* picture = qobject_cast<Picture*>(journey.item("picture"));
    const QByteArray png = encoded(Qt::red);
    const QByteArray jpeg = encoded(Qt::red, "jpeg");
    const QString good = sandbox.write("50% #1?.png", png);

    for (const QString& bad :
         {sandbox.path("missing.png"), sandbox.path("home"), sandbox.write("empty.png"),
          sandbox.write("text.png", "no picture"), sandbox.write("cut.png", png.left(200)),
          sandbox.write("cut.jpg", jpeg.left(jpeg.size() / 2)),
          sandbox.write("huge.pbm", "P4 60000 60000\n...")}) {
        picture->setProperty("source", QUrl::fromLocalFile(good));
        journey.waitFor([&] { return picture->ready(); });
        picture->setProperty("source", bad);
        journey.waitFor([&] { return picture->failed() && !picture->ready(); });
    }

    picture->setProperty("source", good);
    waitForColour(picture, Qt::red);
    writeFileAtomically(good, encoded(Qt::green));
    ImageCache::instance().evict(good);
    waitForColour(picture, Qt::green);
    writeFileAtomically(good, encoded(Qt::blue));
    picture->setProperty("version", 1);
    waitForColour(picture, Qt::blue);

    LoopbackServer server;
    server.on("GET /badge.png", Reply{.body = encoded(Qt::yellow)});
    picture->setProperty("source", server.address("/badge.png"));
    waitForColour(picture, Qt::yellow);
}

TEST_F(WidgetsTest, AnOpaquePictureLooksAsItWouldDrawnWholeByTheRoundingProgram) {
    // The same picture twice, 200 pixels apart: without an alpha channel, and with one that is opaque
    // everywhere, which only the rounding program draws.
    const TwinPictures twins = twinPictures(100);
    const std::unique_ptr<QQuickItem>& field = twins.field;
    Picture* plain = twins.first;
    Picture* alpha = twins.second;

    // Every pixel its own colour, so that a texture read from a wrong place shows.
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 3, y * 4, (x * 7 + y * 5) % 256));
    const auto pngOf = [](const QImage& picture) {
        QBuffer buffer;
        picture.save(&buffer, "png");
        return buffer.data();
    };
    plain->setProperty("bytes", pngOf(image));
    alpha->setProperty("bytes", pngOf(image.convertToFormat(QImage::Format_ARGB32)));

    struct Case {
        QRectF place;
        qreal radius;
        qreal scale = 1;
    };
    const Case cases[]{
        {{10.3, 20.6, 79.4, 59.5}, 12},  // fractional edges
        {{5, 5, 80, 60}, 12},            // whole pixels
        {{7.5, 3.25, 64.5, 40.3}, 0.3},  // a radius that thins every pixel
        {{4.7, 6.2, 70.6, 50.2}, 0},     // square corners
        {{2.2, 2.9, 60.3, 59.8}, 40},    // corners that meet
        {{30.6, 10.1, 45.2, 70.7}, 7.6}, // the picture narrower than its place
        {{20.4, 15.3, 79.7, 59.1}, 9, 0.3},
    };
    for (const Case& test : cases) {
        for (Picture* picture : {plain, alpha}) {
            picture->setPosition(test.place.topLeft() + QPointF(picture == alpha ? 200 : 0, 0));
            picture->setSize(test.place.size());
            picture->setProperty("radius", test.radius);
            picture->setScale(test.scale);
        }
        journey.waitFor([&] { return plain->ready() && alpha->ready(); });
        const QPoint origin = field->mapToScene({0, 0}).toPoint();
        QImage picture;
        int largest = 255;
        // A picture decoded again at its new size may take a frame longer than its twin.
        (void)waitUntil(
            [&] {
                picture = journey.window().grabWindow();
                largest = largestDifference(picture, {origin, QSize(200, 100)}, {200, 0});
                return largest <= 1;
            },
            5s);
        EXPECT_LE(largest, 1) << "at " << test.place.x() << ',' << test.place.y() << " radius "
                              << test.radius;
        // The corners are still rounded.
        if (test.radius >= 7 && test.scale == 1) {
            EXPECT_EQ(picture.pixelColor(origin + test.place.topLeft().toPoint() + QPoint(1, 1)),
                      QColor(Qt::white));
        }
    }
}

TEST_F(WidgetsTest, APictureResampledOntoThePixelsIsThePictureDrawnThere) {
    // The same picture twice over white, 200 pixels apart: resampled onto the window's pixels and drawn
    // texel for pixel, and drawn from the decoded picture by the renderer's own filtering.
    const TwinPictures twins = twinPictures(160, "pixelCopy: true");
    const std::unique_ptr<QQuickItem>& field = twins.field;
    Picture* copied = twins.first;
    Picture* drawn = twins.second;

    // Sharp edges between texels of every colour: the worst case for a filter's rounding.
    QImage image(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x / 3 + y / 2) % 2 * 255));
    QBuffer png;
    image.save(&png, "png");
    for (Picture* picture : {copied, drawn})
        picture->setProperty("bytes", png.data());

    struct Case {
        QSizeF size;
        qreal radius = 12;
        Picture::FillMode fill = Picture::Contain;
        QPointF at = {4, 6};
        qreal opacity = 1;
        qreal scale = 1;
        bool onPixels = true;
    };
    const Case cases[]{
        {{150, 100}},                     // decoded at 160x120, drawn at 133.3x100 from 8.3 pixels in
        {{60, 110}, 9},                   // decoded at 60x45, drawn at 60x45 from 32.5 pixels down
        {{97.5, 103}, 0},                 // an edge inside a pixel, square corners
        {{120, 100}, 12, Picture::Cover}, // a part of the picture
        {{150, 100}, 12, Picture::Contain, {4, 6}, 0.6},            // under an opacity, as while fading in
        {{150, 100}, 12, Picture::Contain, {4.4, 6}, 1, 1, false},  // off whole pixels
        {{150, 100}, 12, Picture::Contain, {4, 6.5}, 1, 1, false},  // and down
        {{150, 100}, 12, Picture::Contain, {4, 6}, 1, 0.75, false}, // scaled
    };
    for (const Case& test : cases) {
        for (Picture* picture : {copied, drawn}) {
            picture->setPosition(test.at + QPointF(picture == drawn ? 200 : 0, 0));
            picture->setSize(test.size);
            picture->setProperty("radius", test.radius);
            picture->setProperty("fillMode", test.fill);
            picture->setOpacity(test.opacity);
            picture->setScale(test.scale);
        }
        const QPoint origin = field->mapToScene({0, 0}).toPoint();
        QImage picture;
        int largest = 255;
        const bool settled = waitUntil(
            [&] {
                if (!copied->ready() || !drawn->ready() || copied->drawsOnPixels() != test.onPixels)
                    return false;
                picture = journey.window().grabWindow();
                largest = largestDifference(picture, {origin, QSize(200, 160)}, {200, 0});
                return largest <= 2;
            },
            5s);
        EXPECT_TRUE(settled) << "at " << test.at.x() << ',' << test.at.y() << " size " << test.size.width()
                             << 'x' << test.size.height() << ": " << largest << " of 255 apart, "
                             << (copied->drawsOnPixels() ? "resampled" : "decoded");
    }
}

TEST(ImageCache, DecodesAtTheSizeShownWithinItsLimitsAndSkipsWhatWasWithdrawn) {
    ImageCache cache(3);
    const auto request = [png = encoded(Qt::red)](int version) {
        return ImageRequest{.bytes = png, .version = version, .target = {.box = {100, 100}}};
    };

    (void)cache.load(request(-1), [](const DecodedImage&) { ADD_FAILURE() << "It was withdrawn"; });
    for (int version = 0; version < 5; ++version) {
        QSize size;
        const auto ticket =
            cache.load(request(version), [&](const DecodedImage& got) { size = got.image.size(); });
        ASSERT_TRUE(waitUntil([&] { return size.isValid(); }));
        EXPECT_EQ(size, QSize(100, 75));
        EXPECT_EQ(cache.count(), std::min(version + 1, 3));
    }
    EXPECT_TRUE(cache.find(request(4)));
    EXPECT_FALSE(cache.find(request(0)));
}

/// How a test picture is written.
struct JpegWriting {
    QImage::Format format = QImage::Format_RGB32;
    bool progressive = false;
    QColorSpace colorSpace;
};

/// A picture with detail in every channel, whose decoding and scaling any slip would show.
QByteArray detailedJpeg(QSize size, const JpegWriting& writing = {}) {
    QImage image(size, writing.format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 3) & 255, ((x ^ y) * 5) & 255));
    image.setColorSpace(writing.colorSpace);
    QBuffer buffer;
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(writing.progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

TEST(ImageDecoder, GivesTheDecodersOwnPixelsWhateverItDecodedBefore) {
    const QByteArray cover = detailedJpeg({600, 850});
    const QByteArray grey = detailedJpeg({300, 200}, {.format = QImage::Format_Grayscale8});
    const QByteArray progressive = detailedJpeg({600, 850}, {.progressive = true});
    const QByteArray sideways = detailedJpeg({850, 600});
    const QByteArray profiled = detailedJpeg({333, 250}, {.colorSpace = QColorSpace::DisplayP3});
    // Stored on its side, or mirrored, and saying so: each way, in passes, grey, with the file's numbers in
    // either byte order, and in the file's second directory.
    const QByteArray sidewaysInPasses = detailedJpeg({850, 600}, {.progressive = true});
    const QByteArray sidewaysGrey = detailedJpeg({850, 600}, {.format = QImage::Format_Grayscale8});
    const QByteArray turned[] = {withExifOrientation(sideways, 2),
                                 withExifOrientation(sideways, 3),
                                 withExifOrientation(sideways, 4, false),
                                 withExifOrientation(sideways, 5),
                                 withExifOrientation(sideways, 6),
                                 withExifOrientation(sideways, 7, false),
                                 withExifOrientation(sideways, 8, false),
                                 withExifOrientation(sidewaysInPasses, 3),
                                 withExifOrientation(sidewaysInPasses, 6),
                                 withExifOrientation(sidewaysInPasses, 8, false),
                                 withExifOrientation(sidewaysGrey, 6),
                                 withExifOrientation(sidewaysGrey, 3),
                                 withExifOrientation(sideways, 6, false, true)};
    struct Case {
        const QByteArray& bytes;
        QSize box;
        bool cover = false;
    };
    // At the grid's size twice, at a size it decodes at without scaling, fitted and covering, enlarged,
    // a grey picture, which it decodes in another format, one written in passes, one on its side, and one
    // with a colour profile. Then the turned ones at the grid's size; one also at a size it decodes at
    // without scaling, at its own size, and covering.
    const Case cases[] = {{cover, {316, 448}},         {cover, {316, 448}},      {cover, {150, 425}},
                          {cover, {90, 90}},           {cover, {90, 90}, true},  {grey, {120, 120}},
                          {cover, {1200, 1700}},       {cover, {320, 453}},      {grey, {300, 200}},
                          {progressive, {316, 448}},   {sideways, {316, 448}},   {profiled, {200, 200}},
                          {profiled, {333, 250}},      {cover, {316, 448}},      {turned[0], {316, 448}},
                          {turned[1], {448, 316}},     {turned[2], {316, 448}},  {turned[3], {316, 448}},
                          {turned[4], {316, 448}},     {turned[4], {150, 425}},  {turned[4], {600, 850}},
                          {turned[4], {90, 90}, true}, {turned[5], {316, 448}},  {turned[6], {316, 448}},
                          {turned[7], {316, 448}},     {turned[8], {316, 448}},  {turned[9], {316, 448}},
                          {turned[10], {316, 448}},    {turned[11], {316, 448}}, {turned[12], {316, 448}}};
    std::vector<QImage> decoded, expected;
    for (const Case& test : cases) {
        const ImageTarget target{.box = test.box, .cover = test.cover};
        decoded.push_back(decodeImage(test.bytes, target).image);

        QBuffer buffer;
        buffer.setData(test.bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        // Qt's reader scales the picture as stored, before it turns it upright.
        const bool across = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize size = target.sizeFor(across ? reader.size().transposed() : reader.size());
        reader.setScaledSize(across ? size.transposed() : size);
        expected.push_back(reader.read().convertToFormat(QImage::Format_RGB32));
        ASSERT_EQ(expected.back().size(), size);
    }
    // Compared once all are decoded, so that none shares memory with a later one.
    for (size_t index = 0; index < decoded.size(); ++index) {
        EXPECT_EQ(decoded[index].format(), QImage::Format_RGB32) << index;
        EXPECT_TRUE(decoded[index] == expected[index]) << index << ' ' << cases[index].box.width();
        EXPECT_EQ(decoded[index].colorSpace(), expected[index].colorSpace()) << index;
    }
    EXPECT_TRUE(expected[12].colorSpace().isValid());
    // Upright, whichever way it was stored.
    for (const size_t upright : {18, 25, 27, 29})
        EXPECT_EQ(decoded[upright].size(), QSize(316, 448)) << upright;
}

TEST(SmoothScaling, GivesQtsOwnPixelsAndMetadata) {
    // Every pixel another colour, and translucent ones premultiplied: a weight or a step off would show.
    const auto picture = [](QSize size, QImage::Format format) {
        QImage image(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y,
                               qRgba((x * 37 + y) & 255, (y * 53) & 255, ((x ^ y) * 5) & 255,
                                     format == QImage::Format_RGB32 ? 255 : (x * 11 + y * 7) & 255));
        image.convertTo(format);
        image.setDotsPerMeterX(2835 + size.width());
        image.setText("Source", "cover");
        image.setColorSpace(QColorSpace::DisplayP3);
        return image;
    };
    struct Case {
        QSize from;
        QSize to;
        QImage::Format format = QImage::Format_RGB32;
    };
    // The grid's cover as decoded at five eighths, opaque and premultiplied; shrunk by a pixel, by a little
    // one way and a lot the other, by a lot both ways, to one pixel; then kept one way, enlarged one way
    // and of another format, which Qt's own scaling does.
    const Case cases[] = {{{375, 532}, {316, 448}},
                          {{375, 532}, {316, 448}, QImage::Format_ARGB32_Premultiplied},
                          {{400, 300}, {399, 299}},
                          {{400, 300}, {37, 290}, QImage::Format_ARGB32_Premultiplied},
                          {{1200, 1700}, {90, 127}},
                          {{333, 250}, {1, 1}},
                          {{300, 200}, {300, 150}},
                          {{300, 200}, {200, 260}},
                          {{300, 200}, {150, 100}, QImage::Format_RGB888}};
    for (const Case& test : cases) {
        const QImage source = picture(test.from, test.format);
        const QImage scaled = smoothlyScaled(source, test.to);
        const QImage qts = source.scaled(test.to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString name = QStringLiteral("%1x%2 to %3x%4")
                                 .arg(test.from.width())
                                 .arg(test.from.height())
                                 .arg(test.to.width())
                                 .arg(test.to.height());
        EXPECT_EQ(scaled.size(), test.to) << name.toStdString();
        EXPECT_TRUE(scaled == qts) << name.toStdString();
        EXPECT_EQ(scaled.format(), qts.format()) << name.toStdString();
        EXPECT_EQ(scaled.dotsPerMeterX(), qts.dotsPerMeterX()) << name.toStdString();
        EXPECT_EQ(scaled.text("Source"), "cover") << name.toStdString();
        EXPECT_EQ(scaled.colorSpace(), qts.colorSpace()) << name.toStdString();
    }
}

TEST(Toast, AnUpdateKeepsTheTimeAndAnotherToastStartsAfresh) {
    const FrozenClock frozen;
    AppNotification::showNotification("No window yet");
    AppNotification toast;

    AppNotification::showNotification("Scanning", ToastKind::info, {.notificationId = "scan"});
    Clock::advance(3s);
    AppNotification::showNotification("Done", ToastKind::success, {.notificationId = "scan"});
    Clock::advance(999ms);
    EXPECT_EQ(toast.text(), "Done");
    Clock::advance(1ms);
    EXPECT_FALSE(toast.isShown());

    AppNotification::showNotification("First");
    Clock::advance(3900ms);
    AppNotification::showNotification("Second");
    Clock::advance(3900ms);
    EXPECT_TRUE(toast.isShown());
}

TEST_F(WidgetsTest, AProgressBarGlidesToItsValueWithoutTheUiThreadAndThenRests) {
    QQmlComponent component(qmlEngine(gallery));
    component.setData(
        "import Lanternbay\nProgressBar { color: 'white'; fillColor: 'black'; width: 400; height: 12 }", {});
    std::unique_ptr<QQuickItem> bar(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(bar) << component.errorString().toStdString();
    bar->setParentItem(gallery);
    bar->setZ(100);
    const auto shade = [&](qreal x) {
        return journey.window().grabWindow().pixelColor(bar->mapToScene({x, 6}).toPoint()).lightness();
    };
    ASSERT_TRUE(journey.waitUntilStill());

    bar->setProperty("value", 0.5);
    const Journey::FramesDrawn glide = journey.framesWithin(400ms);
    // The change itself is the one scene that the UI thread hands over.
    EXPECT_GE(glide.swapped, 3);
    EXPECT_LE(glide.synchronized, 1);
    EXPECT_LT(shade(190), 20);
    EXPECT_GT(shade(210), 235);
    EXPECT_EQ(journey.framesWithin(300ms).swapped, 0);
}

TEST_F(WidgetsTest, AShadowFallsRoundItsBoxAndLeavesWhatIsUnderTheBox) {
    // A box that draws nothing, over a plain field, so that any pixel of the shadow under it would show.
    const std::unique_ptr<QQuickItem> field = laidOver(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            property alias shadow: shadow
            color: "white"
            height: 200
            width: 200
            Item {
                height: 100
                width: 100
                x: 50
                y: 50
                Shadow { id: shadow; blur: 6; color: "black" }
            }
        })");
    QObject* shadow = field->property("shadow").value<QObject*>();

    struct Case {
        QPointF offset;
        qreal radius;
        qreal spread;
        // Outside the box, or beyond its rounded corner, where the shadow must be seen.
        std::vector<QPoint> shaded;
    };
    const Case cases[]{
        {{0, 0}, 0, 0, {{48, 100}, {152, 100}, {100, 48}, {100, 152}}},
        {{0, 0}, 30, 4, {{47, 100}, {153, 100}, {100, 47}, {100, 153}, {55, 55}, {145, 145}}},
        {{8, 8}, 12, 0, {{152, 100}, {100, 152}, {152, 152}}},
        {{-8, 4}, 12, 2, {{47, 100}, {100, 153}}},
    };
    for (const Case& test : cases) {
        shadow->setProperty("offsetX", test.offset.x());
        shadow->setProperty("offsetY", test.offset.y());
        shadow->setProperty("radius", test.radius);
        shadow->setProperty("spread", test.spread);
        const QPointF origin = field->mapToScene({0, 0});
        QImage picture;
        journey.waitFor([&] {
            picture = journey.window().grabWindow();
            return std::ranges::all_of(test.shaded, [&](QPoint point) {
                return picture.pixelColor(point + origin.toPoint()) != Qt::white;
            });
        });
        // Within the rounded box, a few pixels from its edges.
        for (const QPoint inside :
             {QPoint(100, 100), QPoint(100, 55), QPoint(145, 100), QPoint(55, 100), QPoint(100, 145)})
            EXPECT_EQ(picture.pixelColor(inside + origin.toPoint()), QColor(Qt::white))
                << test.offset.x() << ',' << test.offset.y() << " radius " << test.radius;
    }
}

TEST_F(WidgetsTest, AShadowsSidesDrawnRowByRowAreTheShadersPixels) {
    // The same shadow twice over white, 200 pixels apart: its straight sides drawn row by row in flat
    // colours where it rests on the window's pixels, and drawn whole by the shader.
    const std::unique_ptr<QQuickItem> field = laidOver(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            property alias rows: rows
            property alias whole: whole
            color: "white"
            height: 200
            width: 400
            Item {
                id: rowsBox
                height: 120
                width: 90
                Shadow { id: rows; pixelSides: true }
            }
            Item {
                height: rowsBox.height
                width: rowsBox.width
                x: rowsBox.x + 200
                y: rowsBox.y
                Shadow { id: whole }
            }
        })");
    auto* rows = field->property("rows").value<QQuickItem*>();
    auto* whole = field->property("whole").value<QQuickItem*>();

    struct Case {
        QPointF at;
        qreal blur;
        QPointF offset;
        qreal radius;
        qreal spread = 0;
        QColor color = QColor(0, 0, 0, 64);
        qreal opacity = 1;
    };
    const Case cases[]{
        {{40, 30.375}, 2, {2, 2}, 12},          // a grid's card: its face a fraction of a pixel down
        {{40.6, 30.2}, 6, {-3, 4}, 8, 2},       // both ways within a pixel, a spread
        {{40, 30}, 8, {0, 2}, 4, 0, Qt::black}, // on whole pixels, opaque, a wide blur
        {{40, 30}, 3, {2, 2}, 12, 0, QColor(0, 0, 0, 64), 0.5}, // under an opacity: the shader's own
    };
    for (const Case& test : cases) {
        rows->parentItem()->setPosition(test.at);
        for (QQuickItem* shadow : {rows, whole}) {
            shadow->setProperty("blur", test.blur);
            shadow->setProperty("offsetX", test.offset.x());
            shadow->setProperty("offsetY", test.offset.y());
            shadow->setProperty("radius", test.radius);
            shadow->setProperty("spread", test.spread);
            shadow->setProperty("color", test.color);
            shadow->parentItem()->setOpacity(test.opacity);
        }
        EXPECT_LE(halvesDifference(*field), 2)
            << "at " << test.at.x() << ',' << test.at.y() << " blur " << test.blur;
    }
}

TEST_F(WidgetsTest, ARectanglesSidesDrawnRowByRowAreTheRectanglesPixels) {
    // The same rounded Rectangle twice over a grey field, 200 pixels apart: its straight sides and inside
    // drawn row by row where it rests on the window's pixels, and drawn whole by Qt Quick.
    const std::unique_ptr<QQuickItem> field = laidOver(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            property alias rows: rows
            property alias whole: whole
            color: "#6a7380"
            height: 200
            width: 400
            PixelRectangle { id: rows; pixelSides: true }
            Rectangle {
                id: whole
                height: rows.height
                width: rows.width
                x: rows.x + 200
                y: rows.y
            }
        })");
    auto* rows = field->property("rows").value<QQuickItem*>();
    auto* whole = field->property("whole").value<QQuickItem*>();
    const auto* sides = rows->findChild<RectangleSides*>();
    ASSERT_NE(sides, nullptr);

    struct Case {
        QRectF place;
        qreal radius;
        QColor color;
        QColor border;
        bool drawn = true;
    };
    const Case cases[]{
        // A grid's card at 1920x1080, dark; one at 640x480, light; a radius at a fraction of a pixel, both
        // colours translucent; off whole pixels, where the Rectangle is shown.
        {{20, 30, 121, 170}, 27, QColor(0x2b, 0x2d, 0x31), QColor(230, 225, 229, 20)},
        {{11, 7, 90, 60}, 12, QColor(0xfe, 0xf7, 0xff), QColor(29, 27, 32, 20)},
        {{15, 15, 60, 80}, 5.5, QColor(0, 120, 200, 200), QColor(255, 255, 0, 160)},
        {{20.5, 30.25, 121, 170}, 19.2, QColor(0x2b, 0x2d, 0x31), QColor(230, 225, 229, 20), false},
    };
    for (const Case& test : cases) {
        rows->setPosition(test.place.topLeft());
        rows->setSize(test.place.size());
        for (QQuickItem* box : {rows, whole}) {
            box->setProperty("radius", test.radius);
            box->setProperty("color", test.color);
        }
        rows->setProperty("borderColor", test.border);
        QQmlProperty(whole, "border.color").write(test.border);
        const int largest = halvesDifference(*field, [&] { return sides->isDrawn() == test.drawn; });
        EXPECT_EQ(sides->isDrawn(), test.drawn) << "at " << test.place.x();
        EXPECT_LE(largest, 2) << "at " << test.place.x() << ',' << test.place.y() << " radius "
                              << test.radius;
    }
}

/// A hidden layer of the field's `shape`, held at the field's `boxPlace` within a pixel, for copies to draw.
constexpr const char* kBoxLayer = R"(
            ShaderEffectSource {
                id: pixels
                hideSource: true
                smooth: false
                sourceItem: shape
                sourceRect: Qt.rect(-field.boxPlace.x, -field.boxPlace.y, Math.ceil(shape.width + field.boxPlace.x),
                                    Math.ceil(shape.height + field.boxPlace.y))
                visible: false
            }
)";

TEST_F(WidgetsTest, AShapeCopiedFromOneLayerAtItsFractionOfAPixelIsTheShapesPixels) {
    // A translucent rounded Rectangle drawn from a layer of another one, which holds it at the fraction of a
    // pixel at which the first lies, beside the same Rectangle drawn by Qt Quick 200 pixels to the right.
    const std::unique_ptr<QQuickItem> field = laidOver(QByteArray(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            id: field
            property alias box: box
            property alias copy: copy
            property point boxPlace
            color: "#6a7380"
            height: 200
            width: 400
            Rectangle {
                id: shape
                color: box.color
                height: box.height
                radius: box.radius
                width: box.width
            }
)") + kBoxLayer + R"(
            Item {
                id: holder
                anchors.fill: parent
                Rectangle {
                    id: box
                    visible: !copy.drawn
                }
                ShapeCopy {
                    id: copy
                    anchors.fill: box
                    place: field.boxPlace
                    source: pixels
                    wanted: true
                    onLiesChanged: if (lies.x >= 0) field.boxPlace = lies
                }
            }
            Rectangle {
                color: box.color
                height: box.height
                opacity: holder.opacity
                radius: box.radius
                width: box.width
                x: box.x + 200
                y: box.y
            }
        })");
    auto* box = field->property("box").value<QQuickItem*>();
    const auto* copy = field->property("copy").value<ShapeCopy*>();
    ASSERT_NE(copy, nullptr);

    struct Case {
        QRectF place;
        qreal radius;
        QColor color;
        qreal opacity = 1;
        bool drawn = true;
    };
    const Case cases[]{
        // A letter bar's box at 1920x1080, half a pixel down; at fractions both ways, light; on whole pixels,
        // nearly opaque, at a radius of a fraction; under an opacity, where the Rectangle is shown.
        {{11.25, 7.75, 45, 45}, 12, QColor(98, 0, 238, 31)},
        {{20, 30.5, 68, 68}, 18, QColor(124, 77, 255, 31)},
        {{40.5, 30, 68, 68}, 18, QColor(124, 77, 255, 31)},
        {{15, 15, 60, 40}, 5.5, QColor(0, 120, 200, 200)},
        {{20, 30.5, 68, 68}, 18, QColor(124, 77, 255, 31), 0.5, false},
    };
    for (const Case& test : cases) {
        box->setPosition(test.place.topLeft());
        box->setSize(test.place.size());
        box->setProperty("radius", test.radius);
        box->setProperty("color", test.color);
        box->parentItem()->setOpacity(test.opacity);
        const int largest = halvesDifference(*field, [&] { return copy->isDrawn() == test.drawn; });
        EXPECT_EQ(copy->isDrawn(), test.drawn) << "at " << test.place.x() << ',' << test.place.y();
        EXPECT_LE(largest, 2) << "at " << test.place.x() << ',' << test.place.y() << " radius "
                              << test.radius;
    }
}

TEST_F(WidgetsTest, ShapeCopiesThatShareOnePlaceFollowItAsTheyMoveTogetherOrApart) {
    // Two boxes that copy one layer, as a letter bar's do, and tell it where they lie: one that settles hands
    // the other a new place while that one has not yet looked at where it has moved to.
    const std::unique_ptr<QQuickItem> field = laidOver(QByteArray(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            id: field
            property point boxPlace
            property alias first: first
            property alias holder: holder
            property alias second: second
            color: "#30343c"
            height: 100
            width: 200
            Rectangle {
                id: shape
                color: Qt.rgba(0.4, 0.3, 0.9, 0.12)
                height: 40
                radius: 8
                width: 40
            }
)") + kBoxLayer + R"(
            Item {
                id: holder
                height: 100
                width: 200
                ShapeCopy {
                    id: first
                    height: 40
                    place: field.boxPlace
                    source: pixels
                    wanted: true
                    width: 40
                    x: 10
                    y: 10
                    onLiesChanged: if (lies.x >= 0) field.boxPlace = lies
                }
                ShapeCopy {
                    id: second
                    height: 40
                    place: field.boxPlace
                    source: pixels
                    wanted: true
                    width: 40
                    x: 60
                    y: 10
                    onLiesChanged: if (lies.x >= 0) field.boxPlace = lies
                }
            }
        })");
    auto* holder = field->property("holder").value<QQuickItem*>();
    auto* first = field->property("first").value<ShapeCopy*>();
    auto* second = field->property("second").value<ShapeCopy*>();
    ASSERT_NE(second, nullptr);

    struct Case {
        QPointF holderAt;
        qreal secondX;
        bool bothDrawn;
    };
    const Case cases[]{
        // Gliding together from one fraction of a pixel to the next; one moved apart, where it gives way;
        // together again; both moved at once to two fractions, as a resize leaves a row that is new beside
        // one that has not looked since; and together again.
        {{0.25, 0}, 60, true},       {{0.5, 0.5}, 60, true}, {{10.75, 0.5}, 60, true},
        {{10.75, 0.5}, 60.5, false}, {{3.25, 0}, 60, true},  {{0.5, 0.25}, 60.25, false},
        {{0.5, 0.25}, 60, true},
    };
    for (const Case& test : cases) {
        holder->setPosition(test.holderAt);
        second->setX(test.secondX);
        journey.waitFor([&] { return (first->isDrawn() && second->isDrawn()) == test.bothDrawn; });
        // A few frames more, for a loop between the two to show.
        int frames = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&journey.window(), &QQuickWindow::frameSwapped, [&] { ++frames; });
        journey.waitFor([&] {
            field->update();
            return frames >= 3;
        });
        QObject::disconnect(counting);
        EXPECT_EQ(first->isDrawn() && second->isDrawn(), test.bothDrawn) << "at " << test.holderAt.x();
        EXPECT_TRUE(first->isDrawn() || second->isDrawn()) << "at " << test.holderAt.x();
    }
}

TEST_F(WidgetsTest, WhatIsStackedHigherCoversWhatLiesUnderItAndAScaledClipStillCuts) {
    // The window draws without a depth buffer, so the stacking order alone must decide what is seen.
    const std::unique_ptr<QQuickItem> field = laidOver(R"(
        import QtQuick
        Rectangle {
            color: "white"
            height: 200
            width: 400
            Rectangle { color: "red"; height: 100; width: 100 }
            Rectangle { color: "lime"; height: 60; width: 60; x: 20; y: 20 }
            Rectangle { color: "yellow"; height: 60; width: 60; x: 120; y: 20; z: 1 }
            Rectangle { color: Qt.rgba(0, 0, 1, 0.5); height: 100; width: 100; x: 100 }
            Rectangle { color: "black"; height: 60; width: 60; x: 320; y: 20 }
            Rectangle { color: Qt.rgba(0, 0, 1, 0.5); height: 100; width: 100; x: 300 }
            Item {
                clip: true
                height: 50
                scale: 2
                transformOrigin: Item.TopLeft
                width: 50
                x: 200
                Rectangle { color: "black"; height: 100; width: 100 }
            }
        })");

    struct Case {
        QPoint point;
        QColor seen;
        const char* what;
    };
    const Case cases[]{
        {{10, 10}, Qt::red, "an opaque field"},
        {{50, 50}, Qt::green, "an opaque box over it"},
        {{150, 50}, Qt::yellow, "an opaque box raised over a translucent one"},
        {{110, 10}, QColor(127, 127, 255), "a translucent box over the white field"},
        {{350, 50}, QColor(0, 0, 127), "a translucent box over an opaque one"},
        {{250, 50}, Qt::black, "a clipped box, within its scaled clip"},
        {{250, 150}, Qt::white, "a clipped box, beyond its scaled clip"},
    };
    const QPoint origin = field->mapToScene({0, 0}).toPoint();
    const auto near = [](QColor one, QColor other) {
        return std::max({std::abs(one.red() - other.red()), std::abs(one.green() - other.green()),
                         std::abs(one.blue() - other.blue())}) <= 1;
    };
    // A grab draws the scene as it stands, the field included.
    const QImage picture = journey.window().grabWindow();
    for (const Case& test : cases)
        EXPECT_TRUE(near(picture.pixelColor(origin + test.point), test.seen))
            << test.what << ": " << picture.pixelColor(origin + test.point).name().toStdString();
}

TEST_F(WidgetsTest, FadedAndGradedFillsUnderExactTilesLookTheSameOnEveryTile) {
    // A faded fill, as a carousel's side page, and a graded one, as the main screen's glow, each over
    // whole tiles of the window, with a small turned square at the start of each row of tiles that sends
    // its tile off the software renderer's quick path. Each row of a fill must be one colour throughout.
    const std::unique_ptr<QQuickItem> field = laidOver(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            property bool exact: true
            color: "#1d1b22"
            height: 400
            width: 848
            Repeater {
                model: 2
                Item {
                    id: fill
                    required property int index
                    height: 400
                    opacity: index === 0 ? 0.2 : 1
                    width: 400
                    x: 448 * index
                    Rectangle {
                        anchors.fill: parent
                        color: "#3a3650"
                        gradient: fill.index === 0 ? null : graded
                        Gradient {
                            id: graded
                            GradientStop { color: "#1d1b22"; position: 0.05 }
                            GradientStop { color: "#30283c"; position: 1 }
                        }
                    }
                    Repeater {
                        model: 6
                        Rectangle {
                            required property int index
                            color: "white"
                            height: 6
                            rotation: 30
                            width: 6
                            x: 4
                            y: 4 + 64 * index
                        }
                    }
                    ExactTiles { anchors.fill: parent; visible: exact }
                }
            }
        })");
    // Nothing of the gallery's under them, whose shapes would send every tile off the quick path.
    for (QQuickItem* item : gallery->childItems())
        item->setVisible(item == field.get());
    // The fills' corners on the corners of tiles, the turned squares inside the first column of tiles.
    const QPoint placed = field->mapToScene({0, 0}).toPoint();
    field->setPosition(field->position() + QPointF(64 - placed.x() % 64, 64 - placed.y() % 64));
    const QPoint origin = field->mapToScene({0, 0}).toPoint();
    // Of a channel, along each row of a fill away from the squares, between the pixel in a square's tile
    // and those in the other whole tiles.
    const auto stepAcrossTiles = [&](const QImage& picture, int left) {
        int largest = 0;
        for (int y = origin.y() + 20; y < origin.y() + 384; y += (y - origin.y()) % 64 == 63 ? 21 : 1)
            for (int x = origin.x() + left + 64 + 32; x < origin.x() + left + 384; x += 64) {
                const QColor a = picture.pixelColor(origin.x() + left + 40, y);
                const QColor b = picture.pixelColor(x, y);
                largest = std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            }
        return largest;
    };
    for (const bool exact : {true, false}) {
        field->setProperty("exact", exact);
        QImage picture;
        (void)waitUntil(
            [&] {
                picture = journey.window().grabWindow();
                return (stepAcrossTiles(picture, 0) == 0 && stepAcrossTiles(picture, 448) == 0) == exact;
            },
            5s);
        for (const auto& [name, left] : {std::pair{"faded", 0}, {"graded", 448}}) {
            if (exact)
                EXPECT_EQ(stepAcrossTiles(picture, left), 0) << name;
            else // The fixture shows the fault: without the item, the quick path's tiles round otherwise.
                EXPECT_GT(stepAcrossTiles(picture, left), 0) << name << " without ExactTiles";
        }
    }
}

TEST_F(WidgetsTest, RingsDrawnOpaqueLookLikeTranslucentCirclesOverTheirGradient) {
    // The same field twice, side by side: translucent circles over a gradient, and a ring field over it.
    const std::unique_ptr<QQuickItem> fields = laidOver(R"(
        import QtQuick
        import Lanternbay
        Row {
            id: fields
            property color topColor
            property color bottomColor
            property color ringColor
            property point centre
            property var radii: []
            property real shadeHeight
            property var shade: ["transparent", "transparent", "transparent"]
            Gradient {
                id: ground
                GradientStop { position: 0; color: fields.topColor }
                GradientStop { position: 1; color: fields.bottomColor }
            }
            Repeater {
                model: 2
                // The ring field draws its own gradient: a crack in it would show this one's colour.
                Rectangle {
                    id: field
                    required property int index
                    clip: true
                    color: "magenta"
                    height: 240
                    width: 320
                    gradient: field.index === 0 ? ground : null
                    Repeater {
                        model: field.index === 0 ? fields.radii : []
                        Rectangle {
                            required property real modelData
                            color: fields.ringColor
                            height: 2 * modelData
                            radius: modelData
                            width: height
                            x: fields.centre.x - modelData
                            y: fields.centre.y - modelData
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        height: fields.shadeHeight
                        visible: field.index === 0
                        width: parent.width
                        gradient: Gradient {
                            GradientStop { position: 0; color: fields.shade[0] }
                            GradientStop { position: 0.5; color: fields.shade[1] }
                            GradientStop { position: 1; color: fields.shade[2] }
                        }
                    }
                    RingField {
                        anchors.fill: parent
                        bottomColor: fields.bottomColor
                        centre: fields.centre
                        radii: fields.radii
                        ringColor: fields.ringColor
                        shade: fields.shade
                        shadeHeight: fields.shadeHeight
                        topColor: fields.topColor
                        visible: field.index === 1
                    }
                }
            }
        })");

    struct Case {
        QColor top;
        QColor bottom;
        QColor ring;
        QPointF centre;
        QList<qreal> radii;
        qreal shadeHeight = 0;
        QList<QColor> shade{Qt::transparent, Qt::transparent, Qt::transparent};
    };
    // Faint rings over a dark and a light field, a centre off the pixel grid, circles cut by the field's
    // edges, a tiny one; a dark shade over the foot that the circles reach into, and one in colours over
    // most of the field. Their edges may differ by a few hundredths of the
    // ring's colour from the renderer's own, which the faint rings of a backdrop turn into rounding.
    const Case cases[]{
        {QColor(0xb0, 0x2b, 0x34),
         QColor(0x34, 0x0d, 0x0f),
         QColor::fromRgbF(1, 1, 1, 0.035),
         {160, 103},
         {38, 68, 97, 126}},
        {QColor(0x20, 0x60, 0xc0),
         QColor(0x02, 0x08, 0x10),
         QColor::fromRgbF(1, 0.8, 0.2, 0.06),
         {150.5, 90.25},
         {170, 45.5, 2}},
        {QColor(0xf0, 0xf0, 0xe0),
         QColor(0x10, 0x30, 0x10),
         QColor::fromRgbF(0, 0, 0.2, 0.05),
         {20, 230},
         {60, 120}},
        {QColor(0xd0, 0x40, 0x90),
         QColor(0x34, 0x10, 0x24),
         QColor::fromRgbF(1, 1, 1, 0.035),
         {160, 103},
         {38, 68, 97, 126},
         95,
         {Qt::transparent, QColor::fromRgbF(0, 0, 0, 0.55), QColor::fromRgbF(0, 0, 0, 0.75)}},
        {QColor(0xf0, 0xc0, 0x40),
         QColor(0x20, 0x60, 0xc0),
         QColor::fromRgbF(1, 1, 1, 0.06),
         {200.5, 120.5},
         {150, 40},
         200,
         {QColor::fromRgbF(0.2, 0, 0.4, 0.1), QColor::fromRgbF(1, 1, 1, 0.3),
          QColor::fromRgbF(0, 0, 0, 0.9)}},
    };
    for (const Case& test : cases) {
        fields->setProperty("topColor", test.top);
        fields->setProperty("bottomColor", test.bottom);
        fields->setProperty("ringColor", test.ring);
        fields->setProperty("centre", test.centre);
        fields->setProperty("radii", QVariant::fromValue(test.radii));
        fields->setProperty("shade", QVariant::fromValue(test.shade));
        fields->setProperty("shadeHeight", test.shadeHeight);
        const QPoint origin = fields->mapToScene({0, 0}).toPoint();
        const QPoint inside = origin + test.centre.toPoint();
        const QPoint beside(320, 0);
        const auto difference = [](QColor one, QColor other) {
            return std::max({std::abs(one.red() - other.red()), std::abs(one.green() - other.green()),
                             std::abs(one.blue() - other.blue())});
        };
        QImage picture;
        journey.waitFor([&] {
            picture = journey.window().grabWindow();
            const auto at = [&](QPoint point) { return picture.pixelColor(point); };
            // Both fields show this case, with its circles.
            return difference(at(origin), test.top) <= 1 && difference(at(origin + beside), test.top) <= 1 &&
                   difference(at(inside), test.top) > 3 && difference(at(inside + beside), test.top) > 3;
        });
        int largest = 0;
        QPoint where;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const int apart = difference(picture.pixelColor(origin + QPoint(x, y)),
                                             picture.pixelColor(origin + beside + QPoint(x, y)));
                if (apart > largest)
                    std::tie(largest, where) = std::pair(apart, QPoint(x, y));
            }
        // Rounding to eight bits after each blend, which the opaque insides skip, and the edges.
        EXPECT_LE(largest, 3) << largest << " at " << where.x() << ',' << where.y() << " with rings of "
                              << test.ring.name(QColor::HexArgb).toStdString();
    }
}

TEST_F(WidgetsTest, ARestingLayerShowsItsContentsPixelsWhereverItIsAndHowever) {
    // The same field twice over white, side by side in one frame that moves and fades: in a resting
    // layer, and drawn as it is.
    const std::unique_ptr<QQuickItem> frame = laidOver(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            id: frame
            property alias kept: kept
            property alias moving: moving
            property color topColor
            color: "white"
            height: 150
            width: 480
            component Field: Item {
                height: 120
                width: 200.5
                RingField {
                    anchors.fill: parent
                    bottomColor: "#340d0f"
                    centre: Qt.point(100.5, 60.25)
                    radii: [20, 45, 70]
                    ringColor: Qt.rgba(1, 1, 1, 0.05)
                    shade: ["transparent", Qt.rgba(0, 0, 0, 0.55), Qt.rgba(0, 0, 0, 0.75)]
                    shadeHeight: 40
                    topColor: frame.topColor
                }
                Text { color: Qt.rgba(1, 1, 1, 0.22); font.pixelSize: 30; text: "NES"; x: 70.5; y: 40 }
            }
            Item {
                id: moving
                height: 130
                width: 460
                RestingLayer { id: kept; height: 120; width: 200.5; Field {} }
                Field { x: 256 }
            }
        })");
    auto* kept = frame->property("kept").value<QQuickItem*>();
    auto* moving = frame->property("moving").value<QQuickItem*>();

    struct Case {
        QPointF at;
        qreal opacity;
        QColor top;
        bool resting;
    };
    const Case cases[]{
        {{0, 0}, 1, QColor(0xb0, 0x2b, 0x34), true},
        {{0.5, 0}, 1, QColor(0xb0, 0x2b, 0x34), false},  // moving by a fraction of a pixel
        {{3, 0.25}, 1, QColor(0xb0, 0x2b, 0x34), false}, // and down
        {{3, 5}, 1, QColor(0xb0, 0x2b, 0x34), true},     // at rest again, elsewhere
        {{3, 5}, 0.5, QColor(0xb0, 0x2b, 0x34), false},  // fading
        {{3, 5}, 1, QColor(0x20, 0x60, 0xc0), true},     // a new look while it rests
        {{6, 5}, 1, QColor(0x20, 0x60, 0xc0), true},     // moved by whole pixels, still at rest
    };
    for (const Case& test : cases) {
        moving->setPosition(test.at);
        moving->setOpacity(test.opacity);
        frame->setProperty("topColor", test.top);
        const QPoint origin = moving->mapToScene({0, 0}).toPoint();
        const QPoint beside(256, 0);
        // Where the top colour shows, whole, in both.
        const QPoint corner = origin + QPoint(2, 2);
        const int largest = differenceBeside({origin, QSize(202, 122)}, beside, corner, [&] {
            return kept->property("resting").toBool() == test.resting;
        });
        EXPECT_EQ(kept->property("resting").toBool(), test.resting)
            << "at " << test.at.x() << ',' << test.at.y() << " opacity " << test.opacity;
        // The renderer rounds its planes of colour a little differently at another place on the window.
        EXPECT_LE(largest, 1) << "at " << test.at.x() << ',' << test.at.y() << " opacity " << test.opacity;
    }
}

TEST_F(WidgetsTest, ARestingLayerInsideAnotherIsPutIntoItsTextureAsItIs) {
    // A field in a resting layer, off the corner of an outer one that holds it and a translucent box over
    // it, beside the same drawn as it is: while the outer one rests, the inner one's texels are put into
    // its texture, neither drawn nor turned over, and the box is still drawn over them.
    const std::unique_ptr<QQuickItem> frame = laidOver(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            id: frame
            property alias outer: outer
            property alias inner: inner
            property alias moving: moving
            property color topColor
            color: "white"
            height: 150
            width: 480
            component Field: Item {
                height: 100
                width: 180
                RingField {
                    anchors.fill: parent
                    bottomColor: "#340d0f"
                    centre: Qt.point(90, 40)
                    radii: [20, 45]
                    ringColor: Qt.rgba(1, 1, 1, 0.05)
                    shade: ["transparent", Qt.rgba(0, 0, 0, 0.55), Qt.rgba(0, 0, 0, 0.75)]
                    shadeHeight: 40
                    topColor: frame.topColor
                }
            }
            component Box: Rectangle { color: Qt.rgba(0.2, 0.9, 0.4, 0.5); height: 30; width: 60; x: 40; y: 70 }
            Item {
                id: moving
                height: 130
                width: 460
                RestingLayer {
                    id: outer
                    height: 120
                    width: 200
                    Rectangle { anchors.fill: parent; color: "#102030" }
                    RestingLayer { id: inner; height: 100; intoLayer: outer.resting ? outer : null; width: 180; x: 10; y: 6; Field {} }
                    Box {}
                }
                Item {
                    height: 120
                    width: 200
                    x: 256
                    Rectangle { anchors.fill: parent; color: "#102030" }
                    Field { x: 10; y: 6 }
                    Box {}
                }
            }
        })");
    auto* outer = frame->property("outer").value<QQuickItem*>();
    auto* inner = frame->property("inner").value<QQuickItem*>();
    auto* moving = frame->property("moving").value<QQuickItem*>();

    struct Case {
        QPointF at;
        QColor top;
        bool resting;
    };
    const Case cases[]{
        {{0, 0}, QColor(0xb0, 0x2b, 0x34), true},
        {{0.5, 0}, QColor(0xb0, 0x2b, 0x34), false}, // moving by a fraction of a pixel: both drawn
        {{3, 5}, QColor(0xb0, 0x2b, 0x34), true},    // at rest again, elsewhere
        {{3, 5}, QColor(0x20, 0x60, 0xc0), true},    // a new look while both rest
    };
    for (const Case& test : cases) {
        moving->setPosition(test.at);
        frame->setProperty("topColor", test.top);
        const QPoint origin = moving->mapToScene({0, 0}).toPoint();
        const QPoint beside(256, 0);
        // Where the field's top colour shows, whole, in both.
        const QPoint corner = origin + QPoint(12, 8);
        const int largest = differenceBeside({origin, QSize(202, 122)}, beside, corner, [&] {
            return outer->property("resting").toBool() == test.resting &&
                   inner->property("resting").toBool() == test.resting;
        });
        EXPECT_EQ(outer->property("resting").toBool(), test.resting)
            << "at " << test.at.x() << ',' << test.at.y();
        // The renderer rounds its planes of colour a little differently at another place on the window.
        EXPECT_LE(largest, 1) << "with the layers at " << test.at.x() << ',' << test.at.y();
    }
}

TEST_F(WidgetsTest, ARestingLayerLiftsWhatTurnsUnderADimLayerOverItsCopy) {
    const std::unique_ptr<QQuickItem> frame = dimmedSpinnerTwice(false);
    auto* kept = frame->property("kept").value<QQuickItem*>();
    auto* turning = kept->findChild<TurningItem*>();
    ASSERT_NE(turning, nullptr);
    auto* spinner = qobject_cast<QQuickItem*>(turning->parent());

    struct Case {
        const char* what;
        qreal cardX;
        bool turns;
        bool resting;
    };
    const Case cases[]{
        {"turning under the dim layer alone", 200, true, true},
        {"the card over the spinner", 100, true, false},
        {"nothing turning", 200, false, false},
        {"turning again", 200, true, true},
    };
    const QPoint beside(256, 0);
    for (const Case& test : cases) {
        frame->setProperty("cardX", test.cardX);
        frame->setProperty("turning", test.turns);
        const QPoint origin = kept->mapToScene({0, 0}).toPoint();
        const QRect square =
            spinner->mapRectToScene(spinner->boundingRect()).toAlignedRect().adjusted(-2, -2, 2, 2);
        // The lightest pixel of the spinner's square, whichever way the arc points.
        const auto lightest = [&](const QImage& picture, QPoint offset) {
            int light = 0;
            for (int y = square.top(); y <= square.bottom(); ++y)
                for (int x = square.left(); x <= square.right(); ++x)
                    light = std::max(light, picture.pixelColor(QPoint(x, y) + offset).lightness());
            return light;
        };
        int largest = 255;
        int lightApart = 255;
        (void)waitUntil(
            [&] {
                const QImage picture = journey.window().grabWindow();
                if (kept->property("resting").toBool() != test.resting)
                    return false;
                largest = 0;
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 200; ++x) {
                        const QPoint at = origin + QPoint(x, y);
                        if (square.contains(at))
                            continue;
                        const QColor copy = picture.pixelColor(at);
                        const QColor drawn = picture.pixelColor(at + beside);
                        largest = std::max({largest, std::abs(copy.red() - drawn.red()),
                                            std::abs(copy.green() - drawn.green()),
                                            std::abs(copy.blue() - drawn.blue())});
                    }
                lightApart = std::abs(lightest(picture, {}) - lightest(picture, beside));
                return largest <= 1 && lightApart <= 2;
            },
            5s);
        EXPECT_EQ(kept->property("resting").toBool(), test.resting) << test.what;
        // Lifted over the copy while it rests, and in its place otherwise.
        EXPECT_EQ(turning->parentItem() != spinner, test.resting) << test.what;
        EXPECT_EQ(turning->tint().alpha() > 0, test.resting) << test.what;
        EXPECT_LE(largest, 1) << test.what;
        // Its arc mixed with the dim layer's colour, as the dim layer blended over it.
        EXPECT_LE(lightApart, 2) << test.what;
    }
}

TEST_F(WidgetsTest, WhatALayerLiftsTurnsInAWindowOfItsOwnWhileTheWindowUnderItDrawsNothing) {
    const std::unique_ptr<QQuickItem> frame = dimmedSpinnerTwice(true);
    auto* kept = frame->property("kept").value<QQuickItem*>();
    auto* turning = kept->findChild<TurningItem*>();
    ASSERT_NE(turning, nullptr);
    frame->property("still").value<QQuickItem*>()->findChild<TurningItem*>()->setProperty("running", false);
    auto* spinner = qobject_cast<QQuickItem*>(turning->parent());
    QQuickWindow* apart = nullptr;
    int apartShownOrHidden = 0;

    struct Case {
        const char* what;
        qreal cardX;
        const char* mark;
        bool turnsApart;
        int shownOrHidden;
    };
    const Case cases[]{
        {"resting", 200, "#d8d4e0", true, 0},
        {"a change away from the spinner", 200, "#a04040", true, 0},
        {"the card over the spinner", 100, "#a04040", false, 1},
        {"resting again", 200, "#a04040", true, 2},
    };
    for (const Case& test : cases) {
        frame->setProperty("cardX", test.cardX);
        frame->setProperty("mark", QColor(test.mark));
        const auto inItsOwn = [&] { return turning->window() != &journey.window(); };
        (void)waitUntil([&] { return inItsOwn() == test.turnsApart; }, 5s);
        ASSERT_EQ(inItsOwn(), test.turnsApart) << test.what;
        if (apart == nullptr && test.turnsApart) {
            apart = turning->window();
            QObject::connect(apart, &QWindow::visibleChanged, frame.get(), [&] { ++apartShownOrHidden; });
        }
        // What the change itself draws, however late a busy machine draws it. Over the copy, what is lifted
        // goes on turning.
        if (test.turnsApart)
            (void)journey.waitUntilStill();
        else
            (void)journey.framesWithin(300ms);
        EXPECT_EQ(apartShownOrHidden, test.shownOrHidden) << test.what;
        if (!test.turnsApart)
            continue;
        EXPECT_EQ(journey.framesWithin(1s).swapped, 0) << test.what;

        // Its window over the spinner's box shows the box's pixels, the arc mixed with the dim layer's
        // colour, as the scene drawn as it is does.
        const QImage own = apart->grabWindow();
        const QImage drawn = journey.window().grabWindow();
        // A child of the window, placed in its pixels.
        const QRect box(apart->position(), apart->size());
        ASSERT_TRUE(spinner->mapRectToScene(spinner->boundingRect()).toAlignedRect().adjusted(-2, -2, 2, 2) ==
                    box)
            << test.what;
        const auto lightAndDark = [](const QImage& picture, const QRect& area) {
            std::pair<int, int> range{0, 255};
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int light = picture.pixelColor(x, y).lightness();
                    range = {std::max(range.first, light), std::min(range.second, light)};
                }
            return range;
        };
        const auto [ownLight, ownDark] = lightAndDark(own, own.rect());
        const auto [drawnLight, drawnDark] = lightAndDark(drawn, box.translated(256, 0));
        EXPECT_LE(std::abs(ownLight - drawnLight), 2) << test.what;
        EXPECT_LE(std::abs(ownDark - drawnDark), 1) << test.what;
    }
}

TEST_F(WidgetsTest, OpaqueFieldsKeepTheirColoursAndStillBlendWhileTheyFade) {
    // A ring field and an opaque picture over white, inside a fade. Both are drawn as opaque: at full
    // opacity they show their own colours, and under a fade they must still let the white through.
    const std::unique_ptr<QQuickItem> field = laidOver(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            property alias fade: fade
            property alias picture: picture
            property alias rings: rings
            color: "white"
            height: 100
            width: 200
            Item {
                id: fade
                anchors.fill: parent
                RingField {
                    id: rings
                    bottomColor: "#2040c0"
                    height: 100
                    topColor: "#2040c0"
                    width: 100
                }
                Picture {
                    id: picture
                    fadeDuration: 0
                    height: 100
                    width: 100
                    x: 100
                }
            }
        })");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(0xe0, 0x30, 0x10));
    QBuffer buffer;
    red.save(&buffer, "png");
    auto* picture = field->property("picture").value<Picture*>();
    picture->setProperty("bytes", buffer.data());
    journey.waitFor([&] { return picture->ready(); });

    struct Case {
        qreal opacity;
        QColor rings;
        QColor picture;
    };
    const Case cases[]{
        {1, QColor(0x20, 0x40, 0xc0), QColor(0xe0, 0x30, 0x10)},
        {0.5, QColor(0x90, 0xa0, 0xe0), QColor(0xf0, 0x98, 0x88)},
    };
    const auto near = [](QColor seen, QColor wanted) {
        return std::max({std::abs(seen.red() - wanted.red()), std::abs(seen.green() - wanted.green()),
                         std::abs(seen.blue() - wanted.blue())}) <= 2;
    };
    for (const Case& test : cases) {
        field->property("fade").value<QQuickItem*>()->setOpacity(test.opacity);
        const QPoint rings = centreOf(field->property("rings").value<QQuickItem*>()).toPoint();
        const QPoint shown = centreOf(picture).toPoint();
        QImage seen;
        (void)waitUntil(
            [&] {
                seen = journey.window().grabWindow();
                return near(seen.pixelColor(rings), test.rings) && near(seen.pixelColor(shown), test.picture);
            },
            5s);
        EXPECT_TRUE(near(seen.pixelColor(rings), test.rings))
            << "rings at " << test.opacity << ": " << seen.pixelColor(rings).name().toStdString();
        EXPECT_TRUE(near(seen.pixelColor(shown), test.picture))
            << "picture at " << test.opacity << ": " << seen.pixelColor(shown).name().toStdString();
    }
}

TEST_F(WidgetsTest, AFadingPictureGivesThePixelsOfQtQuicksOwnTranslucentTexture) {
    // The same picture as a Picture and as Qt Quick's own Image, texel for pixel, inside two fades at
    // once, each at an opacity of its own.
    const std::unique_ptr<QQuickItem> field = laidOver(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            property alias upper: upper
            property alias lower: lower
            color: "white"
            height: 200
            width: 400
            component Fade: Item {
                property alias picture: picture
                property alias reference: reference
                height: 100
                width: 400
                Picture { id: picture; fadeDuration: 0; height: 60; width: 80; x: 10; y: 20 }
                Image { id: reference; height: 60; width: 80; x: 210; y: 20 }
            }
            Fade { id: upper }
            Fade { id: lower; y: 100 }
        })");
    // Every pixel its own colour, so that a texture read from a wrong place shows.
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 3, y * 4, (x * 7 + y * 5) % 256));
    const QString file = sandbox.path("pattern.png");
    ASSERT_TRUE(image.save(file));
    QQuickItem* fades[]{field->property("upper").value<QQuickItem*>(),
                        field->property("lower").value<QQuickItem*>()};
    for (QQuickItem* fade : fades) {
        auto* picture = fade->property("picture").value<Picture*>();
        picture->setProperty("source", file);
        fade->property("reference").value<QQuickItem*>()->setProperty("source", QUrl::fromLocalFile(file));
        journey.waitFor([&] { return picture->ready(); });
    }

    for (const auto& [upper, lower] : {std::pair(0.2, 0.85), std::pair(0.5, 0.3), std::pair(0.85, 0.6)}) {
        fades[0]->setOpacity(upper);
        fades[1]->setOpacity(lower);
        int largest = 255;
        QPoint where;
        (void)waitUntil(
            [&] {
                const QImage seen = journey.window().grabWindow();
                largest = 0;
                for (QQuickItem* fade : fades) {
                    const QPoint origin =
                        fade->property("picture").value<Picture*>()->mapToScene({0, 0}).toPoint();
                    for (int y = 0; y < 60; ++y)
                        for (int x = 0; x < 80; ++x) {
                            const QColor ours = seen.pixelColor(origin + QPoint(x, y));
                            const QColor theirs = seen.pixelColor(origin + QPoint(x + 200, y));
                            const int apart = std::max({std::abs(ours.red() - theirs.red()),
                                                        std::abs(ours.green() - theirs.green()),
                                                        std::abs(ours.blue() - theirs.blue())});
                            if (apart > largest)
                                std::tie(largest, where) = std::pair(apart, origin + QPoint(x, y));
                        }
                }
                return largest <= 1;
            },
            5s);
        // Within rounding: the picture's inside and the Image are drawn apart, each with its own geometry.
        EXPECT_LE(largest, 1) << largest << " at " << where.x() << ',' << where.y() << " under " << upper
                              << " and " << lower;
    }
}

TEST_F(WidgetsTest, ASpinnerKeptFromAnEarlierRunDrawsItsMultisampledLayersPixels) {
    // Each look on a page of its own colour, in the sizes that the panels use.
    struct Look {
        const char* page;
        const char* arc;
        int size;
    };
    constexpr std::array kAngles{0, 17, 45, 90, 133, 200, 271, 333};
    for (const auto& [page, arc, size] :
         {Look{"#121212", "#8ab4f8", 32}, Look{"#fafafa", "#1a73e8", 48}, Look{"#202124", "#ffffff", 77}}) {
        const QByteArray qml = QString(R"(
            import QtQuick
            import Lanternbay
            Rectangle {
                property alias turn: turn
                color: "%1"
                height: 200
                width: 200
                Item {
                    id: turn
                    anchors.fill: parent
                    Spinner { anchors.centerIn: parent; color: "%2"; size: %3 }
                }
            })")
                                   .arg(page, arc)
                                   .arg(size)
                                   .toUtf8();
        struct Run {
            std::unique_ptr<QQuickItem> field;
            KeptLayer* kept = nullptr;
        };
        // As a run of the program would find it: with no pictures read yet.
        const auto newRun = [&] {
            KeptLayer::forgetKnown();
            Run run{.field = laidOver(qml)};
            run.field->findChild<TurningItem*>()->setProperty("running", false);
            run.kept = run.field->findChild<KeptLayer*>();
            journey.waitFor([&] { return !run.kept->pictureKey().isEmpty(); });
            return run;
        };
        const auto framesOf = [&](const Run& run) {
            std::vector<QImage> frames;
            const QRect area = run.field->mapRectToScene(QRectF(0, 0, 200, 200)).toRect();
            for (const int angle : kAngles) {
                run.field->property("turn").value<QQuickItem*>()->setRotation(angle);
                frames.push_back(journey.window().grabWindow().copy(area));
            }
            return frames;
        };
        const auto differingPixels = [](const std::vector<QImage>& ours, const std::vector<QImage>& theirs) {
            int differing = 0;
            for (size_t frame = 0; frame < ours.size(); ++frame)
                for (int y = 0; y < ours[frame].height(); ++y)
                    for (int x = 0; x < ours[frame].width(); ++x)
                        differing += ours[frame].pixel(x, y) != theirs[frame].pixel(x, y) ? 1 : 0;
            return differing;
        };

        QString file;
        std::vector<QImage> layered;
        {
            const Run first = newRun();
            EXPECT_FALSE(first.kept->isShown());
            file = first.kept->picturePath();
            journey.waitFor([&] { return readLayerPicture(file, first.kept->pictureKey()).has_value(); });
            layered = framesOf(first);
        }
        {
            const Run later = newRun();
            EXPECT_TRUE(later.kept->isShown()) << size;
            EXPECT_EQ(differingPixels(framesOf(later), layered), 0) << size;
        }

        // What does not fit is drawn by the layer again, which then keeps a picture that fits.
        const QByteArray whole = readFile(file);
        const auto byAnotherDriver = [&](const QString& key) {
            LayerPicture picture = *readLayerPicture(file, key);
            picture.driver = "another driver";
            writeLayerPicture(file, key, picture);
        };
        for (const auto& damage : std::initializer_list<std::function<void(const QString&)>>{
                 [&](const QString&) { QFile::remove(file); },
                 [&](const QString&) { writeFileAtomically(file, whole.left(whole.size() - 3)); },
                 byAnotherDriver,
             }) {
            damage(newRun().kept->pictureKey());
            const Run again = newRun();
            journey.waitFor([&] { return !again.kept->isShown(); });
            journey.waitFor([&] {
                const std::optional<LayerPicture> kept = readLayerPicture(file, again.kept->pictureKey());
                return kept && kept->driver != "another driver";
            });
            EXPECT_EQ(differingPixels(framesOf(again), layered), 0) << size;
        }
    }
}

struct WidgetsTest::SpinnerRun {
    std::unique_ptr<QQuickItem> field;
    KeptLayer* kept = nullptr;
};

/// A still spinner on a dark field, as a new run of the program would show it: with no pictures read yet.
/// Its picture, if one is kept, has been read when this returns, and nothing has been drawn since.
WidgetsTest::SpinnerRun WidgetsTest::newSpinnerRun() {
    KeptLayer::forgetKnown();
    SpinnerRun run{.field = laidOver(R"(
        import QtQuick
        import Lanternbay
        Rectangle {
            color: "#121212"
            height: 200
            width: 200
            Spinner { anchors.centerIn: parent }
        })")};
    run.field->findChild<TurningItem*>()->setProperty("running", false);
    run.kept = run.field->findChild<KeptLayer*>();
    EXPECT_FALSE(run.kept->pictureKey().isEmpty());
    return run;
}

QImage WidgetsTest::spinnerFrame(const SpinnerRun& run) {
    return journey.window().grabWindow().copy(run.field->mapRectToScene(QRectF(0, 0, 200, 200)).toRect());
}

TEST_F(WidgetsTest, ASpinnerWhoseLookChangesAfterTheFramesPolishKeepsThePictureOfItsNewLook) {
    // As a copy of the window tints what it lifts, once each frame's animations have run.
    const SpinnerRun run = newSpinnerRun();
    auto* spinner = qobject_cast<QQuickItem*>(run.kept->parentItem()->parentItem());
    ASSERT_NE(spinner, nullptr);
    const QString first = run.kept->pictureKey();
    journey.waitFor([&] { return readLayerPicture(run.kept->picturePath(), first).has_value(); });
    const QColor green("#20a040");
    const QMetaObject::Connection tinting =
        QObject::connect(&journey.window(), &QQuickWindow::afterAnimating, spinner,
                         [&] { spinner->setProperty("color", green); });
    journey.window().update();
    journey.waitFor([&] { return run.kept->pictureKey() != first; });
    QObject::disconnect(tinting);
    const QString key = run.kept->pictureKey();
    journey.waitFor([&] { return readLayerPicture(run.kept->picturePath(), key).has_value(); });

    // The arc's most opaque texel, unpremultiplied, is the new colour.
    const QImage texels =
        readLayerPicture(run.kept->picturePath(), key)->texels.convertToFormat(QImage::Format_ARGB32);
    QColor arc = Qt::transparent;
    for (int y = 0; y < texels.height(); ++y)
        for (int x = 0; x < texels.width(); ++x)
            if (const QColor texel = texels.pixelColor(x, y); texel.alpha() > arc.alpha())
                arc = texel;
    EXPECT_EQ(arc.alpha(), 255);
    EXPECT_LE(std::max({std::abs(arc.red() - green.red()), std::abs(arc.green() - green.green()),
                        std::abs(arc.blue() - green.blue())}),
              1)
        << arc.name().toStdString();
}

TEST_F(WidgetsTest, ASpinnerWhoseCacheCannotBeWrittenDrawsItsLayerEveryRunWithoutAWarning) {
    QString folder;
    {
        const SpinnerRun first = newSpinnerRun();
        folder = QFileInfo(first.kept->picturePath()).path();
        journey.waitFor([&] { return QFile::exists(first.kept->picturePath()); });
    }
    // A file where the folder would be: nothing can be kept there, whoever runs the program.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    writeFileAtomically(folder, "not a folder");

    for (int run = 0; run < 2; ++run) {
        const SpinnerRun later = newSpinnerRun();
        EXPECT_FALSE(later.kept->isShown());
        (void)journey.window().grabWindow();
        QThreadPool::globalInstance()->waitForDone();
    }
    EXPECT_FALSE(sandbox.log().contains("[W]")) << sandbox.log().toStdString();
}

TEST_F(WidgetsTest, ASpinnerKeptByAnotherDriverIsInItsFirstFrameAndThenDrawnAndKeptAnew) {
    QString file;
    QImage layered;
    {
        const SpinnerRun first = newSpinnerRun();
        file = first.kept->picturePath();
        layered = spinnerFrame(first);
        journey.waitFor([&] { return readLayerPicture(file, first.kept->pictureKey()).has_value(); });
        LayerPicture picture = *readLayerPicture(file, first.kept->pictureKey());
        picture.driver = "another driver";
        writeLayerPicture(file, first.kept->pictureKey(), picture);
    }

    // After an upgrade of the driver: the screen must not lose the spinner while the layer takes over.
    const SpinnerRun upgraded = newSpinnerRun();
    EXPECT_EQ(spinnerFrame(upgraded), layered);
    journey.waitFor([&] { return !upgraded.kept->isShown(); });
    EXPECT_EQ(spinnerFrame(upgraded), layered);
    journey.waitFor([&] {
        const std::optional<LayerPicture> kept = readLayerPicture(file, upgraded.kept->pictureKey());
        return kept && kept->driver != "another driver";
    });
}

TEST_F(WidgetsTest, AMenuChangesChipsLiveAndClosesOnAnOption) {
    auto* menu = Navigator::instance().push(
        new DropdownMenu(
            "menu",
            {{.value = "list", .label = "List", .icon = "view_list", .group = "VIEW"},
             {.value = "grid", .label = "Grid", .icon = "grid_view", .group = "VIEW", .current = true},
             {.value = "size",
              .icon = "crop_free",
              .group = "SIZE",
              .choices = {"S", "M", "L"},
              .fallbackChoice = 1}}),
        Navigator::Presentation::Overlay);
    QStringList heard;
    QObject::connect(menu, &DropdownMenu::choiceChanged,
                     [&](const QString& value, int choice) { heard << value + QString::number(choice); });
    QObject::connect(menu, &DropdownMenu::selected, [&](const QString& value) { heard << value; });

    journey.press(Qt::Key_Up);
    journey.press(Qt::Key_Right, 2);
    AppNotification::showNotification(
        "Harbour Lights", ToastKind::info,
        {.title = "Now playing", .imageBytes = encoded(Qt::darkCyan), .duration = 1h});
    journey.review("widgets_menu");
    journey.click("M");
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    EXPECT_THAT(heard, testing::ElementsAre("size2", "size0", "size1", "list"));
    EXPECT_FALSE(journey.screen<DropdownMenu>());
}

TEST_F(WidgetsTest, ThePickerWalksByPadAndTakesTypedPaths) {
    sandbox.write("home/roms/disc 10/a.bin");
    sandbox.write("home/roms/disc 2/a.bin");
    sandbox.write("home/roms/notes.txt");
    const QString cover = sandbox.write("home/roms/cover.PNG", encoded(Qt::red));

    auto folder =
        FilePicker::pick({.title = "Select ROM Folder", .startPath = sandbox.path("home/roms/gone/away")});
    journey.waitForText("disc 10");
    EXPECT_FALSE(journey.showsText("cover.PNG"));
    journey.press(PadButton::a);
    journey.waitFor([&] { return journey.screen<FilePicker>()->folder().endsWith("disc 2"); });
    journey.press(PadButton::y);
    EXPECT_EQ(await(std::move(folder)), sandbox.path("home/roms/disc 2"));

    auto image =
        FilePicker::pick({.kind = PickKind::image, .title = "Select Logo Image", .startPath = cover});
    journey.waitForText("cover.PNG");
    journey.press(Qt::Key_Down, 2);
    journey.press(Qt::Key_Slash);
    journey.type(sandbox.path("home/roms/notes.txt").mid(1));
    journey.press(Qt::Key_Return);
    journey.waitForText("This path cannot be used");
    journey.review("widgets_picker");
    journey.press(Qt::Key_Return);
    EXPECT_EQ(await(std::move(image)), cover);

    auto cancelled = FilePicker::pick({.kind = PickKind::executable, .title = "Select Executable"});
    journey.waitForScreen<FilePicker>().choose("~/roms/notes.txt");
    journey.press(PadButton::b);
    EXPECT_EQ(await(std::move(cancelled)), std::nullopt);
}

TEST(Appearance, TheChosenPaletteOutlastsARestartAndUnknownNamesAreIgnored) {
    const Sandbox sandbox;
    Journey journey;
    journey.start();
    PaletteProvider::instance().setPalette("nord");
    PaletteProvider::instance().setPalette("Dracula");

    journey.restart();
    EXPECT_EQ(Theme::instance().page(), QColor("#2E3440"));

    SqliteService::updatePaletteName("of_another_release");
    journey.restart();
    EXPECT_EQ(PaletteProvider::instance().paletteName(), "system");
}

TEST(Appearance, ColumnCountsFollowTheWindowWidth) {
    const Sandbox sandbox;
    Theme theme(1);
    for (const auto& [width, themes, apps] :
         {std::tuple{559.9, 4, 5}, {560, 4, 6}, {690, 4, 8}, {840, 5, 10}, {1279.9, 5, 10}, {1280, 6, 10}}) {
        theme.setWindowSize({width, 480});
        EXPECT_EQ(Responsive::getThemesCrossAxisCount(), themes) << width;
        EXPECT_EQ(Responsive::getAndroidAppsCrossAxisCount(), apps) << width;
    }
}

} // namespace
} // namespace lb::test
