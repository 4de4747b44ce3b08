// The closed notch as drawn: the black shape hanging from the top centre, shifted towards the
// wider ear beside a camera housing, transparent around it; the ears' measured widths reaching
// the model; the overflow dots; and the notch's menu on a secondary click inside the shape.
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/design/icon_tint_colors.h"
#include "app/design/motion_qml.h"
#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/layout/layout_store.h"
#include "app/notch/arrangement_models.h"
#include "app/notch/ears_measure.h"
#include "app/notch/ears_presenter.h"
#include "app/notch/editor_content.h"
#include "app/notch/layout_editor_model.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/tools/tool_registry.h"
#include "tests/notch/notch_view_host.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"
#include "tests/support/open_panel_wiring.h"
#include "tests/support/view_harness.h"

namespace nimbril {
namespace notch_view_test {

using testing::makePayload;

const QString kHost = testing::notchViewHost(700, 48);

using testing::notchScreen;

class NotchViewTest : public testing::StoreTest {
protected:
    void place(std::vector<std::string> left, std::vector<std::string> right) {
        NotchLayout layout;
        for (const auto& key : left) layout.left.push_back(EarItem{key});
        for (const auto& key : right) layout.right.push_back(EarItem{key});
        layouts.setLayout(layout);
    }
    void send(const std::string& key, VeskState state = VeskState::Running, std::string title = "Build") {
        post(makePayload(key + "/card", ++seq, state, std::move(title)), VeskSource{key, key, {}, {}});
        advance(1.5);
        model.contentChanged();
    }
    bool load(testing::ViewHarness& view, QVariantMap properties = {}) {
        properties.insert("model", QVariant::fromValue<QObject*>(&model));
        properties.insert("ears", QVariant::fromValue<QObject*>(&ears));
        properties.insert("arrangement", QVariant::fromValue<QObject*>(&arrangement));
        properties.insert("interactions", QVariant::fromValue<QObject*>(&interactions));
        return view.load(host, properties);
    }
    // A still picture unless a test wants the motions.
    QString host = kHost;

    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools;
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    NotchViewModel model{notchScreen(true), scheduler};
    ArrangementModels arrangement{data};
    EarsPresenter ears{data, &model};
    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, nullptr, menu};
    std::int64_t seq = 0;

    void SetUp() override {
        store.setPeekEnabled(false);
        model.setContent(&data);
    }
};

TEST_F(NotchViewTest, TheCompactShapeIsBlackInsideTransparentAroundAndFollowsTheWiderEar) {
    place({"a"}, {"b", "c"});
    send("a");
    send("b", VeskState::Running, "Tests");
    send("c", VeskState::Success, "Deploy");
    testing::ViewHarness view(2, Qt::white);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    view.grab();
    ASSERT_EQ(model.presentationName(), "compact");
    EXPECT_GT(model.leftEarContentWidth(), 0) << "the left ear's chips were measured";
    EXPECT_GT(model.rightEarContentWidth(), model.leftEarContentWidth()) << "two chips measure wider than one";

    const QRectF shape = view.geometry(QStringLiteral("notchShape"));
    const QRectF host = view.geometry(QStringLiteral("view"));
    EXPECT_DOUBLE_EQ(shape.height(), 32);
    EXPECT_DOUBLE_EQ(shape.width(), model.sizeNow().width());
    const double shift = (model.rightEarWidth() - model.leftEarWidth()) / 2;
    EXPECT_NEAR(shape.center().x() - host.center().x(), shift, 0.01);
    EXPECT_EQ(shape.top(), host.top()) << "the notch hangs from the top edge";

    const QImage image = view.grab();
    // Inside: the band under the camera housing.
    EXPECT_TRUE(testing::colorNear(view.colorAt({shape.center().x(), shape.top() + 16}), Qt::black));
    // Outside: beside the shape, below it, and the cut-away bottom corners.
    EXPECT_TRUE(testing::colorNear(view.colorAt({shape.left() - 4, shape.top() + 16}), Qt::white));
    EXPECT_TRUE(testing::colorNear(view.colorAt({shape.center().x(), shape.bottom() + 4}), Qt::white));
    EXPECT_TRUE(testing::colorNear(view.colorAt({shape.left() + 6.5, shape.bottom() - 0.5}), Qt::white));
    // Only the drawn notch takes the pointer.
    QQuickItem* fill = view.item(QStringLiteral("notchShape"));
    EXPECT_TRUE(fill->contains({shape.width() / 2, 16}));
    EXPECT_FALSE(fill->contains({6.5, shape.height() - 0.5}));
}

TEST_F(NotchViewTest, WithoutACameraHousingTheShapeStaysCentred) {
    model.setGeometry(notchScreen(false));
    place({"a"}, {"b", "c"});
    send("a");
    send("b");
    send("c");
    testing::ViewHarness view(1, Qt::white);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    view.grab();
    const QRectF shape = view.geometry(QStringLiteral("notchShape"));
    EXPECT_NEAR(shape.center().x(), view.geometry(QStringLiteral("view")).center().x(), 0.01);
}

TEST_F(NotchViewTest, OverflowDotsAreAmberWhileAnOverflowedCardWantsAttention) {
    place({"a", "b", "c", "d", "e"}, {"f"});
    for (const char* key : {"a", "b", "c", "d", "e"}) send(key, VeskState::Attention);
    send("f");
    testing::ViewHarness view(2, Qt::white);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    view.grab();
    EXPECT_EQ(ears.leftDots(), 2);
    // The drawn dots: those of the shown ear, not of its hidden measuring copy.
    auto firstDot = [&] {
        for (QQuickItem* dot : view.items(QStringLiteral("overflowDot")))
            if (dot->isVisible()) return QRectF(dot->mapToScene({0, 0}), QSizeF(3, 3));
        return QRectF();
    };
    ASSERT_FALSE(firstDot().isEmpty());
    EXPECT_TRUE(testing::colorNear(view.colorAt(firstDot().center()), QColor::fromRgbF(1.0, 0.73, 0.2)));

    // Acknowledged, they no longer want attention: the dots turn tertiary.
    store.acknowledgeAll();
    view.grab();
    EXPECT_FALSE(ears.leftDotsWantAttention());
    const QColor tertiary = testing::over(QColor::fromRgbF(1, 1, 1, 0.46), Qt::black);
    EXPECT_TRUE(testing::colorNear(view.colorAt(firstDot().center()), tertiary));
}

TEST_F(NotchViewTest, MeasuringOffScreenGivesTheWidthsTheLiveEarsReport) {
    place({}, {"b", "c"});
    send("b");
    send("c", VeskState::Failure);
    testing::ViewHarness view(1, Qt::white);
    const EarWidths measured = measureEars(view.engine(), arrangement, ears);
    EXPECT_EQ(measured.left, 0) << "an ear without chips";
    EXPECT_GT(measured.right, 0);
    EXPECT_EQ(measured.right, std::ceil(measured.right));

    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    view.grab();
    EXPECT_EQ(std::ceil(model.rightEarContentWidth()), measured.right);
}

TEST_F(NotchViewTest, AnEarThatLosesItsLastChipReportsZero) {
    place({"a"}, {"b"});
    send("a");
    send("b");
    testing::ViewHarness view(1, Qt::white);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    view.grab();
    ASSERT_GT(model.rightEarContentWidth(), 0);
    place({"a"}, {});
    view.grab();
    EXPECT_EQ(model.rightEarContentWidth(), 0);
    EXPECT_GT(model.leftEarContentWidth(), 0);
}

TEST_F(NotchViewTest, ASecondaryClickInsideTheShapeOffersTheNotchMenu) {
    place({"a"}, {});
    send("a");
    std::vector<std::string> offered;
    const auto titlesShown = [&] {
        offered.clear();
        if (!menu.shown.empty())
            for (const PopUpMenuItem& item : menu.shown.back()) offered.push_back(item.title);
    };
    testing::ViewHarness view(1, Qt::white);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    view.grab();
    const QRectF shape = view.geometry(QStringLiteral("notchShape"));
    QQuickWindow& window = view.window();
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(int(shape.center().x()), int(shape.top() + 10)));
    titlesShown();
    EXPECT_EQ(offered, (std::vector<std::string>{"Edit Layout\u2026", "Settings\u2026", "Send Feedback\u2026", "",
                                                 "Hide Nimbril", "Quit Nimbril"}));
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(int(shape.left() - 10), int(shape.top() + 10)));
    EXPECT_EQ(menu.shown.size(), 1u) << "outside the shape the click falls through";
}

TEST_F(NotchViewTest, TheNotchMenuShowsTheHideShortcutAndRunsTheChosenItem) {
    VeskInteractions bundle;
    bundle.hideShortcut = [] { return std::optional<KeyCombo>(KeyCombo{11, KeyCombo::kCommand | KeyCombo::kOption}); };
    int hidden = 0;
    bundle.hide = [&] { ++hidden; };
    interactions.setInteractions(bundle);
    int quits = 0;
    interactions.quit = [&] { ++quits; };

    menu.answer = MenuChoice{4};
    interactions.openNotchMenu();
    ASSERT_EQ(menu.shown.size(), 1u);
    const std::vector<PopUpMenuItem>& shown = menu.shown.front();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_TRUE(shown[3].isSeparator());
    EXPECT_EQ(shown[4].shortcut, (MenuShortcut{"B", MenuShortcut::Ctrl | MenuShortcut::Alt}));
    EXPECT_FALSE(shown[5].shortcut);
    EXPECT_EQ(hidden, 1);

    menu.answer = MenuChoice{5};
    interactions.openNotchMenu();
    EXPECT_EQ(quits, 1);
    menu.answer = MenuChoice{3};  // a separator is never chosen
    interactions.openNotchMenu();
    EXPECT_EQ(hidden + quits, 2);
}

