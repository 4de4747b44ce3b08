// The open panel's drop page as drawn, over the table of built-in tools and a layout kept in
// memory: the offer's tiles in their arrangements, targeting and drops by synthetic drag events,
// the running line and the result's choices.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>
#include <QUrl>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/base/file_url.h"
#include "app/design/fonts.h"
#include "app/design/notch_palette.h"
#include "app/design/typography.h"
#include "app/design/qt_colors.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/view_interactions.h"
#include "app/platform/destinations/file_reveal.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/tool_registry.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"
#include "tests/support/open_panel_wiring.h"
#include "tests/support/view_harness.h"

namespace nimbril {
namespace drop_page_view_test {

const QString kHost = QStringLiteral(R"(
Item {
    id: host
    required property QtObject presenter
    required property QtObject model
    required property QtObject interactions
    width: 560
    height: 560
    ViewEnvironment.isStaticRender: false
    ViewEnvironment.reduceMotion: true
    ViewEnvironment.interactions: host.interactions
    ViewEnvironment.notchModel: host.model
    NotchExpandedContent {
        objectName: "content"
        anchors.fill: parent
        presenter: host.presenter
        model: host.model
        notchWidth: 185
    }
})");

NotchGeometry screen() {
    NotchGeometry geometry;
    geometry.screenFrame = {0, 0, 1512, 982};
    geometry.notchSize = {185, 24};
    return geometry;
}

// The built-in tools but the hash tool, which takes any file: without it, files no tool reads
// show the holders and the nothing view.
std::vector<ToolDescriptor> toolsButHash() {
    std::vector<ToolDescriptor> kept = BuiltinTools::descriptors();
    std::erase_if(kept, [](const ToolDescriptor& tool) { return tool.id == "tool.hash"; });
    return kept;
}

std::string file(const char* name) { return fileAddressOf(std::filesystem::path("/tmp/drops") / name); }

class DropPageViewTest : public testing::StoreTest {
protected:
    void SetUp() override {
        store.setPeekEnabled(false);
        model.setContent(&data);
        presenter.dropPage()->setReveal(&reveal);
    }

