#include "app/render/controls/tool_field_item.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/platform/file_panels/recording_file_panels.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/screen_color/fake_screen_color_sampler.h"
#include "app/render/controls/tool_controls_qml.h"
#include "app/tools/notch_tool.h"
#include "app/tools/tool_session.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace tool_field_view_test {

const QString kView = QStringLiteral(R"(
Item {
    id: root
    property var item
    width: 340; height: 200
    ToolFieldView { width: 320; field: root.item }
})");

ToolField field(std::string id, ToolFieldKind kind, std::optional<std::string> label = "Label") {
    return ToolField{.id = std::move(id), .label = std::move(label), .kind = std::move(kind)};
}

class ToolFieldViewTest : public ::testing::Test {
protected:
    std::shared_ptr<ToolSession> open(std::vector<ToolField> fields) {
        ToolDescriptor descriptor{.id = "test", .title = "Test"};
        descriptor.fields = std::move(fields);
        descriptor.remembersInputs = false;
        return ToolSession::make(std::make_shared<PlaceholderTool>(std::move(descriptor)),
                                 {scheduler, nullptr, [](std::function<void()> work) { work(); }});
    }

    ManualClock clock{100};
    ManualScheduler scheduler{clock};
};

TEST_F(ToolFieldViewTest, EveryKindDrawsItsControlAndStoresNothingUntilAnEdit) {
    struct Case {
        ToolField field;
        const char* control;
    };
    const Case cases[] = {
        {field("code", {ToolFieldKind::Code{"json"}}), "toolTextInput"},
        {field("text", {ToolFieldKind::Text{}}), "toolTextInput"},
        {field("file", {ToolFieldKind::File{{"public.image"}, true}}), "toolFileWell"},
        {field("choice", {ToolFieldKind::Choice{{{"a", "A"}, {"b", "B"}}}}), "toolSegments"},
        {field("toggle", {ToolFieldKind::Toggle{}}), "notchSwitch"},
        {field("stepper", {ToolFieldKind::Number{1.0, 10.0, 1.0, {}}}), "toolStepper"},
        {field("number", {ToolFieldKind::Number{0.0, 1.0, {}, {}}}), "toolNumberInput"},
        {field("pairs", {ToolFieldKind::Pairs{}}), "toolPairsInput"},
        {field("color", {ToolFieldKind::Color{}}), "toolColorField"},
    };
    for (const Case& c : cases) {
        auto session = open({c.field});
        ToolFieldItem item(session, c.field);
        ViewHarness view;
        ASSERT_TRUE(view.load(kView, {{"item", QVariant::fromValue<QObject*>(&item)}})) << view.errors().toStdString();
        view.grab();
        EXPECT_NE(view.item(QString::fromLatin1(c.control)), nullptr) << c.field.id;
        EXPECT_FALSE(session->values().values.contains(c.field.id)) << c.field.id;
    }
}

TEST_F(ToolFieldViewTest, EditsReachTheSessionAsTheFieldsKind) {
    const ToolField stepper = field("count", {ToolFieldKind::Number{1.0, 10.0, 1.0, {}}}, "Copies");
    const ToolField toggle = field("strip", {ToolFieldKind::Toggle{}}, "Strip metadata");
    const ToolField choice = field("mode", {ToolFieldKind::Choice{{{"fast", "Fast"}, {"best", "Best"}}}});
    auto session = open({stepper, toggle, choice});
    // A number stored for the toggle reads as off and is replaced by the first edit.
    session->setValue(ToolValue::number(3), "strip");

    ToolFieldItem count(session, stepper);
    ViewHarness view;
    ASSERT_TRUE(view.load(kView, {{"item", QVariant::fromValue<QObject*>(&count)}})) << view.errors().toStdString();
    EXPECT_EQ(view.item(QStringLiteral("fieldLabel"))->parentItem()->isVisible(), false) << "the stepper names itself";
    view.click(view.geometry(QStringLiteral("stepperPlus")).center());
    EXPECT_EQ(session->values().values.at("count"), ToolValue::number(2));

    ToolFieldItem strip(session, toggle);
    EXPECT_FALSE(strip.toggle());
    ViewHarness toggleView;
    ASSERT_TRUE(toggleView.load(kView, {{"item", QVariant::fromValue<QObject*>(&strip)}}));
    toggleView.click(toggleView.geometry(QStringLiteral("switchTrack")).center());
    EXPECT_EQ(session->values().values.at("strip"), ToolValue::flag(true));

    ToolFieldItem mode(session, choice);
    ViewHarness choiceView;
    ASSERT_TRUE(choiceView.load(kView, {{"item", QVariant::fromValue<QObject*>(&mode)}}));
    const auto segments = choiceView.items(QStringLiteral("segment"));
    ASSERT_EQ(segments.size(), 2);
    EXPECT_TRUE(segments[0]->property("chosen").toBool()) << "the first option shows while nothing is stored";
    choiceView.click(QRectF(segments[1]->mapToScene({0, 0}), segments[1]->size()).center());
    EXPECT_EQ(session->values().values.at("mode"), ToolValue::choice("best"));
}