TEST_F(NotchViewTest, TheOpenNotchDrawsThePanelAndTakesItsHeightFromIt) {
    NotchLayout layout;
    for (const char* key : {"a", "b", "c"}) layout.panel.push_back(PanelItem{key, PanelSize::Row, {}});
    layouts.setLayout(layout);
    for (const char* key : {"a", "b", "c"}) send(key);
    OpenPanelPresenter openPanel{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    model.setExpanded(true);
    model.contentChanged();
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, {{"openPanel", QVariant::fromValue<QObject*>(&openPanel)}, {"viewHeight", 560}}))
        << view.errors().toStdString();
    view.grab();
    ASSERT_EQ(model.presentationName(), "expanded");
    QQuickItem* content = view.items(QStringLiteral("panelContent")).value(0);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(model.expandedContentHeight(), content->height());
    EXPECT_EQ(view.geometry(QStringLiteral("notchShape")).height(), content->height() + 32);
    EXPECT_EQ(view.items(QStringLiteral("panelUnit")).size(), 3);
}

// The panel is made from its own file: the height it reports while being made still sizes the
// notch, with nothing changing afterwards to report it again.
TEST_F(NotchViewTest, TheHeightThePanelReportsAsItIsMadeSizesTheNotch) {
    layouts.setLayout(NotchLayout{});
    OpenPanelPresenter openPanel{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    model.setExpanded(true);
    model.contentChanged();
    const double before = model.expandedContentHeight();
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, {{"openPanel", QVariant::fromValue<QObject*>(&openPanel)}, {"viewHeight", 560}}))
        << view.errors().toStdString();
    ASSERT_EQ(model.presentationName(), "expanded");
    QQuickItem* content = view.items(QStringLiteral("panelContent")).value(0);
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->height(), before) << "an empty panel is not as tall as the first guess";
    EXPECT_EQ(model.expandedContentHeight(), content->height());
}

TEST_F(NotchViewTest, AHeightChangeAloneMovesWithTheResizeMotionAndAPresentationWithItsOwn) {
    const MotionQml& motion = *MotionQml::scheme(false, false);
    ASSERT_NE(motion.resize().duration, motion.expand().duration);
    ASSERT_NE(motion.resize().duration, motion.collapse().duration);
    place({"a"}, {});
    send("a");
    model.setExpanded(true);
    model.contentChanged();
    ASSERT_EQ(model.presentationName(), "expanded");
    testing::ViewHarness view(1, Qt::white);
    ASSERT_TRUE(view.load(testing::notchViewHost(700, 560, false),
                          {{"model", QVariant::fromValue<QObject*>(&model)},
                           {"ears", QVariant::fromValue<QObject*>(&ears)},
                           {"arrangement", QVariant::fromValue<QObject*>(&arrangement)},
                           {"interactions", QVariant::fromValue<QObject*>(&interactions)}}))
        << view.errors().toStdString();
    testing::ViewHarness::wait(1200);
    QQuickItem* notch = view.item(QStringLiteral("view"));
    const auto sizeMotion = [&] { return notch->property("sizeCurve").value<MotionCurve>().duration; };
    const auto shapeHeight = [&] { return view.geometry(QStringLiteral("notchShape")).height(); };

    const double before = shapeHeight();
    model.setExpandedContentHeight(model.expandedContentHeight() + 80);
    EXPECT_EQ(sizeMotion(), motion.resize().duration);
    testing::ViewHarness::wait(40);
    EXPECT_GT(shapeHeight(), before) << "moving";
    EXPECT_LT(shapeHeight(), model.sizeNow().height()) << "not there at once";
    testing::ViewHarness::wait(1200);
    EXPECT_DOUBLE_EQ(shapeHeight(), model.sizeNow().height());

    model.setExpanded(false);
    model.contentChanged();
    ASSERT_EQ(model.presentationName(), "compact");
    EXPECT_EQ(sizeMotion(), motion.collapse().duration);
}

// A content is laid out at the size the shape grows to: what the shape has not reached yet is
// not drawn, and shows once it has.
TEST_F(NotchViewTest, WhileTheShapeGrowsWhatItHasNotReachedIsNotDrawnAndShowsOnceReached) {
    place({"a"}, {});
    send("a");
    model.setExpanded(true);
    model.contentChanged();
    testing::ViewHarness view(1, Qt::white);
    host = testing::notchViewHost(700, 560, false);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    testing::ViewHarness::wait(1200);
    QQuickItem* layer = view.item(QStringLiteral("notchContent"));
    ASSERT_NE(layer, nullptr);
    const QRectF before = view.geometry(QStringLiteral("notchShape"));
    model.setExpandedContentHeight(model.expandedContentHeight() + 120);
    const double target = model.sizeNow().height();
    // A mark at the foot of what the content will fill, in the layer the contents are made in.
    QQmlComponent component(&view.engine());
    component.setData("import QtQuick\nRectangle { color: \"red\"; width: 40; height: 12 }", QUrl());
    std::unique_ptr<QQuickItem> mark(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(mark, nullptr) << component.errorString().toStdString();
    mark->setParentItem(layer);
    mark->setPosition({before.width() / 2 - 20, target - 20});
    const QPointF inMark = before.topLeft() + QPointF(before.width() / 2, target - 14);

    testing::ViewHarness::wait(40);
    const double growing = view.geometry(QStringLiteral("notchShape")).height();
    ASSERT_LT(growing, target - 40) << "still growing";
    EXPECT_TRUE(testing::colorNear(view.colorAt(inMark), Qt::white)) << "not reached yet, at " << growing;

    testing::ViewHarness::wait(1200);
    ASSERT_DOUBLE_EQ(view.geometry(QStringLiteral("notchShape")).height(), target);
    EXPECT_TRUE(testing::colorNear(view.colorAt(inMark), Qt::red)) << "reached";
}

// One moment of a content's blur-replace motion as drawn: how blurred (0 sharp, 1 most), at what
// scale and how opaque.
struct Look {
    double blur;
    double scale;
    double opacity;
};

// The pictures the notch's contents come and go as now: the one of a content that goes, and the
// one of a content that comes, which lies below it.
struct Pictures {
    std::optional<Look> goes, comes;
    int count = 0;
};

Pictures pictures(testing::ViewHarness& view) {
    Pictures found;
    for (QQuickItem* picture : view.items(QStringLiteral("contentPicture"))) {
        ++found.count;
        if (!picture->property("hasPicture").toBool()) continue;
        const Look look{picture->property("blur").toDouble(), picture->scale(), picture->opacity()};
        (picture->property("role").toString() == QStringLiteral("comes") ? found.comes : found.goes) = look;
    }
    return found;
}

QQuickItem* shownContent(testing::ViewHarness& view) {
    return view.item(QStringLiteral("view"))->property("content").value<QQuickItem*>();
}

TEST_F(NotchViewTest, TheContentThatGoesBlursAndShrinksWhileTheNewOneSharpensAndGrowsAndOnlyFadesUnderReducedMotion) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        place({"a"}, {});
        send("a");
        model.setExpanded(true);
        model.contentChanged();
        testing::ViewHarness view(1, Qt::white);
        QString host = testing::notchViewHost(700, 560, false);
        if (reduced) host.replace(QStringLiteral("reduceMotion: false"), QStringLiteral("reduceMotion: true"));
        ASSERT_TRUE(view.load(host, {{"model", QVariant::fromValue<QObject*>(&model)},
                                     {"ears", QVariant::fromValue<QObject*>(&ears)},
                                     {"arrangement", QVariant::fromValue<QObject*>(&arrangement)},
                                     {"interactions", QVariant::fromValue<QObject*>(&interactions)}}))
            << view.errors().toStdString();
        testing::ViewHarness::wait(1200);
        QPointer<QQuickItem> panel = view.item(QStringLiteral("presentationStandIn"));
        ASSERT_NE(panel, nullptr);
        EXPECT_DOUBLE_EQ(panel->opacity(), 1);
        EXPECT_EQ(pictures(view).count, 0) << "nothing stands in a content's place at rest";

        model.setExpanded(false);
        model.contentChanged();
        ASSERT_EQ(model.presentationName(), "compact");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isEnabled()) << "the panel's content takes nothing from the moment it goes";
        ASSERT_NE(view.item(QStringLiteral("leftEar")), nullptr) << "the ears are there at once";
        QQuickItem* arriving = shownContent(view);
        ASSERT_NE(arriving, nullptr);
        // Frame by frame until both are done: the pictures, the panel's content itself while it
        // is drawn, the ears themselves.
        std::vector<Look> goes, comes, leavingItself, live;
        for (int waited = 0; waited < 1500 && (pictures(view).count > 0 || panel); waited += 8) {
            view.grab();
            const Pictures now = pictures(view);
            if (now.goes) goes.push_back(*now.goes);
            if (now.comes) comes.push_back(*now.comes);
            if (panel && panel->parentItem()) leavingItself.push_back({0, panel->scale(), panel->opacity()});
            live.push_back({0, arriving->scale(), arriving->opacity()});
            testing::ViewHarness::wait(8);
        }
        testing::ViewHarness::wait(100);
        view.grab();
        EXPECT_EQ(pictures(view).count, 0) << "the pictures go once the motion is done";
        EXPECT_FALSE(panel) << "the panel's content is gone";
        EXPECT_DOUBLE_EQ(arriving->opacity(), 1);
        EXPECT_DOUBLE_EQ(arriving->scale(), 1);

        EXPECT_LE(leavingItself.size(), 2u) << "the panel's content is drawn itself only until its picture comes";
        ASSERT_GE(goes.size(), 4u) << "the panel's content goes through several frames";
        ASSERT_GE(comes.size(), 3u) << "the ears come in through their picture";

        if (reduced) {
            for (const auto* looks : {&goes, &comes})
                for (const Look& look : *looks) {
                    EXPECT_DOUBLE_EQ(look.blur, 0) << "a plain fade";
                    EXPECT_DOUBLE_EQ(look.scale, 1);
                }
            EXPECT_TRUE(std::any_of(goes.begin(), goes.end(), [](const Look& l) {
                return l.opacity > 0.1 && l.opacity < 0.9;
            })) << "the panel's content fades out";
            EXPECT_TRUE(std::any_of(comes.begin(), comes.end(), [](const Look& l) {
                return l.opacity > 0.1 && l.opacity < 0.9;
            })) << "the ears fade in";
            for (std::size_t i = 1; i < goes.size(); ++i) EXPECT_LE(goes[i].opacity, goes[i - 1].opacity);
            continue;
        }
        // The one that goes: from sharp at its size, blurring further and shrinking as it fades.
        EXPECT_LT(goes.front().blur, 0.25);
        EXPECT_GT(goes.back().blur, 0.7) << "well blurred as it goes";
        EXPECT_LT(goes.back().scale, 0.93) << "shrunk as it goes";
        EXPECT_LT(goes.back().opacity, 0.3);
        for (std::size_t i = 1; i < goes.size(); ++i) {
            EXPECT_GE(goes[i].blur, goes[i - 1].blur) << "the blur only builds up as it goes";
            EXPECT_LE(goes[i].scale, goes[i - 1].scale + 1e-9);
        }
        // The one that comes: from blurred and small, sharpening and growing to its size.
        EXPECT_GT(comes.front().blur, 0.75);
        EXPECT_LT(comes.front().scale, 0.93);
        EXPECT_LT(comes.back().blur, 0.25) << "nearly sharp by the end";
        for (std::size_t i = 1; i < comes.size(); ++i) {
            EXPECT_LE(comes[i].blur, comes[i - 1].blur) << "the blur only clears as it comes";
            EXPECT_GE(comes[i].scale, comes[i - 1].scale - 1e-9);
        }
        EXPECT_LT(live.front().scale, 0.93) << "the ears themselves grow in too";
    }
}