    testing::ViewHarness& view() { return *harness; }
    // Each load goes into a fresh window, so that no earlier page shows beneath.
    bool load(const QString& host = kHost) {
        harness = std::make_unique<testing::ViewHarness>();
        const bool loaded = view().load(host, {{"model", QVariant::fromValue<QObject*>(&model)},
                                                {"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                                {"interactions", QVariant::fromValue<QObject*>(&interactions)}});
        view().grab();
        return loaded;
    }
    void placeShelf() {
        NotchLayout layout;
        layout.panel.push_back({"builtin.shelf"});
        layouts.setLayout(layout);
    }
    QQuickItem* tile(const QString& id) {
        for (const QString& name :
             {QStringLiteral("dropTile"), QStringLiteral("dropOpenTarget"), QStringLiteral("dropShelfTarget")})
            for (QQuickItem* item : view().items(name))
                if (item->property("target").value<DropTargetValue>().id == id) return item;
        return nullptr;
    }
    static QRectF box(QQuickItem* item) {
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
    QStringList texts(const QString& name) {
        QStringList found;
        for (QQuickItem* item : view().items(name))
            if (item->isVisible()) found << item->property("text").toString();
        return found;
    }

    // A drag of `urls` entering the window at `point`, then dropped there unless `drop` is false.
    void drag(QPointF point, const QList<QUrl>& urls, bool drop) {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view().window(), &enter);
        QDragMoveEvent move(point.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view().window(), &move);
        if (!drop) return;
        QDropEvent dropped(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view().window(), &dropped);
    }

    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools{toolsButHash()};
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    NotchViewModel model{screen(), scheduler};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, &model, menu};
    OpenPanelPresenter presenter{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    RecordingFileReveal reveal;
    std::unique_ptr<testing::ViewHarness> harness = std::make_unique<testing::ViewHarness>();
};

TEST_F(DropPageViewTest, APNGIsOfferedTheImageActionsInRowsOfThreeWithOpenInBelow) {
    model.drop().offer({file("a.png")});
    ASSERT_TRUE(load()) << view().errors().toStdString();
    EXPECT_EQ(presenter.page(), OpenPanelPresenter::Drop);
    EXPECT_EQ(texts("dropHeaderTitle"), QStringList{"1 image"});

    // The image tool's five actions, and the PDF and QR tools' for images: rows of 3, 3 and 1.
    const QList<QQuickItem*> tiles = view().items(QStringLiteral("dropTile"));
    ASSERT_EQ(tiles.size(), 7);
    EXPECT_EQ(presenter.dropPage()->columns(), 3);
    EXPECT_EQ(view().items(QStringLiteral("dropFiller")).size(), 2) << "the last row keeps the width of three";
    const QRectF first = box(tiles[0]);
    EXPECT_DOUBLE_EQ(first.height(), 74);
    EXPECT_DOUBLE_EQ(box(tiles[6]).width(), first.width()) << "the short row keeps the grid's widths";
    EXPECT_DOUBLE_EQ(box(tiles[2]).top(), first.top());
    EXPECT_GT(box(tiles[3]).top(), first.bottom());
    EXPECT_GT(box(tiles[6]).top(), box(tiles[3]).bottom());
    EXPECT_DOUBLE_EQ(box(tiles[6]).left(), first.left());

    const QList<QQuickItem*> opens = view().items(QStringLiteral("dropOpenTarget"));
    ASSERT_FALSE(opens.isEmpty());
    EXPECT_DOUBLE_EQ(box(opens[0]).height(), 34);
    EXPECT_GT(box(opens[0]).top(), box(tiles[6]).bottom());
    EXPECT_FALSE(tile(QStringLiteral("shelf"))) << "the shelf is not placed";
    // One row: the caption, then a capsule per tool naming the tool alone, side by side within the
    // page's width.
    EXPECT_EQ(texts("dropOpenCaption"), QStringList{"Open in"});
    EXPECT_TRUE(texts("dropCompactTitle").contains("QR Code"));
    EXPECT_FALSE(texts("dropCompactTitle").join('|').contains("Open in"))
        << texts("dropCompactTitle").join('|').toStdString();
    const QList<QQuickItem*> captions = view().items(QStringLiteral("dropOpenCaption"));
    ASSERT_EQ(captions.size(), 1);
    EXPECT_LE(box(captions[0]).right(), box(opens[0]).left());
    for (QQuickItem* open : opens) {
        EXPECT_DOUBLE_EQ(box(open).top(), box(opens[0]).top()) << "no capsule wraps to a second line";
        EXPECT_LE(box(open).right(), first.left() + 3 * first.width() + 2 * 8 + 0.5);
    }
}

// The heading stands in the header strip, where Back or the search pill would: the symbol at 12
// points in the secondary colour, the count in the title font and the primary colour, centred on
// the strip; the page below starts with its targets.
TEST_F(DropPageViewTest, TheDropsHeadingStandsInTheHeaderInTheTitleFontAndPrimaryColour) {
    model.drop().offer({file("a.png"), file("b.png"), file("c.png")});
    ASSERT_TRUE(load()) << view().errors().toStdString();
    QQuickItem* header = view().item(QStringLiteral("panelHeader"));
    QQuickItem* page = view().item(QStringLiteral("dropPage"));
    QQuickItem* heading = view().item(QStringLiteral("dropHeader"));
    ASSERT_TRUE(header && page && heading);
    ASSERT_TRUE(heading->isVisible());
    EXPECT_TRUE(header->isAncestorOf(heading)) << "in the header strip";
    EXPECT_FALSE(page->isAncestorOf(heading)) << "not in the page";
    const QRectF strip = box(header), drawn = box(heading);
    EXPECT_DOUBLE_EQ(drawn.left(), strip.left()) << "at the leading edge";
    EXPECT_NEAR(drawn.center().y(), strip.center().y(), 0.5) << "centred on the strip";
    EXPECT_FALSE(view().item(QStringLiteral("backButton"))->isVisible());
    EXPECT_FALSE(view().item(QStringLiteral("searchPill"))->isVisible());

    QQuickItem* title = view().item(QStringLiteral("dropHeaderTitle"));
    QQuickItem* symbol = view().item(QStringLiteral("dropHeaderSymbol"));
    ASSERT_TRUE(title && symbol);
    EXPECT_EQ(title->property("text").toString(), "3 images");
    EXPECT_EQ(title->property("font").value<QFont>(), Fonts::font(Typography::title));
    EXPECT_EQ(title->property("color").value<QColor>().rgba(), toQColor(NotchPalette::primary).rgba());
    EXPECT_EQ(symbol->property("size").toDouble(), 12);
    EXPECT_EQ(symbol->property("color").value<QColor>().rgba(), toQColor(NotchPalette::secondary).rgba());
    EXPECT_EQ(symbol->property("symbol").toString(), presenter.dropPage()->headerIcon());
    // The first tile is the page's first line.
    const QList<QQuickItem*> tiles = view().items(QStringLiteral("dropTile"));
    ASSERT_FALSE(tiles.isEmpty());
    EXPECT_DOUBLE_EQ(box(tiles[0]).top(), box(page).top());
}

const QString kOpenTargets = QStringLiteral(R"(
Item {
    id: host
    width: 400
    height: 120
    QtObject { id: drops; property string targetedID: "" }
    Column {
        spacing: 4
        DropCompactTarget {
            objectName: "short"
            width: 120
            presenter: drops
            target: ({ kind: DropPagePresenter.OpenTarget, id: "open:a", title: "JSON", icon: "curlybraces", caption: "" })
        }
        DropCompactTarget {
            objectName: "near"
            width: 120
            presenter: drops
            target: ({ kind: DropPagePresenter.OpenTarget, id: "open:b", title: "Image Converter", icon: "photo", caption: "" })
        }
        DropCompactTarget {
            objectName: "long"
            width: 120
            presenter: drops
            target: ({ kind: DropPagePresenter.OpenTarget, id: "open:c", title: "A Very Long Tool Title Indeed", icon: "photo", caption: "" })
        }
    }
})");

// A capsule's title that fits keeps its size; one a little too wide shrinks to fit; one too wide
// even at 85 % is drawn at 85 % and cut.
TEST_F(DropPageViewTest, AnOpenInTitleShrinksTo85PercentBeforeItIsCut) {
    testing::ViewHarness targets;
    ASSERT_TRUE(targets.load(kOpenTargets)) << targets.errors().toStdString();
    targets.grab();
    const QFont full = Fonts::font(Typography::button);
    auto titleOf = [&](const char* name) {
        QQuickItem* capsule = targets.item(QString::fromLatin1(name));
        return capsule ? capsule->findChild<QQuickItem*>(QStringLiteral("dropCompactTitle")) : nullptr;
    };
    // The line's height, in whole points, tells the size the text was laid out at.
    auto lineHeightAt = [&](int pixelSize) {
        QFont font = full;
        font.setPixelSize(pixelSize);
        return std::ceil(QFontMetricsF(font).height());
    };
    const int smallest = int(std::lround(full.pixelSize() * 0.85));
    ASSERT_EQ(smallest, 10);

    QQuickItem* shortTitle = titleOf("short");
    QQuickItem* nearTitle = titleOf("near");
    QQuickItem* longTitle = titleOf("long");
    ASSERT_TRUE(shortTitle && nearTitle && longTitle);
    EXPECT_FALSE(shortTitle->property("truncated").toBool());
    EXPECT_EQ(shortTitle->property("contentHeight").toDouble(), lineHeightAt(full.pixelSize())) << "at full size";

    const double room = nearTitle->width();
    QFont nearFull = full;
    ASSERT_GT(QFontMetricsF(nearFull).horizontalAdvance(QStringLiteral("Image Converter")), room) << "too wide at full size";
    EXPECT_FALSE(nearTitle->property("truncated").toBool()) << "shrunk, not cut";
    EXPECT_LT(nearTitle->property("contentHeight").toDouble(), lineHeightAt(full.pixelSize()));
    EXPECT_GE(nearTitle->property("contentHeight").toDouble(), lineHeightAt(smallest));

    EXPECT_TRUE(longTitle->property("truncated").toBool()) << "cut at the smallest size";
    EXPECT_EQ(longTitle->property("contentHeight").toDouble(), lineHeightAt(smallest)) << "at 85 %";
    EXPECT_LE(longTitle->property("contentWidth").toDouble(), longTitle->width() + 0.5);
}

TEST_F(DropPageViewTest, EachArrangementDrawsItsTargetsAtTheirHeights) {
    struct Case {
        std::vector<std::string> files;
        bool shelf;
        DropPagePresenter::Arrangement arrangement;
        // The first tile's or the shelf target's height.
        QString probe;
        double height;
    };
    const Case cases[] = {
        {{file("a.png")}, true, DropPagePresenter::Actions, "shelf", 38},
        {{file("a.zip")}, false, DropPagePresenter::Nothing, "", 124},
        {{file("a.zip")}, true, DropPagePresenter::Holders, "shelf", 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.arrangement));
        if (c.shelf)
            placeShelf();
        else
            layouts.setLayout(NotchLayout{});
        model.drop().offer(c.files);
        ASSERT_TRUE(load()) << view().errors().toStdString();
        EXPECT_EQ(presenter.dropPage()->arrangement(), c.arrangement);
        if (c.probe.isEmpty()) {
            QQuickItem* nothing = view().item(QStringLiteral("dropNothing"));
            ASSERT_TRUE(nothing);
            EXPECT_DOUBLE_EQ(nothing->height(), c.height);
            EXPECT_EQ(texts("dropNothingTitle"), QStringList{"No tool opens \u201Ca.zip\u201D"});
            EXPECT_EQ(texts("dropNothingHint"), QStringList{"Drop images, videos or PDFs."});
        } else {
            QQuickItem* probe = tile(c.probe);
            ASSERT_TRUE(probe);
            EXPECT_DOUBLE_EQ(box(probe).height(), c.height);
        }
        model.drop().endOffer();
    }
}

TEST_F(DropPageViewTest, ADragOverATileTargetsItInBlackOnPrimaryAndADropOnOpenInOpensTheTool) {
    model.drop().offer({file("a.png")});
    ASSERT_TRUE(load()) << view().errors().toStdString();
    QQuickItem* half = tile(QStringLiteral("tool.image#half"));
    ASSERT_TRUE(half);
    const QPointF centre = box(half).center();
    const QColor before = view().colorAt(centre + QPointF(0, 30));

    drag(centre, {QUrl(QString::fromStdString(file("a.png")))}, false);
    EXPECT_EQ(presenter.dropPage()->targetedID(), "tool.image#half");
    testing::ViewHarness::wait(400);
    view().grab();
    const QColor primary = testing::over(toQColor(NotchPalette::primary), Qt::black);
    EXPECT_TRUE(testing::colorNear(view().colorAt(centre + QPointF(0, 30)), primary));
    EXPECT_FALSE(testing::colorNear(before, primary));

    // Entering the next target before leaving this one leaves the next one marked.
    presenter.dropPage()->enter(QStringLiteral("tool.image#png"));
    presenter.dropPage()->exit(QStringLiteral("tool.image#half"));
    EXPECT_EQ(presenter.dropPage()->targetedID(), "tool.image#png");
    presenter.dropPage()->exit(QStringLiteral("tool.image#png"));

    QQuickItem* open = tile(QStringLiteral("open:tool.qr"));
    ASSERT_TRUE(open);
    drag(box(open).center(), {QUrl(QString::fromStdString(file("b.png")))}, true);
    EXPECT_EQ(model.openToolID(), "tool.qr");
    EXPECT_EQ(model.panel().toolInput, ToolInput::files({file("b.png")})) << "the dropped file, not the offered one";
    EXPECT_FALSE(model.drop().phase()) << "the offer gave way to the tool's page";
}

TEST_F(DropPageViewTest, ATargetedTileOrShelfFadesItsBorderAndDarkensItsCaption) {
    struct Case {
        QString id;
        const char* face;
        const char* border;
        const char* caption;
        const char* line;  // the border's colour property
    };
    const Case cases[] = {
        {QStringLiteral("tool.image#half"), "dropTileFace", "dropTileBorder", "dropTileCaption", "border.color"},
        {QStringLiteral("shelf"), "dropCompactFace", "dropShelfBorder", "dropCompactCaption", "color"},
    };
    placeShelf();
    model.drop().offer({file("a.png")});
    ASSERT_TRUE(load()) << view().errors().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        QQuickItem* target = tile(c.id);
        ASSERT_TRUE(target);
        QQuickItem* face = target->findChild<QQuickItem*>(QString::fromLatin1(c.face));
        QQuickItem* border = target->findChild<QQuickItem*>(QString::fromLatin1(c.border));
        QQuickItem* caption = target->findChild<QQuickItem*>(QString::fromLatin1(c.caption));
        ASSERT_TRUE(face && border && caption);
        EXPECT_EQ(face->property("radius").toDouble(), 14);
        const auto colour = [](QQuickItem* item) { return item->property("color").value<QColor>().rgba(); };
        EXPECT_EQ(colour(face), toQColor(NotchPalette::fill).rgba()) << "the normal fill";
        EXPECT_EQ(QQmlProperty::read(border, QString::fromLatin1(c.line)).value<QColor>().rgba(),
                  toQColor(NotchPalette::hairline).rgba());
        EXPECT_EQ(border->opacity(), 1);
        EXPECT_EQ(colour(caption), toQColor(NotchPalette::tertiary).rgba());

        presenter.dropPage()->enter(c.id);
        QTRY_COMPARE_WITH_TIMEOUT(border->opacity(), 0.0, 5000);
        EXPECT_EQ(colour(caption), QColor::fromRgbF(0, 0, 0, 0.55).rgba());
        presenter.dropPage()->exit(c.id);
        QTRY_COMPARE_WITH_TIMEOUT(border->opacity(), 1.0, 5000);
    }
}

TEST_F(DropPageViewTest, ADropWithoutAddressesDoesNothingAndAnEmptyReadTakesTheOfferedFiles) {
    placeShelf();
    model.drop().offer({file("a.png")});
    ASSERT_TRUE(load());
    DropPagePresenter& page = *presenter.dropPage();
    EXPECT_FALSE(page.perform(QStringLiteral("shelf"), false, {}));
    EXPECT_TRUE(dataWiring.calls.heldOnShelf.empty());
    EXPECT_FALSE(page.perform(QStringLiteral("airdrop"), true, {QString::fromStdString(file("a.png"))}))
        << "no such target here";
    EXPECT_TRUE(page.perform(QStringLiteral("shelf"), true, {QStringLiteral("https://example.com/a.png")}));
    ASSERT_EQ(dataWiring.calls.heldOnShelf.size(), 1u);
    EXPECT_EQ(dataWiring.calls.heldOnShelf[0], std::vector<std::string>{"/tmp/drops/a.png"});
    EXPECT_FALSE(model.drop().phase());
}

TEST_F(DropPageViewTest, ADropOnAnActionRunsItAndTheResultOffersItsChoices) {
    model.drop().offer({file("a.png")});
    ASSERT_TRUE(load()) << view().errors().toStdString();
    QQuickItem* half = tile(QStringLiteral("tool.image#half"));
    ASSERT_TRUE(half);
    drag(box(half).center(), {QUrl(QString::fromStdString(file("a.png")))}, true);
    ASSERT_TRUE(model.drop().run());
    EXPECT_EQ(model.drop().run()->action.id, "half");
    // A tool known only by its declaration answers that it can't; the result names the file.
    for (int i = 0; i < 50 && model.dropPhaseName() != "finished"; ++i) testing::ViewHarness::wait(10);
    ASSERT_EQ(model.dropPhaseName(), "finished");
    view().grab();
    EXPECT_EQ(presenter.dropPage()->resultTone(), int(Tone::Critical));
    EXPECT_EQ(
        texts("dropResultMessage"),
        QStringList{QString::fromStdString(DropSession::resultFor(ToolError::unsupported(), {file("a.png")}).message)});
    QStringList choices;
    for (QQuickItem* item : view().items(QStringLiteral("dropChoice"))) choices << item->property("title").toString();
    EXPECT_EQ(choices, (QStringList{"Try Again", "Done"}));

    view().click(box(view().items(QStringLiteral("dropChoice")).back()).center());
    EXPECT_FALSE(model.drop().phase()) << "Done dismisses";
}

TEST_F(DropPageViewTest, ARunShowsItsTitleBarStatusAndPercentThenShowInFilesRevealsEveryOutput) {
    ToolDescriptor tool;
    tool.id = "tool.image";
    tool.title = "Image";
    tool.icon = "photo";
    model.drop().setRun(DropSession::Run{tool, {"half", "Resize 50%", "square.resize.down", {}, 1}, {file("a.png")}});
    model.drop().setPhase(DropSession::Phase::running);
    ASSERT_TRUE(load()) << view().errors().toStdString();
    EXPECT_EQ(texts("dropHeaderTitle"), QStringList{"Image"});
    EXPECT_EQ(texts("dropRunningTitle"), QStringList{"Resize 50% · a.png"});
    EXPECT_EQ(texts("dropStatus"), QStringList{"Starting…"});
    EXPECT_EQ(texts("dropPercent"), QStringList{""});
    model.drop().setProgress(ToolProgress{0.42, std::string("Resizing")});
    view().grab();
    EXPECT_EQ(texts("dropStatus"), QStringList{"Resizing"});
    EXPECT_EQ(texts("dropPercent"), QStringList{"42%"});
    // One row: the action's symbol in its square, the title line with the percentage at its end
    // over the bar and the status, and Cancel at the row's end.
    QQuickItem* icon = view().item(QStringLiteral("dropRunningIcon"));
    ASSERT_TRUE(icon && icon->isVisible());
    EXPECT_EQ(presenter.dropPage()->runningIcon(), "square.resize.down");
    EXPECT_EQ(box(icon).size(), QSizeF(40, 40));
    const QRectF title = box(view().item(QStringLiteral("dropRunningTitle")));
    const QRectF percent = box(view().item(QStringLiteral("dropPercent")));
    const QRectF bar = box(view().item(QStringLiteral("dropProgressBar")));
    const QRectF cancel = box(view().item(QStringLiteral("dropCancel")));
    EXPECT_GE(title.left(), box(icon).right() + 12);
    EXPECT_LT(percent.top(), title.bottom()) << "on the title's line";
    EXPECT_NEAR(percent.right(), bar.right(), 0.5) << "at its end";
    EXPECT_GT(bar.top(), title.bottom());
    EXPECT_GE(cancel.left(), bar.right() + 12) << "Cancel ends the row";
    const QRectF status = box(view().item(QStringLiteral("dropStatus")));
    EXPECT_GT(cancel.center().y(), title.top()) << "beside the column, not under it";
    EXPECT_LT(cancel.center().y(), status.bottom());

    model.drop().setFinished({"Resized 2 images", {file("a (resized).png"), file("b (resized).png")}});
    view().grab();
    EXPECT_EQ(texts("dropResultFile"), (QStringList{"a (resized).png", "b (resized).png"}));
    QQuickItem* show = nullptr;
    for (QQuickItem* item : view().items(QStringLiteral("dropChoice")))
        if (item->property("title").toString() == "Show in Files") show = item;
    ASSERT_TRUE(show);
    view().click(box(show).center());
    ASSERT_EQ(reveal.revealedTogether.size(), 1u);
    EXPECT_EQ(reveal.revealedTogether[0],
              (std::vector<std::filesystem::path>{"/tmp/drops/a (resized).png", "/tmp/drops/b (resized).png"}));
}

// The items under `item` in the item tree with this objectName, in order (a Repeater's
// delegates are not its QObject children).
QList<QQuickItem*> itemsUnder(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name) found << child;
        found << itemsUnder(child, name);
    }
    return found;
}

// The columns of the percentage's roll playing now: "=" still, "^" up, "v" down, "~" fading.
QString percentColumns(testing::ViewHarness& view) {
    QString out;
    QQuickItem* percent = view.item(QStringLiteral("dropPercent"));
    for (QQuickItem* column : itemsUnder(percent, QStringLiteral("digitRollColumn"))) {
        const int motion = column->property("motion").toInt();
        out += motion == 0 ? u'=' : motion == 1 ? u'^' : motion == -1 ? u'v' : u'~';
    }
    return out;
}

TEST_F(DropPageViewTest, ThePercentageRollsItsChangedDigitsDownWhenItFallsAndUpWhenItRises) {
    ToolDescriptor tool;
    tool.id = "tool.image";
    tool.title = "Image";
    tool.icon = "photo";
    model.drop().setRun(DropSession::Run{tool, {"half", "Resize 50%", "square.resize.down", {}, 1}, {file("a.png")}});
    model.drop().setPhase(DropSession::Phase::running);
    ASSERT_TRUE(load(QString(kHost).replace(QStringLiteral("reduceMotion: true"), QStringLiteral("reduceMotion: false"))))
        << view().errors().toStdString();
    QQuickItem* percent = view().item(QStringLiteral("dropPercent"));
    QQuickItem* roll = percent->findChild<QQuickItem*>(QStringLiteral("rollingTextRoll"));
    ASSERT_TRUE(roll);
    const auto settle = [&] { QTRY_VERIFY_WITH_TIMEOUT(!roll->property("running").toBool(), 10000); };

    model.drop().setProgress(ToolProgress{0.42, std::string("Resizing")});
    view().grab();
    EXPECT_FALSE(roll->property("running").toBool()) << "the first percentage fades in: before it there was none";
    settle();

    struct Step {
        double fraction;
        QString columns;
        int direction;  // 1: the new digits come up from below, -1: down from above
    };
    const Step steps[] = {
        {0.17, QStringLiteral("vv="), -1},  // 42% → 17%: a fall
        {0.18, QStringLiteral("=^="), 1},   // 17% → 18%
        {0.07, QStringLiteral("vv="), -1},  // 18% → 7%: the tens digit goes
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.fraction);
        model.drop().setProgress(ToolProgress{step.fraction, std::string("Resizing")});
        ASSERT_TRUE(roll->property("running").toBool());
        EXPECT_EQ(percentColumns(view()), step.columns);
        for (QQuickItem* column : itemsUnder(percent, QStringLiteral("digitRollColumn"))) {
            QQuickItem* arriving = column->findChild<QQuickItem*>(QStringLiteral("digitRollArriving"));
            if (column->property("motion").toInt() == 0)
                EXPECT_EQ(arriving->y(), 0);
            else
                EXPECT_GT(arriving->y() * step.direction, 0);
        }
        settle();
        EXPECT_EQ(percent->property("text").toString(), QString::number(qRound(step.fraction * 100)) + u'%');
        EXPECT_NEAR(percent->mapToScene(QPointF(percent->width(), 0)).x(),
                    view().item(QStringLiteral("dropProgressBar"))->mapToScene(QPointF(view().item(QStringLiteral("dropProgressBar"))->width(), 0)).x(), 0.5)
            << "the percentage keeps its right edge";
    }
}

