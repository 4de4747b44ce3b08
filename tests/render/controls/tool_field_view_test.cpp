#include "app/render/controls/tool_field_item.h"

#include <gtest/gtest.h>

#include "app/platform/manual_scheduler.h"
#include "app/tools/notch_tool.h"
#include "app/tools/tool_session.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace {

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

}  // namespace
}  // namespace nimbril::testing