// What a grabbed frame draws, weighed by brightness: where its middle lies and how widely it
// spreads, and how sharp it is whatever its brightness (the energy of the steps between
// neighbouring pixels over the square of all the brightness).
struct Drawn {
    double centreX = 0, centreY = 0, spreadX = 0, spreadY = 0, sharpness = 0;
};

Drawn drawn(const QImage& frame) {
    const QImage gray = frame.convertToFormat(QImage::Format_Grayscale8);
    double mass = 0, sumX = 0, sumY = 0, sumXX = 0, sumYY = 0, steps = 0;
    for (int y = 0; y < gray.height() - 1; ++y) {
        const uchar* row = gray.constScanLine(y);
        const uchar* below = gray.constScanLine(y + 1);
        for (int x = 0; x < gray.width() - 1; ++x) {
            const double v = row[x];
            mass += v;
            sumX += v * x;
            sumY += v * y;
            sumXX += v * x * x;
            sumYY += v * y * y;
            const double dx = double(row[x + 1]) - v, dy = double(below[x]) - v;
            steps += dx * dx + dy * dy;
        }
    }
    Drawn d;
    if (mass <= 0) return d;
    d.centreX = sumX / mass;
    d.centreY = sumY / mass;
    d.spreadX = std::sqrt(sumXX / mass - d.centreX * d.centreX);
    d.spreadY = std::sqrt(sumYY / mass - d.centreY * d.centreY);
    d.sharpness = steps * gray.width() * gray.height() / (mass * mass);
    return d;
}

// The open panel's content held at moments of its coming in, the ears' picture held gone: the
// drawing blurs and shrinks about its middle as it nears gone, and is as sharp as the content
// itself at rest.
TEST_F(NotchViewTest, TheDrawnContentBlursAndShrinksAboutItsMiddleAsItNearsGone) {
    NotchLayout layout;
    layout.left.push_back(EarItem{"a"});
    for (const char* key : {"a", "b", "c", "d"}) layout.panel.push_back(PanelItem{key, PanelSize::Row, {}});
    layouts.setLayout(layout);
    for (const char* key : {"a", "b", "c", "d"}) send(key, VeskState::Running, std::string("Build of ") + key);
    OpenPanelPresenter openPanel{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    testing::ViewHarness view;
    host = testing::notchViewHost(700, 560, false);
    ASSERT_TRUE(load(view, {{"openPanel", QVariant::fromValue<QObject*>(&openPanel)}})) << view.errors().toStdString();
    testing::ViewHarness::wait(1000);
    QQuickItem* notch = view.item(QStringLiteral("view"));
    model.setExpanded(true);
    model.contentChanged();
    ASSERT_EQ(model.presentationName(), "expanded");
    // The motions under way now, the one of the panel's content coming and of the ears going.
    const auto motion = [&](const QString& name) {
        QPointer<QObject> found;
        for (QObject* candidate : notch->findChildren<QObject*>(name))
            if (candidate->property("running").toBool()) found = candidate;
        return found;
    };
    QPointer<QObject> comes = motion(QStringLiteral("contentArriving"));
    QPointer<QObject> goes = motion(QStringLiteral("contentLeaving"));
    ASSERT_TRUE(comes && goes);
    ASSERT_EQ(comes->property("item").value<QQuickItem*>(), shownContent(view));
    // The panel's content is drawn once, then its picture taken.
    for (int frame = 0; frame < 3; ++frame) {
        view.grab();
        testing::ViewHarness::wait(16);
    }
    ASSERT_TRUE(comes && goes);
    ASSERT_NE(comes->property("picture").value<QQuickItem*>(), nullptr) << "the panel's content has its picture";
    comes->setProperty("paused", true);
    goes->setProperty("paused", true);
    goes->setProperty("away", 1.0);
    // The shape finishes opening; the contents stay where they were held.
    testing::ViewHarness::wait(900);
    ASSERT_TRUE(comes && goes) << "held";
    // The picture follows a frame behind, as finely as the blur of that frame asks: the second
    // frame drawn at a moment shows it.
    const auto at = [&](double away) {
        comes->setProperty("away", away);
        view.grab();
        testing::ViewHarness::wait(16);
        return drawn(view.grab());
    };
    // Coming in, the content is blurred less and less; once it has come it shows itself.
    const Drawn nearlyGone = at(0.9), half = at(0.5), resting = at(0);
    comes->setProperty("paused", false);
    goes->setProperty("paused", false);
    testing::ViewHarness::wait(900);
    ASSERT_EQ(pictures(view).count, 0);
    const Drawn content = drawn(view.grab());

    EXPECT_NEAR(resting.sharpness, content.sharpness, content.sharpness * 0.1) << "sharp when it has come";
    EXPECT_LT(half.sharpness, resting.sharpness * 0.7) << "blurred half-way";
    EXPECT_LT(nearlyGone.sharpness, half.sharpness * 0.8) << "more blurred nearer gone";
    // Shrunk about the middle of the shape it fills: what is drawn moves towards that middle as
    // far as the scale says, and no further.
    QQuickItem* shape = view.item(QStringLiteral("notchShape"));
    const QPointF middle = shape->mapToScene(QPointF(shape->width() / 2, shape->height() / 2));
    for (const auto& [moment, away] : {std::pair{half, 0.5}, std::pair{nearlyGone, 0.9}}) {
        const double scale = 1 - 0.1 * away;
        EXPECT_NEAR(moment.centreX, middle.x() + (resting.centreX - middle.x()) * scale, 6) << "about its middle";
        EXPECT_NEAR(moment.centreY, middle.y() + (resting.centreY - middle.y()) * scale, 6);
    }
    EXPECT_LT(half.spreadX / resting.spreadX, 0.97) << "shrunk half-way";
    EXPECT_LT(nearlyGone.spreadX / resting.spreadX, half.spreadX / resting.spreadX) << "smaller nearer gone";
    EXPECT_LT(nearlyGone.spreadY / resting.spreadY, 0.95);
}

// The open panel's content coming in, frame by frame: its picture follows it while it blurs in,
// and once it has all but come with the shape grown to hold it whole, the content itself shows
// for the rest of the motion and no picture of it is taken again.
TEST_F(NotchViewTest, TheContentThatHasComeShowsItselfForTheRestOfTheMotion) {
    NotchLayout layout;
    for (const char* key : {"a", "b", "c"}) layout.panel.push_back(PanelItem{key, PanelSize::Row, {}});
    layouts.setLayout(layout);
    for (const char* key : {"a", "b", "c"}) send(key, VeskState::Running, std::string("Build of ") + key);
    OpenPanelPresenter openPanel{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    testing::ViewHarness view;
    host = testing::notchViewHost(700, 560, false);
    ASSERT_TRUE(load(view, {{"openPanel", QVariant::fromValue<QObject*>(&openPanel)}})) << view.errors().toStdString();
    testing::ViewHarness::wait(1000);
    QQuickItem* notch = view.item(QStringLiteral("view"));
    model.setExpanded(true);
    model.contentChanged();
    QPointer<QObject> comes;
    for (QObject* candidate : notch->findChildren<QObject*>(QStringLiteral("contentArriving")))
        if (candidate->property("running").toBool()) comes = candidate;
    ASSERT_TRUE(comes);
    QQuickItem* content = shownContent(view);
    ASSERT_NE(content, nullptr);
    QQuickItem* shape = view.item(QStringLiteral("notchShape"));
    // Each frame while the motion runs: whether the content's picture is drawn, or the content.
    int pictured = 0, itselfBeforeTheEnd = 0, picturedAgain = 0;
    bool shownItself = false;
    for (int waited = 0; waited < 3000 && comes; waited += 8) {
        view.grab();
        if (!comes) break;
        auto* picture = comes->property("picture").value<QQuickItem*>();
        const bool drawnAsPicture = picture && picture->property("hasPicture").toBool() && picture->opacity() > 0;
        if (drawnAsPicture) {
            ++pictured;
            if (shownItself) ++picturedAgain;
            EXPECT_DOUBLE_EQ(content->opacity(), 0) << "never the content and its picture together";
        } else if (pictured > 0 && content->opacity() > 0) {
            shownItself = true;
            ++itselfBeforeTheEnd;
            EXPECT_GE(shape->width(), content->width() - 0.5) << "the shape holds the content whole";
            EXPECT_GE(shape->height(), content->height() - 0.5);
            EXPECT_GT(content->opacity(), 0.97) << "all but come";
            // Drawn a hair smaller its edges would fall between pixels, softer than the picture was.
            EXPECT_DOUBLE_EQ(content->scale(), 1) << "at its resting size";
        }
        testing::ViewHarness::wait(8);
    }
    EXPECT_FALSE(comes) << "the motion ended";
    EXPECT_GE(pictured, 3) << "it blurs in through its picture";
    EXPECT_GE(itselfBeforeTheEnd, 1) << "the content itself shows for the motion's last frames";
    EXPECT_EQ(picturedAgain, 0) << "no picture once the content shows itself";
    EXPECT_DOUBLE_EQ(content->opacity(), 1);
}

// Changes of presentation one after another, many cut short mid-motion, each frame drawn: every
// one draws, and the content shown at the end rests sharp at its size with nothing over it.
TEST_F(NotchViewTest, ManyChangesCutShortMidMotionAllDraw) {
    place({"a"}, {"b"});
    send("a");
    send("b");
    OpenPanelPresenter openPanel{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    testing::ViewHarness view;
    host = testing::notchViewHost(700, 560, false);
    ASSERT_TRUE(load(view, {{"openPanel", QVariant::fromValue<QObject*>(&openPanel)}})) << view.errors().toStdString();
    const int pauses[] = {0, 16, 40, 90, 5, 150, 30, 300};
    for (int turn = 0; turn < 24; ++turn) {
        model.setExpanded(turn % 2 == 0);
        model.contentChanged();
        for (int waited = 0; waited < pauses[turn % 8]; waited += 16) {
            view.grab();
            testing::ViewHarness::wait(16);
        }
        view.grab();
    }
    testing::ViewHarness::wait(1000);
    view.grab();
    EXPECT_EQ(pictures(view).count, 0) << "nothing left standing in a content's place";
    QQuickItem* content = shownContent(view);
    ASSERT_NE(content, nullptr);
    EXPECT_DOUBLE_EQ(content->opacity(), 1);
    EXPECT_DOUBLE_EQ(content->scale(), 1);
    EXPECT_EQ(view.items(QStringLiteral("panelContent")).size() + view.items(QStringLiteral("leftEar")).size(), 1u)
        << "only the content shown is left";
}

// The contents whose views the notch has asked the engine for, in name order.
std::string loadedContents(QQuickItem* view) {
    QQmlExpression kinds(qmlContext(view), view, QStringLiteral("Object.keys(loadedContents).sort().join(' ')"));
    return kinds.evaluate().toString().toStdString();
}

TEST_F(NotchViewTest, ThePeekLoadsOnceDrawnAndTheOpenPanelOnlyWhenThePointerComesNear) {
    place({"a"}, {});
    send("a");
    host = testing::notchViewHost(700, 48, false);
    testing::ViewHarness view(1, Qt::white);
    ASSERT_TRUE(load(view)) << view.errors().toStdString();
    QQuickItem* notch = view.item(QStringLiteral("view"));
    ASSERT_NE(notch, nullptr);
    view.grab();
    testing::ViewHarness::wait(300);
    EXPECT_EQ(loadedContents(notch), "peek") << "only the peek, which shows unasked, loads after the first frame";

    emit model.pointerApproached();
    EXPECT_EQ(loadedContents(notch), "expanded peek");
    QObject* panel = qvariant_cast<QObject*>(
        QQmlExpression(qmlContext(notch), notch, QStringLiteral("loadedContents.expanded")).evaluate());
    ASSERT_NE(panel, nullptr);
    for (int waited = 0; waited < 5000 && panel->property("status").toInt() == QQmlComponent::Loading; waited += 20)
        testing::ViewHarness::wait(20);
    EXPECT_EQ(panel->property("status").toInt(), QQmlComponent::Ready) << "loaded in the background";

    // Opening now makes the panel from what was loaded, without loading it again.
    model.setExpanded(true);
    model.contentChanged();
    view.grab();
    EXPECT_EQ(qvariant_cast<QObject*>(
                  QQmlExpression(qmlContext(notch), notch, QStringLiteral("loadedContents.expanded")).evaluate()),
              panel);
}

TEST_F(NotchViewTest, OnTheOpenPanelASecondaryClickOffersTheMenuOfWhatItLandsOn) {
    NotchLayout layout;
    layout.panel.push_back(PanelItem{"a", PanelSize::Row, {}});
    layout.panel.push_back(PanelItem{"b", PanelSize::Card, {}});
    layout.panel.push_back(PanelItem{"c", PanelSize::Tile, {}});
    layouts.setLayout(layout);
    for (const char* key : {"a", "b", "c"}) send(key);
    OpenPanelPresenter openPanel{openPanelPorts(data, dataWiring, model, scheduler, interactions)};
    model.setExpanded(true);
    model.contentChanged();
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, {{"openPanel", QVariant::fromValue<QObject*>(&openPanel)}, {"viewHeight", 560}}))
        << view.errors().toStdString();
    view.grab();
    ASSERT_EQ(model.presentationName(), "expanded");
    const QList<QQuickItem*> units = view.items(QStringLiteral("panelUnit"));
    ASSERT_EQ(units.size(), 3);
    QQuickWindow& window = view.window();
    const auto firstTitle = [&] { return menu.shown.empty() ? std::string() : menu.shown.back().front().title; };
    // Each unit, wherever on it: its own menu, which starts with "Dismiss" for a card at rest.
    for (QQuickItem* unit : units) {
        const std::size_t before = menu.shown.size();
        const QPointF centre = unit->mapToScene(QPointF(unit->width() / 2, unit->height() / 2));
        QTest::mouseClick(&window, Qt::RightButton, {}, centre.toPoint());
        ASSERT_EQ(menu.shown.size(), before + 1) << "one menu for one click";
        EXPECT_EQ(firstTitle(), "Dismiss");
    }
    // The panel's own background, below its last unit: the notch's menu.
    const QRectF shape = view.geometry(QStringLiteral("notchShape"));
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(int(shape.center().x()), int(shape.bottom() - 3)));
    EXPECT_EQ(firstTitle(), "Edit Layout\u2026");
}

}  // namespace notch_view_test
}  // namespace nimbril