// Once a drop starts a batch the offer is gone: the panel tells its notch the progress page's own
// height, with nothing kept of the taller offer it replaced.
TEST_F(DropPageViewTest, ARunningBatchReportsTheProgressPagesOwnHeight) {
    std::vector<std::string> files;
    for (int n = 0; n < 12; ++n) files.push_back(file(("batch-" + std::to_string(n) + ".png").c_str()));
    model.drop().offer(files);
    ASSERT_TRUE(load()) << view().errors().toStdString();
    QQuickItem* content = view().item(QStringLiteral("content"));
    ASSERT_NE(content, nullptr);
    ASSERT_FALSE(view().items(QStringLiteral("dropTile")).isEmpty()) << "the offer's tiles";
    const double offered = content->property("contentHeight").toDouble();
    QSignalSpy reports(content, SIGNAL(heightReported(double)));

    ToolDescriptor tool;
    tool.id = "tool.image";
    tool.title = "Image";
    tool.icon = "photo";
    model.drop().setRun(DropSession::Run{tool, {"half", "Resize 50%", "square.resize.down", {}, 1}, files});
    model.drop().setPhase(DropSession::Phase::running);
    view().grab();
    ASSERT_EQ(texts("dropRunningTitle"), QStringList{"Resize 50% · 12 images"});
    QQuickItem* page = view().item(QStringLiteral("dropPage"));
    ASSERT_NE(page, nullptr);
    const double running = content->property("contentHeight").toDouble();
    EXPECT_EQ(running, page->implicitHeight() + 8 + 16) << "the page and its paddings";
    EXPECT_LT(running, offered - 100) << "the offer's room is gone";
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.back().value(0).toDouble(), running) << "the notch was told";
}

}  // namespace drop_page_view_test
}  // namespace nimbril