TEST_F(ToolFieldViewTest, TheEyedropperStepsAsideAndWritesATakenColourOnly) {
    const ToolField color = field("tint", {ToolFieldKind::Color{}});
    auto session = open({color});
    ToolFieldItem tint(session, color);
    FakeScreenColorSampler sampler;
    std::vector<std::string> events;
    ToolControlsQml& controls = ToolControlsQml::instance();
    controls.setRecentPicks({});
    controls.bindEyedropper(&sampler, {[&](bool aside) { events.push_back(aside ? "aside" : "back"); },
                                       [&] { events.push_back("take"); }, [&] { events.push_back("release"); }});
    ViewHarness view;
    ASSERT_TRUE(view.load(kView, {{"item", QVariant::fromValue<QObject*>(&tint)}})) << view.errors().toStdString();
    QQuickItem* eyedropper = view.item(QStringLiteral("eyedropper"));
    ASSERT_NE(eyedropper, nullptr);
    view.grab();
    ASSERT_TRUE(eyedropper->isVisible());

    // Cancelled: nothing stored, nothing remembered, and the notch came back.
    view.click(QRectF(eyedropper->mapToScene({0, 0}), eyedropper->size()).center());
    EXPECT_EQ(sampler.picks, 1);
    EXPECT_FALSE(session->values().values.contains("tint"));
    EXPECT_TRUE(controls.recentPicks().isEmpty());
    EXPECT_EQ(events, (std::vector<std::string>{"take", "aside", "back", "release"}));

    sampler.answer = SampledColor{1, 0.4, 0, 1};
    view.click(QRectF(eyedropper->mapToScene({0, 0}), eyedropper->size()).center());
    EXPECT_EQ(session->values().values.at("tint"), ToolValue::text("#FF6600"));
    EXPECT_EQ(controls.recentPicks(), QStringList{QStringLiteral("#FF6600")});

    // Without a picker the eyedropper is gone.
    controls.bindEyedropper(nullptr, {});
    view.grab();
    EXPECT_FALSE(eyedropper->isVisible());
    controls.setRecentPicks({});
}

// A recent pick's chip tells its colour's text when the pointer rests on it.
TEST_F(ToolFieldViewTest, ARecentPicksTooltipIsItsText) {
    const ToolField color = field("tint", {ToolFieldKind::Color{}});
    auto session = open({color});
    ToolFieldItem tint(session, color);
    ToolControlsQml& controls = ToolControlsQml::instance();
    controls.setRecentPicks({QStringLiteral("#FF6600"), QStringLiteral("#00AA00")});
    ViewHarness view;
    ASSERT_TRUE(view.load(kView, {{"item", QVariant::fromValue<QObject*>(&tint)}})) << view.errors().toStdString();
    view.grab();
    const auto picks = view.items(QStringLiteral("recentPick"));
    ASSERT_EQ(picks.size(), 2);
    const auto tipShowing = [&](const QString& text) { return view.shownTips().contains(text); };
    EXPECT_FALSE(tipShowing(QStringLiteral("#00AA00")));
    view.hover(QRectF(picks[1]->mapToScene({0, 0}), picks[1]->size()).center());
    ViewHarness::wait(900);
    EXPECT_TRUE(tipShowing(QStringLiteral("#00AA00")));
    EXPECT_FALSE(tipShowing(QStringLiteral("#FF6600")));
    controls.setRecentPicks({});
}

TEST_F(ToolFieldViewTest, ChooseOpensThePanelAndAddsTheChosenFiles) {
    const ToolField images = field("images", {ToolFieldKind::File{{"public.image"}, true}});
    auto session = open({images});
    ToolFieldItem item(session, images);
    RecordingFilePanels panels;
    std::vector<std::string> events;
    ToolControlsQml& controls = ToolControlsQml::instance();
    controls.bindFilePanels(&panels, {[&](bool aside) { events.push_back(aside ? "aside" : "back"); },
                                      [&] { events.push_back("take"); }, [&] { events.push_back("release"); }});
    ViewHarness view;
    ASSERT_TRUE(view.load(kView, {{"item", QVariant::fromValue<QObject*>(&item)}})) << view.errors().toStdString();
    view.grab();
    const QPointF choose = view.geometry(QStringLiteral("wellChoose")).center();

    view.click(choose);
    ASSERT_EQ(panels.opened.size(), 1u);
    EXPECT_TRUE(panels.opened[0].multiple);
    EXPECT_FALSE(session->values().values.contains("images")) << "cancelled";
    EXPECT_EQ(events, (std::vector<std::string>{"take", "aside", "back", "release"}));

    panels.openAnswer = {"/tmp/a.png", "/tmp/b c.jpg"};
    view.click(choose);
    EXPECT_EQ(session->values().values.at("images"), ToolValue::files({"file:///tmp/a.png", "file:///tmp/b%20c.jpg"}));
    controls.bindFilePanels(nullptr, {});
}

}  // namespace tool_field_view_test
}  // namespace nimbril::testing