namespace nimbril {
namespace notch_view_test {

// The layout editor in the open notch, driven by the pointer as the person drives it.
class EditorViewTest : public NotchViewTest {
protected:
    void open(testing::ViewHarness& view) {
        model.setEditor(&editor);
        model.contentChanged();
        ASSERT_TRUE(load(view, {{"viewHeight", 560}})) << view.errors().toStdString();
        view.grab();
        ASSERT_EQ(model.presentationName(), "editing");
    }
    static NotchLayout twoEars() {
        NotchLayout layout;
        layout.left = {EarItem{"a"}, EarItem{"b"}};
        layout.right = {EarItem{"c"}};
        return layout;
    }
    static void drag(QQuickWindow& window, QPointF from, QPointF to) {
        QTest::mousePress(&window, Qt::LeftButton, {}, from.toPoint());
        constexpr int kSteps = 12;
        for (int n = 1; n <= kSteps; ++n) {
            const QPointF at = from + (to - from) * n / kSteps;
            QTest::mouseMove(&window, at.toPoint(), 10);
        }
        QTest::mouseRelease(&window, Qt::LeftButton, {}, to.toPoint(), 10);
    }

    LayoutEditorModel editor{twoEars(), [](const std::string& key) { return "Item " + key; }};
};

// The first shown item of that name: an ear builds each chip in all of its renderings.
QQuickItem* shown(const testing::ViewHarness& view, const QString& name) {
    const auto found = view.items(name);
    for (QQuickItem* item : found)
        if (item->isVisible()) return item;
    return found.value(0);
}

// Where an item is drawn in the window; items a Repeater made are found through the item tree.
QRectF drawnAt(const testing::ViewHarness& view, const char* name) {
    QQuickItem* found = shown(view, QString::fromLatin1(name));
    return found ? found->mapRectToScene(QRectF(0, 0, found->width(), found->height())) : QRectF();
}

std::vector<std::string> keysOf(const std::vector<EarItem>& ear) {
    std::vector<std::string> keys;
    for (const EarItem& item : ear) keys.push_back(item.key);
    return keys;
}

TEST_F(EditorViewTest, AnEarChipDraggedToTheOtherEarMovesThereAndAShortMoveIsAClick) {
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view));
    const QRectF chip = drawnAt(view, "earChip_a");
    const QRectF rightEar = view.geometry(QStringLiteral("editorRightEar"));
    ASSERT_FALSE(chip.isEmpty());
    ASSERT_FALSE(rightEar.isEmpty());
    // Under 4 pt the press is a click: it selects and moves nothing.
    drag(view.window(), chip.center(), chip.center() + QPointF(3, 0));
    EXPECT_EQ(editor.selectedKey(), "a");
    EXPECT_FALSE(editor.hasChanges());
    drag(view.window(), chip.center(), QPointF(rightEar.right() - 10, rightEar.center().y()));
    EXPECT_EQ(keysOf(editor.editor().draft.left), (std::vector<std::string>{"b"}));
    EXPECT_EQ(keysOf(editor.editor().draft.right), (std::vector<std::string>{"c", "a"}));
    EXPECT_FALSE(editor.dragging());
    EXPECT_EQ(editor.selectedKey(), "") << "a drag clears the selection";
}

TEST_F(EditorViewTest, TheDragPreviewFollowsThePointerFadedUntilItWouldLand) {
    struct Case {
        const char* name;
        bool listed;      // whether the catalog knows the dragged key
        bool overTheEar;  // the pointer rests over the right ear, else over nothing
        bool shows;
        double opacity;
    };
    const Case cases[] = {
        {"over the other ear", true, true, true, 1.0},
        {"over nothing", true, false, true, 0.6},
        {"without a catalog entry", false, true, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dragged chip shows the live card's title and the entry's symbol in its tint.
        NotchLayout tinted = twoEars();
        tinted.appearance["a"] = VeskAppearance{IconTint::Orange, std::nullopt, true};
        LayoutEditorModel titled{
            tinted, [listed = c.listed](const std::string& key) { return listed ? "Item " + key : std::string(); }};
        titled.symbolFor = [](const std::string&) { return std::string("star"); };
        Vesk live;
        live.payload.id = "a";
        live.payload.title = "Live a";
        titled.liveCards = [card = std::make_shared<const Vesk>(live)] { return std::vector<VeskPtr>{card}; };
        model.setEditor(&titled);
        model.contentChanged();
        testing::ViewHarness view;
        ASSERT_TRUE(load(view, {{"viewHeight", 560}})) << view.errors().toStdString();
        view.grab();
        const QRectF chip = drawnAt(view, "earChip_a");
        const QRectF rightEar = view.geometry(QStringLiteral("editorRightEar"));
        const QRectF leftEar = view.geometry(QStringLiteral("editorLeftEar"));
        ASSERT_FALSE(chip.isEmpty());
        // Over nothing: the notch itself, between the ears.
        const QPointF to = c.overTheEar ? QPointF(rightEar.right() - 10, rightEar.center().y())
                                        : QPointF((leftEar.right() + rightEar.left()) / 2, rightEar.center().y());
        QQuickWindow& window = view.window();
        QTest::mousePress(&window, Qt::LeftButton, {}, chip.center().toPoint());
        for (int n = 1; n <= 12; ++n)
            QTest::mouseMove(&window, (chip.center() + (to - chip.center()) * n / 12).toPoint(), 10);
        view.grab();
        ASSERT_TRUE(titled.dragging());
        QQuickItem* preview = view.items(QStringLiteral("dragPreview")).value(0);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->isVisible(), c.shows);
        if (c.shows) {
            const QRectF drawn = drawnAt(view, "dragPreview");
            EXPECT_NEAR(drawn.center().x(), to.toPoint().x(), 1.0);
            EXPECT_NEAR(drawn.center().y(), to.toPoint().y(), 1.0);
            EXPECT_DOUBLE_EQ(preview->opacity(), c.opacity);
            EXPECT_GT(drawn.width(), 20);
            QQuickItem* title = preview->findChild<QQuickItem*>(QStringLiteral("dragPreviewTitle"));
            QQuickItem* symbol = preview->findChild<QQuickItem*>(QStringLiteral("dragPreviewSymbol"));
            QQuickItem* capsule = preview->findChild<QQuickItem*>(QStringLiteral("dragPreviewCapsule"));
            ASSERT_TRUE(title && symbol && capsule);
            EXPECT_EQ(title->property("text").toString(), "Live a");
            EXPECT_EQ(symbol->property("symbol").toString(), "star");
            EXPECT_EQ(symbol->property("color").value<QColor>(), toQColor(color(IconTint::Orange)));
            EXPECT_EQ(capsule->property("color").value<QColor>(), QColor::fromRgbF(0.2, 0.2, 0.2, 1)) << "opaque";
            // The shadow: the capsule's shape 4 points down, blurred 10 points, black at half.
            QQuickItem* shadow = preview->findChild<QQuickItem*>(QStringLiteral("dragPreviewShadow"));
            ASSERT_NE(shadow, nullptr);
            const double reach = shadow->property("reach").toDouble();
            EXPECT_EQ(reach, 15);
            const QRectF shape = shadow->mapRectToScene(QRectF(0, 0, shadow->width(), shadow->height()))
                                     .adjusted(reach, reach, -reach, -reach);
            EXPECT_EQ(shape, drawn.translated(0, 4));
            EXPECT_EQ(shadow->property("blurRadius").toDouble(), 10);
            EXPECT_EQ(shadow->property("cornerRadius").toDouble(), drawn.height() / 2);
            EXPECT_EQ(shadow->property("color").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.5));
        }
        QTest::mouseRelease(&window, Qt::LeftButton, {}, to.toPoint(), 10);
        EXPECT_FALSE(titled.dragging());
        model.setEditor(nullptr);
    }
}

// A soft shadow over white, read down the middle of a wide shape's top edge and across its
// left end: its darkness falls off as a Gaussian of half the blur radius from half its colour's
// opacity at the edge, and nothing is left 15 points out.
TEST(SoftShadowView, ItsDarknessFallsOffAsAGaussianOfHalfTheBlurRadius) {
    testing::ViewHarness view(1, Qt::white);
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Item {
    width: 320
    height: 120
    SoftShadow {
        objectName: "shadow"
        x: 60 - reach
        y: 40 - reach
        width: 200 + 2 * reach
        height: 40 + 2 * reach
        cornerRadius: 20
        blurRadius: 10
        color: Qt.rgba(0, 0, 0, 0.5)
    }
})"))) << view.errors().toStdString();
    view.grab();
    const double sigma = 5;
    // A strip `across` points wide, blurred, at `d` points outside its edge.
    auto strip = [&](double d, double across) {
        return 0.5 * (std::erfc(d / (sigma * std::sqrt(2.0))) - std::erfc((d + across) / (sigma * std::sqrt(2.0))));
    };
    auto darkness = [&](QPointF at) { return 1.0 - view.colorAtRoot(at).redF(); };
    for (double d : {0.5, 2.5, 5.5, 8.5, 11.5}) {
        SCOPED_TRACE(d);
        const double expected = 0.5 * strip(d, 40);
        EXPECT_NEAR(darkness({160, 40 - d}), expected, 0.012) << "above the top edge";
        EXPECT_NEAR(darkness({160, 80 + d}), expected, 0.012) << "below the bottom edge";
    }
    EXPECT_NEAR(darkness({160, 60}), 0.5 * (1 - std::erfc(20 / (sigma * std::sqrt(2.0)))), 0.01)
        << "inside, the whole half";
    EXPECT_GT(darkness({160, 40 - 8.5}), 0.02) << "still seen 8 points out";
    EXPECT_LT(darkness({160, 40 - 15.5}), 1.5 / 255) << "gone 15 points out";
    EXPECT_LT(darkness({60 - 15.5, 60}), 1.5 / 255) << "gone 15 points beyond the end";
    EXPECT_GT(darkness({60 - 5.5, 60}), darkness({60 - 10.5, 60}));
    QQuickItem* shadow = view.item(QStringLiteral("shadow"));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->property("drawnCount").toInt(), 1);
    view.grab();
    EXPECT_EQ(shadow->property("drawnCount").toInt(), 1) << "made once for its size";
}

// A shadow of a line of text over white: dark about its glyphs, lighter than the shadow of its
// whole box, nothing left 14 points out, and made again when its text changes.
TEST(SoftShadowView, AShadowOfTextDarkensAboutItsGlyphsOnly) {
    testing::ViewHarness view(1, Qt::white);
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Item {
    width: 320
    height: 120
    SoftShadow {
        objectName: "glyphs"
        x: 60 - reach
        y: 20 - reach
        width: 200 + 2 * reach
        height: 20 + 2 * reach
        text: "Move your pointer up"
        font.pixelSize: 16
        blurRadius: 8
        color: Qt.rgba(0, 0, 0, 0.6)
    }
    SoftShadow {
        x: 60 - reach
        y: 80 - reach
        width: 200 + 2 * reach
        height: 20 + 2 * reach
        blurRadius: 8
        color: Qt.rgba(0, 0, 0, 0.6)
    }
})"))) << view.errors().toStdString();
    view.grab();
    auto darkness = [&](QPointF at) { return 1.0 - view.colorAtRoot(at).redF(); };
    const double glyphs = darkness({110, 30}), box = darkness({110, 90});
    EXPECT_GT(glyphs, 0.08) << "about the glyphs";
    EXPECT_LT(glyphs, box) << "the glyphs cast less than their whole box";
    EXPECT_LE(box, 0.6 + 1.5 / 255) << "never darker than its colour";
    EXPECT_LT(darkness({110, 20 - 14}), 1.5 / 255) << "gone 14 points above";
    EXPECT_LT(darkness({60 - 14, 30}), 1.5 / 255) << "gone 14 points before the text";
    EXPECT_LT(darkness({258, 30}), 1.5 / 255) << "nothing well past the text's end";
    QQuickItem* shadow = view.item(QStringLiteral("glyphs"));
    ASSERT_NE(shadow, nullptr);
    const int drawn = shadow->property("drawnCount").toInt();
    shadow->setProperty("text", QStringLiteral("Move"));
    view.grab();
    EXPECT_EQ(shadow->property("drawnCount").toInt(), drawn + 1) << "made again for the new text";
    EXPECT_LT(darkness({230, 30}), 1.5 / 255) << "nothing where the longer text went on";
}

TEST_F(EditorViewTest, AChipWhoseRuleIsNotAlwaysShowsItsBadge) {
    NotchLayout layout = twoEars();
    layout.right[0].rule = EarRule::Alerts;
    LayoutEditorModel ruled{layout, [](const std::string&) { return std::string(); }};
    ruled.symbolFor = [](const std::string& key) { return key == "c" ? std::string("timer") : std::string(); };
    model.setEditor(&ruled);
    model.contentChanged();
    testing::ViewHarness view;
    ASSERT_TRUE(load(view, {{"viewHeight", 560}})) << view.errors().toStdString();
    view.grab();
    QQuickItem* always = shown(view, QStringLiteral("ruleBadge_a"));
    QQuickItem* alerts = shown(view, QStringLiteral("ruleBadge_c"));
    ASSERT_NE(always, nullptr);
    ASSERT_NE(alerts, nullptr);
    EXPECT_FALSE(always->isVisible());
    EXPECT_TRUE(alerts->isVisible());
    EXPECT_EQ(alerts->property("symbol").toString(), "bell.fill");
    // The catalog's symbol leads the title and the badge follows it, inside the chip.
    EXPECT_TRUE(drawnAt(view, "earChip_c").contains(drawnAt(view, "ruleBadge_c")));
    QQuickItem* symbol = shown(view, QStringLiteral("chipSymbol_c"));
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(symbol->isVisible());
    EXPECT_FALSE(view.items(QStringLiteral("chipSymbol_a")).value(0)->isVisible());
    EXPECT_LT(drawnAt(view, "chipSymbol_c").right(), drawnAt(view, "ruleBadge_c").left());
    model.setEditor(nullptr);
}

TEST_F(EditorViewTest, TheEarRowIsAtLeast32HighAndASelectedChipShowsItsRemoveBadge) {
    model.setGeometry(notchScreen(false));
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view));
    EXPECT_EQ(view.geometry(QStringLiteral("editorLeftEar")).height(), 32);
    QQuickItem* badge = view.items(QStringLiteral("removeBadge")).value(0);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    editor.toggleSelection("left", "a");
    view.grab();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->width(), 20);
    const QRectF at = drawnAt(view, "removeBadge");
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, at.center().toPoint());
    EXPECT_EQ(keysOf(editor.editor().draft.left), (std::vector<std::string>{"b"}));
}

TEST_F(EditorViewTest, DoneAndCancelEndEditingThroughTheInteractions) {
    std::vector<bool> ended;
    VeskInteractions record;
    record.finishEditing = [&](bool commit) { ended.push_back(commit); };
    ViewInteractions bound{record, nullptr, menu};
    testing::ViewHarness view;
    model.setEditor(&editor);
    model.contentChanged();
    const QVariantMap properties{{"model", QVariant::fromValue<QObject*>(&model)},
                                 {"ears", QVariant::fromValue<QObject*>(&ears)},
                                 {"arrangement", QVariant::fromValue<QObject*>(&arrangement)},
                                 {"interactions", QVariant::fromValue<QObject*>(&bound)},
                                 {"viewHeight", 560}};
    ASSERT_TRUE(view.load(kHost, properties)) << view.errors().toStdString();
    view.grab();
    for (const char* name : {"cancelButton", "doneButton"}) {
        const QRectF button = drawnAt(view, name);
        ASSERT_FALSE(button.isEmpty()) << name;
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, button.center().toPoint());
    }
    EXPECT_EQ(ended, (std::vector<bool>{false, true}));
    EXPECT_TRUE(view.items(QStringLiteral("revertButton")).value(0) == nullptr ||
                !view.items(QStringLiteral("revertButton")).value(0)->isVisible());
}

// Setups with its symbol, and Revert with its own once the draft differs; Revert brings the
// opened layout back and goes again.
TEST_F(EditorViewTest, SetupsAndRevertCarryTheirSymbols) {
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view));
    const auto footer = [&] {
        std::vector<std::pair<std::string, std::string>> shownButtons;
        for (const char* name : {"setupsButton", "revertButton"}) {
            QQuickItem* button = shown(view, QString::fromLatin1(name));
            if (button && button->isVisible())
                shownButtons.emplace_back(button->property("title").toString().toStdString(),
                                          button->property("icon").toString().toStdString());
        }
        return shownButtons;
    };
    using Buttons = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(footer(), (Buttons{{"Setups", "square.grid.2x2"}}));
    editor.remove("left", "a");
    view.grab();
    EXPECT_EQ(footer(), (Buttons{{"Setups", "square.grid.2x2"}, {"Revert", "arrow.uturn.backward"}}));
    const QRectF revert = drawnAt(view, "revertButton");
    ASSERT_FALSE(revert.isEmpty());
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, revert.center().toPoint());
    view.grab();
    EXPECT_EQ(keysOf(editor.editor().draft.left), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(footer(), (Buttons{{"Setups", "square.grid.2x2"}}));
}

}  // namespace notch_view_test
}  // namespace nimbril

namespace nimbril {
namespace notch_view_test {

CatalogEntry catalogEntry(std::string id, std::string title, CatalogEntry::Kind kind = CatalogEntry::Kind::builtin) {
    CatalogEntry entry;
    entry.id = std::move(id);
    entry.title = std::move(title);
    entry.icon = "bolt";
    entry.summary = "Summary of " + entry.title;
    entry.kind = kind;
    return entry;
}

// The editor's panel, tray, dock and inspector over the notch's data, driven by the pointer.
class EditorPartsViewTest : public EditorViewTest {
protected:
    void SetUp() override {
        EditorViewTest::SetUp();
        dataWiring.catalog.entries = [] {
            return std::vector<CatalogEntry>{catalogEntry("builtin.weather", "Weather"), catalogEntry("a", "Alpha"),
                                             catalogEntry("tool.ruler", "Ruler", CatalogEntry::Kind::tool)};
        };
    }
    // The editor opened on `layout`, its parts bound to the data.
    void open(
        testing::ViewHarness& view, const NotchLayout& layout,
        std::function<std::string(const std::string&)> titles = [](const std::string&) { return std::string(); },
        std::function<std::string(const std::string&)> symbols = {}) {
        parts = std::make_unique<LayoutEditorModel>(layout, std::move(titles));
        if (symbols) parts->symbolFor = std::move(symbols);
        EditorContentPorts ports;
        ports.openSettings = [this](const std::string& id) { settingsOpened.push_back(id); };
        parts->setContent(new EditorContent(*parts, data, dataWiring.directory, scheduler, ports));
        model.setEditor(parts.get());
        model.contentChanged();
        ASSERT_TRUE(load(view, {{"viewHeight", 640}})) << view.errors().toStdString();
        view.grab();
        ASSERT_EQ(model.presentationName(), "editing");
    }
    void TearDown() override { model.setEditor(nullptr); }

    std::unique_ptr<LayoutEditorModel> parts;
    std::vector<std::string> settingsOpened;
};

TEST_F(EditorPartsViewTest, AnEarKeyWithALiveCardIsDrawnByTheNotchsOwnChipAndOneArrivingShowsAtOnce) {
    send("a", VeskState::Running, "Deploy");
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view, twoEars(), [this](const std::string& key) {
        const auto entry = data.entry(key);
        return entry ? entry->title : std::string();
    }));
    QQuickItem* live = shown(view, QStringLiteral("editorLiveChip_a"));
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isVisible());
    EXPECT_TRUE(drawnAt(view, "earChip_a").contains(drawnAt(view, "editorLiveChip_a")));
    EXPECT_TRUE(shown(view, QStringLiteral("chipGlance"))->isVisible()) << "icon and value, as the notch draws it";
    EXPECT_FALSE(shown(view, QStringLiteral("chipTitle_a"))->isVisible()) << "the live chip, not the title";
    // Without a card and without a catalog entry, nothing but the padding.
    EXPECT_EQ(shown(view, QStringLiteral("editorLiveChip_b")), nullptr);
    EXPECT_FALSE(shown(view, QStringLiteral("chipTitle_b"))->isVisible());
    EXPECT_FALSE(shown(view, QStringLiteral("chipSymbol_b"))->isVisible());
    send("c");
    view.grab();
    ASSERT_NE(shown(view, QStringLiteral("editorLiveChip_c")), nullptr);
    EXPECT_TRUE(shown(view, QStringLiteral("editorLiveChip_c"))->isVisible());
}

TEST_F(EditorPartsViewTest, ACrowdedEarShowsIconsOnlyThenATightRowClippedAwayFromTheNotch) {
    struct Case {
        const char* name;
        int count;
        const char* title;  // before each key
        int chosen;         // full, icon-only, tight
    };
    const Case cases[] = {{"two short titles", 2, "", 0},
                          {"five long titles", 5, "A rather long title for ", 1},
                          {"fourteen", 14, "", 2}};
    const auto symbols = [](const std::string&) { return std::string("star.fill"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotchLayout layout;
        for (int n = 0; n < c.count; ++n) {
            layout.left.push_back(EarItem{"L" + std::to_string(n)});
            layout.right.push_back(EarItem{"R" + std::to_string(n)});
        }
        testing::ViewHarness view;
        const auto titles = [prefix = std::string(c.title)](const std::string& key) { return prefix + key; };
        ASSERT_NO_FATAL_FAILURE(open(view, layout, titles, symbols));
        for (const char* side : {"editorLeftEar", "editorRightEar"}) {
            SCOPED_TRACE(side);
            const bool left = std::string(side) == "editorLeftEar";
            QQuickItem* ear = view.item(QString::fromLatin1(side));
            ASSERT_NE(ear, nullptr);
            QQuickItem* renderings = nullptr;
            for (QQuickItem* found : view.items(QStringLiteral("earRenderings")))
                if (found->parentItem() == ear) renderings = found;
            ASSERT_NE(renderings, nullptr);
            EXPECT_EQ(renderings->property("chosen").toInt(), c.chosen);
            const QRectF bounds = ear->mapRectToScene(QRectF(0, 0, ear->width(), ear->height()));
            const std::string prefix = left ? "L" : "R";
            const QRectF first = drawnAt(view, ("earChip_" + prefix + "0").c_str());
            const QRectF last = drawnAt(view, ("earChip_" + prefix + std::to_string(c.count - 1)).c_str());
            // The chip next to the notch is always whole; the far one is cut only when crowded.
            const QRectF nearest = left ? last : first;
            const QRectF farthest = left ? first : last;
            EXPECT_TRUE(bounds.contains(nearest));
            EXPECT_EQ(bounds.contains(farthest), c.chosen < 2);
            EXPECT_EQ(shown(view, QString::fromStdString("chipTitle_" + prefix + "0"))->isVisible(), c.chosen == 0)
                << "titles only on full chips";
        }
        model.setEditor(nullptr);
    }
}

TEST(AddRowViewTest, ANeedsNoteStaysOnOneLineCutAtItsEndWithoutSqueezingTheTitleAway) {
    struct Case {
        const char* needs;
        bool cut;
    };
    const Case cases[] = {
        {"Needs setting up", false},
        {"Needs a signed-in account with the organisation's single sign-on and two more things", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needs);
        testing::ViewHarness view;
        ASSERT_TRUE(view.load(QStringLiteral(R"(
AddRow {
    width: 300
    required property string needs
    entry: ({ "title": "Weather forecast", "summary": "Today and the next days", "icon": "sun.max", "needs": needs })
})"),
                              {{"needs", QString::fromLatin1(c.needs)}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* note = view.item(QStringLiteral("addRowNeeds"));
        QQuickItem* word = view.item(QStringLiteral("addRowAction"));
        ASSERT_TRUE(note && word && note->isVisible());
        EXPECT_EQ(note->property("lineCount").toInt(), 1);
        EXPECT_EQ(note->property("truncated").toBool(), c.cut);
        const QRectF noteBox = note->mapRectToScene({0, 0, note->width(), note->height()});
        const QRectF wordBox = word->mapRectToScene({0, 0, word->width(), word->height()});
        EXPECT_LE(noteBox.right(), wordBox.left() + 0.5) << "before the action's word";
        EXPECT_LE(noteBox.width(), 300.0 / 2) << "the title and summary keep at least half the room";
        EXPECT_GT(noteBox.left(), 120) << "the title is not squeezed to nothing";
    }
}

TEST(FitWidthViewTest, TheChildKeepsItsNaturalSizeCentredAndPinnedToTheChosenEdge) {
    struct Case {
        const char* name;
        double bounds;
        double child;
        bool trailing;
        double x;
    };
    const Case cases[] = {
        {"wider, pinned right: loses its left part", 60, 100, true, -40},
        {"wider, pinned left: loses its right part", 60, 100, false, 0},
        {"narrower, pinned right", 60, 40, true, 20},
        {"narrower, pinned left", 60, 40, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ViewHarness view;
        ASSERT_TRUE(view.load(QStringLiteral(R"(
FitWidth {
    id: fit
    property real childWidth
    height: 30
    clip: true
    Rectangle { objectName: "child"; implicitWidth: fit.childWidth; implicitHeight: 10; color: "white" }
})"),
                              {{"width", c.bounds}, {"childWidth", c.child}, {"trailing", c.trailing}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* child = view.item(QStringLiteral("child"));
        ASSERT_NE(child, nullptr);
        EXPECT_DOUBLE_EQ(child->x(), c.x);
        EXPECT_DOUBLE_EQ(child->width(), c.child) << "never squeezed";
        EXPECT_DOUBLE_EQ(child->y(), 10) << "vertically centred";
        EXPECT_DOUBLE_EQ(view.root()->implicitWidth(), c.child);
    }
}

// Selecting an item fades the inspector in and eases the chip's stroke in; a drag eases the
// dragged chip down to 0.3. A still picture draws each at once.
TEST_F(EditorPartsViewTest, SelectionAndDragEaseInWhileMovingAndLandAtOnceWhenStill) {
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still ? "still" : "moving");
        host = testing::notchViewHost(700, 48, still);
        testing::ViewHarness view;
        ASSERT_NO_FATAL_FAILURE(open(view, twoEars()));
        QQuickItem* chip = shown(view, QStringLiteral("earChip_a"));
        ASSERT_NE(chip, nullptr);
        QQuickItem* stroke = nullptr;
        for (QQuickItem* fill : view.items(QStringLiteral("editableFill")))
            if (fill->parentItem() == chip) stroke = fill;
        ASSERT_NE(stroke, nullptr);
        auto strokeAlpha = [&] {
            return stroke->property("border").value<QObject*>()->property("color").value<QColor>().alphaF();
        };

        parts->toggleSelection("left", "a");
        QQuickItem* inspector = view.items(QStringLiteral("editorInspectorSlot")).value(0);
        ASSERT_NE(inspector, nullptr);
        if (still) {
            EXPECT_DOUBLE_EQ(inspector->opacity(), 1);
            EXPECT_NEAR(strokeAlpha(), 0.7, 0.01);
        } else {
            EXPECT_LT(inspector->opacity(), 1) << "the inspector fades in";
            EXPECT_LT(strokeAlpha(), 0.7);
            QTRY_COMPARE(inspector->opacity(), 1.0);
            QTRY_VERIFY(std::abs(strokeAlpha() - 0.7) < 0.01);
        }
        parts->toggleSelection("left", "a");

        const QPointF from = drawnAt(view, "earChip_a").center();
        QQuickWindow& window = view.window();
        QTest::mousePress(&window, Qt::LeftButton, {}, from.toPoint());
        for (int n = 1; n <= 6; ++n) QTest::mouseMove(&window, (from + QPointF(0, 4.0 * n)).toPoint(), 10);
        ASSERT_TRUE(parts->dragging());
        chip = shown(view, QStringLiteral("earChip_a"));
        if (still) {
            EXPECT_DOUBLE_EQ(chip->opacity(), 0.3);
        } else {
            EXPECT_GT(chip->opacity(), 0.3) << "the dragged chip fades";
            QTRY_COMPARE(chip->opacity(), 0.3);
        }
        QTest::mouseRelease(&window, Qt::LeftButton, {}, (from + QPointF(0, 24)).toPoint(), 10);
        model.setEditor(nullptr);
    }
}

TEST_F(EditorPartsViewTest, ADockRowDraggedOntoThePanelAddsItsSource) {
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view, twoEars()));
    const QRectF row = drawnAt(view, "dockRow_builtin.weather");
    const QRectF panel = drawnAt(view, "editorPanel");
    ASSERT_FALSE(row.isEmpty());
    ASSERT_FALSE(panel.isEmpty());
    drag(view.window(), row.center(), panel.center());
    ASSERT_EQ(parts->editor().draft.panel.size(), 1u);
    EXPECT_EQ(parts->editor().draft.panel[0].key, "builtin.weather");
    view.grab();
    EXPECT_FALSE(drawnAt(view, "panelPiece_builtin.weather").isEmpty()) << "the preview follows the draft";

    // A tool's row goes to the tray, never to the panel.
    const QRectF ruler = drawnAt(view, "dockRow_tool.ruler");
    ASSERT_FALSE(ruler.isEmpty());
    drag(view.window(), ruler.center(), drawnAt(view, "editorPanel").center());
    EXPECT_TRUE(parts->editor().draft.tools.empty());
    EXPECT_EQ(parts->editor().draft.panel.size(), 1u);
    view.grab();
    drag(view.window(), drawnAt(view, "dockRow_tool.ruler").center(), drawnAt(view, "editorTray").center());
    EXPECT_EQ(parts->editor().draft.tools, (std::vector<std::string>{"tool.ruler"}));
}

TEST_F(EditorPartsViewTest, AClickOnAnAddableRowAddsItAndAPlacedRowTakesNoClick) {
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view, twoEars()));
    const QRectF ruler = drawnAt(view, "dockRow_tool.ruler");
    ASSERT_FALSE(ruler.isEmpty());
    view.click(ruler.center());
    EXPECT_EQ(parts->editor().draft.tools, (std::vector<std::string>{"tool.ruler"}));
    view.grab();
    EXPECT_FALSE(drawnAt(view, "trayWord_tool.ruler").isEmpty()) << "the tray shows the new tool";
    // "a" is in the left ear: its row reads "In your notch" and a click does nothing.
    const QRectF placed = drawnAt(view, "dockRow_a");
    ASSERT_FALSE(placed.isEmpty());
    const NotchLayout before = parts->editor().draft;
    view.click(placed.center());
    EXPECT_EQ(parts->editor().draft, before);
    EXPECT_EQ(parts->selectedKey(), "");
}

// The places scroll within a limit: 644 pt less the dock and its gap while the dock shows, 644
// with the inspector; a new selection scrolls them to their end.
TEST_F(EditorPartsViewTest, ThePlacesScrollWithinALimitThatLeavesTheDockInView) {
    NotchLayout layout = twoEars();
    for (int i = 0; i < 30; ++i) layout.panel.push_back({"row" + std::to_string(i), PanelSize::Row, {}});
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view, layout));
    QQuickItem* places = view.items("editorPlaces").value(0);
    QQuickItem* dock = view.items("editorDockSlot").value(0);
    ASSERT_NE(places, nullptr);
    ASSERT_NE(dock, nullptr);
    ASSERT_GT(dock->height(), 0);
    EXPECT_DOUBLE_EQ(places->property("maxHeight").toDouble(), 644 - (dock->height() + 12));
    EXPECT_DOUBLE_EQ(places->height(), 644 - (dock->height() + 12)) << "thirty rows fill the limit";
    EXPECT_GT(places->property("contentHeight").toDouble(), places->height());

    parts->toggleSelection("panel", "row29");
    view.grab();
    EXPECT_DOUBLE_EQ(places->property("maxHeight").toDouble(), 644);
    EXPECT_DOUBLE_EQ(places->height(), 644);
    QTRY_COMPARE(places->property("offset").toDouble(), places->property("maxOffset").toDouble());
    EXPECT_GT(places->property("offset").toDouble(), 0) << "the selection scrolled the places to their end";
}

// A click on an item in a panel too tall for the places brings the whole inspector into view at
// their end, not only its first rows: its rows are laid out after it has come in.
TEST_F(EditorPartsViewTest, AClickedItemScrollsTheWholeInspectorIntoView) {
    NotchLayout layout = twoEars();
    for (int i = 0; i < 12; ++i) layout.panel.push_back({"row" + std::to_string(i), PanelSize::Row, {}});
    layout.tools = {"tool.ruler"};
    struct Case {
        const char* name;
        const char* item;
        const char* zone;
        const char* key;
        const char* lastRow;
    };
    const Case cases[] = {{"the first panel row", "panelPiece_row0", "panel", "row0", "inspectorColor"},
                          {"a panel row further down", "panelPiece_row3", "panel", "row3", "inspectorColor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ViewHarness view;
        ASSERT_NO_FATAL_FAILURE(open(view, layout));
        QQuickItem* places = view.items("editorPlaces").value(0);
        ASSERT_NE(places, nullptr);
        ASSERT_GT(places->property("contentHeight").toDouble(), places->height()) << "the places scroll";
        const QRectF item = drawnAt(view, c.item);
        ASSERT_FALSE(item.isEmpty());
        // A press that moves under 4 pt: the person's click.
        drag(view.window(), item.center(), item.center() + QPointF(1, 0));
        ASSERT_EQ(parts->selectedKey().toStdString(), c.key);
        ASSERT_EQ(parts->selectedZone().toStdString(), c.zone);
        const auto viewport = [&] { return places->mapRectToScene(QRectF(0, 0, places->width(), places->height())); };
        const auto inspector = [&] {
            QQuickItem* found = view.items("editorInspector").value(0);
            return found ? found->mapRectToScene(QRectF(0, 0, found->width(), found->height())) : QRectF();
        };
        // Once the move to the end is over, the inspector's last row and its bottom edge show.
        QTRY_COMPARE(places->property("offset").toDouble(), places->property("maxOffset").toDouble());
        view.grab();
        ASSERT_FALSE(inspector().isEmpty());
        EXPECT_LE(inspector().bottom(), viewport().bottom() + 0.5);
        EXPECT_GE(inspector().top(), viewport().top());
        EXPECT_LE(drawnAt(view, c.lastRow).bottom(), viewport().bottom());
        EXPECT_GT(inspector().height(), 60) << "its rows, not only its header";
        model.setEditor(nullptr);
    }
}

TEST_F(EditorPartsViewTest, TheInspectorShowsTheRowsOfWhereTheItemStands) {
    NotchLayout layout = twoEars();
    layout.panel = {{"builtin.weather", PanelSize::Row, {}}};
    layout.tools = {"tool.ruler"};
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view, layout));
    struct Case {
        const char* zone;
        const char* key;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    const Case cases[] = {
        {"left",
         "a",
         {"inspectorShow", "inspectorStyle", "inspectorColor", "peekButton"},
         {"inspectorNotch", "inspectorSize"}},
        {"panel",
         "builtin.weather",
         {"inspectorNotch", "inspectorSize", "inspectorColor", "settingsButton"},
         {"inspectorShow", "inspectorStyle"}},
        {"tray",
         "tool.ruler",
         {"inspectorRemove"},
         {"inspectorShow", "inspectorNotch", "inspectorSize", "inspectorColor", "peekButton", "settingsButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        parts->toggleSelection(c.zone, c.key);
        view.grab();
        ASSERT_NE(view.items("editorInspector").value(0), nullptr);
        EXPECT_EQ(view.items("editorDock").value(0), nullptr) << "the inspector takes the dock's place";
        for (const char* name : c.shown) EXPECT_TRUE(view.items(name).value(0)->isVisible()) << name;
        for (const char* name : c.hidden) {
            QQuickItem* item = view.items(name).value(0);
            EXPECT_TRUE(item == nullptr || !item->isVisible()) << name;
        }
        parts->toggleSelection(c.zone, c.key);
    }
    parts->toggleSelection("panel", "builtin.weather");
    view.grab();
    view.click(drawnAt(view, "settingsButton").center());
    EXPECT_EQ(settingsOpened, (std::vector<std::string>{"builtin.weather"}));
    view.click(drawnAt(view, "pinRight").center());
    ASSERT_EQ(parts->editor().draft.right.size(), 2u);
    EXPECT_EQ(parts->editor().draft.right[1],
              (EarItem{"builtin.weather", EarRule::WhenActive, ChipStyle::IconAndValue}));
}

TEST_F(EditorPartsViewTest, TheChosenSwatchIsRingedAndTheChosenSegmentFilled) {
    NotchLayout layout = twoEars();
    layout.appearance["a"] = {IconTint::Red, std::nullopt, true};
    layout.left[0].rule = EarRule::Alerts;
    testing::ViewHarness view(2);
    ASSERT_NO_FATAL_FAILURE(open(view, layout));
    parts->toggleSelection("left", "a");
    view.grab();
    const QColor primary = testing::over(toQColor(NotchPalette::primary), Qt::black);
    // The ring lies 1.5 pt inside each swatch's edge, outside its 14-pt circle.
    auto ringAt = [&](const char* name) {
        const QRectF swatch = drawnAt(view, name);
        return view.colorAt({swatch.left() + 0.75, swatch.center().y()});
    };
    EXPECT_TRUE(testing::colorNear(ringAt("swatch_red"), primary, 40));
    EXPECT_FALSE(testing::colorNear(ringAt("swatch_automatic"), primary, 40));
    EXPECT_FALSE(testing::colorNear(ringAt("swatch_teal"), primary, 40));
    const QRectF alerts = drawnAt(view, "segment_alerts");
    const QRectF always = drawnAt(view, "segment_always");
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_TRUE(testing::colorNear(view.colorAt({alerts.center().x(), alerts.top() + 2}), primary, 40));
    EXPECT_FALSE(testing::colorNear(view.colorAt({always.center().x(), always.top() + 2}), primary, 40));
    // Pressing the chosen segment still reports it; the draft is as it was.
    view.click(alerts.center());
    EXPECT_EQ(parts->editor().draft.left[0].rule, EarRule::Alerts);
    view.click(drawnAt(view, "swatch_automatic").center());
    EXPECT_FALSE(parts->editor().draft.appearance.contains("a"));
    view.grab();
    EXPECT_TRUE(testing::colorNear(ringAt("swatch_automatic"), primary, 40));
}

TEST_F(EditorPartsViewTest, AOneLinePanelDrawsItsRowAsAHeroUntilASecondLineComes) {
    post(testing::makePayload("builtin.test/card", 1, VeskState::Running, "Build"), source);
    advance(1.5);
    NotchLayout layout = twoEars();
    layout.panel = {{"builtin.test", PanelSize::Row, {}}};
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view, layout));
    auto styleOfBody = [&] {
        auto* body = qobject_cast<QQuickItem*>(view.items("editorPieceBody").value(0));
        QObject* drawn = body ? body->property("item").value<QObject*>() : nullptr;
        return drawn ? drawn->property("style").toInt() : -1;
    };
    EXPECT_EQ(styleOfBody(), 1) << "the only line is a hero";
    parts->editor().draft.panel.push_back({"builtin.other", PanelSize::Row, {}});
    parts->changed();
    view.grab();
    EXPECT_EQ(view.items("editorPieceBody").size(), 2);
    EXPECT_EQ(styleOfBody(), 0) << "a second line ends the hero";
    QQuickItem* placeholder = view.items("editorPlaceholder").value(0);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_GE(placeholder->height(), 32);
}

TEST_F(EditorPartsViewTest, AnItemHeldOverTheDockOffersToRemoveItAndDroppingRemovesIt) {
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view, twoEars()));
    const QRectF chip = drawnAt(view, "earChip_a");
    const QRectF dock = drawnAt(view, "editorDock");
    ASSERT_FALSE(chip.isEmpty());
    QQuickWindow& window = view.window();
    QTest::mousePress(&window, Qt::LeftButton, {}, chip.center().toPoint());
    const QPointF to = dock.center();
    for (int n = 1; n <= 12; ++n)
        QTest::mouseMove(&window, (chip.center() + (to - chip.center()) * n / 12).toPoint(), 10);
    view.grab();
    ASSERT_EQ(parts->targetZone(), "dock");
    QQuickItem* label = view.items("dropToRemove").value(0);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(view.items("dockSearchField").value(0)->opacity(), 0);
    const QRectF background = drawnAt(view, "editorDockBackground");
    const QColor strong = testing::over(toQColor(NotchPalette::fillStrong), Qt::black);
    EXPECT_TRUE(testing::colorNear(view.colorAt({background.left() + 20, background.bottom() - 6}), strong, 6));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, to.toPoint(), 10);
    EXPECT_EQ(keysOf(parts->editor().draft.left), (std::vector<std::string>{"b"}));
    view.grab();
    EXPECT_FALSE(view.items("dropToRemove").value(0)->isVisible());
}

TEST_F(EditorPartsViewTest, EscapeInTheSearchClearsTheTextThenTheFocus) {
    std::vector<bool> keyboard;
    testing::ViewHarness view;
    parts = std::make_unique<LayoutEditorModel>(twoEars(), [](const std::string&) { return std::string(); });
    EditorContentPorts ports;
    ports.setNeedsKeyboard = [&keyboard](bool needed) { keyboard.push_back(needed); };
    parts->setContent(new EditorContent(*parts, data, dataWiring.directory, scheduler, ports));
    model.setEditor(parts.get());
    model.contentChanged();
    // A live view: a still picture draws the query as plain text, with no field to type in.
    const QVariantMap properties{{"model", QVariant::fromValue<QObject*>(&model)},
                                 {"ears", QVariant::fromValue<QObject*>(&ears)},
                                 {"arrangement", QVariant::fromValue<QObject*>(&arrangement)},
                                 {"interactions", QVariant::fromValue<QObject*>(&interactions)},
                                 {"viewHeight", 640}};
    ASSERT_TRUE(view.load(testing::notchViewHost(700, 48, false), properties)) << view.errors().toStdString();
    view.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view.window()));
    view.grab();
    view.click(drawnAt(view, "dockSearchField").center());
    QQuickItem* input = view.items("dockSearchInput").value(0);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->hasActiveFocus()) << "a click on the field gives it the keyboard";
    EXPECT_EQ(keyboard, (std::vector<bool>{true}));
    for (char c : std::string("wea")) QTest::keyClick(&view.window(), c);
    auto* content = qobject_cast<EditorContent*>(parts->content());
    EXPECT_EQ(content->addQuery(), "wea");
    view.key(Qt::Key_Escape);
    EXPECT_EQ(content->addQuery(), "");
    EXPECT_EQ(keyboard, (std::vector<bool>{true})) << "the focus stays";
    view.key(Qt::Key_Escape);
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    // Return adds the first addable entry.
    view.click(drawnAt(view, "dockSearchField").center());
    for (char c : std::string("rul")) QTest::keyClick(&view.window(), c);
    view.key(Qt::Key_Return);
    EXPECT_EQ(parts->editor().draft.tools, (std::vector<std::string>{"tool.ruler"}));
    EXPECT_EQ(content->addQuery(), "rul") << "the query is kept";
}

TEST_F(EditorPartsViewTest, TheTrayDimsWhatTheNotchsTrayHasNoRoomFor) {
    NotchLayout layout = twoEars();
    for (int n = 0; n < 12; ++n) layout.tools.push_back("missing." + std::to_string(n));
    testing::ViewHarness view;
    ASSERT_NO_FATAL_FAILURE(open(view, layout));
    QQuickItem* note = view.items("editorTrayNote").value(0);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible()) << "no id names a tool here: none fits";
    QQuickItem* empty = view.items("editorTrayEmpty").value(0);
    EXPECT_FALSE(empty->isVisible());
}

}  // namespace notch_view_test
}  // namespace nimbril
