// A session in the running notch on an X server of the test's own, with the sample cards and
// the built-in sources of a first launch: the open panel, a peek with its buttons, a reply sent
// with Return, an option field and a card's detail page. Qt reports a view's faults (a script
// error, a layout that never settles, a binding that fails) as warnings; none may appear.

#include "tests/app/notch_desktop_fixture.h"

#include "app/model/stat_content.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_view_model.h"
#include "app/shell/demo_source.h"
#include "tests/support/qt_event_loop.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace notch_session_xvfb_test {

// The warnings and errors Qt reports while it lives; everything still reaches the previous
// handler.
class QtWarnings {
public:
    QtWarnings() {
        std::lock_guard lock(mutex());
        seen().clear();
        previous() = qInstallMessageHandler(&QtWarnings::handle);
    }
    ~QtWarnings() { qInstallMessageHandler(previous()); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    void clear() {
        std::lock_guard lock(mutex());
        seen().clear();
    }

    std::string text() const {
        std::lock_guard lock(mutex());
        std::string all;
        for (const std::string& line : seen()) all += line + "\n";
        return all;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
            // The platform's own notes about the test's bare X server are not the views'.
            const bool views = QByteArray(context.category ? context.category : "").startsWith("qml") ||
                               QByteArray(context.category ? context.category : "") == "js" ||
                               message.contains(QLatin1String(".qml")) || message.contains(QLatin1String("QML"));
            if (views) {
                std::lock_guard lock(mutex());
                seen().push_back(message.toStdString());
            }
        }
        if (previous()) previous()(type, context, message);
    }
    static std::vector<std::string>& seen() {
        static std::vector<std::string> lines;
        return lines;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
};

// The first visible item below `item` whose text is `text`.
QQuickItem* withText(QQuickItem* item, const QString& text) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->property("text").toString() == text) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = withText(child, text)) return found;
    return nullptr;
}

QQuickItem* named(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = named(child, name)) return found;
    return nullptr;
}

// Every visible item below `item` with that name.
void collectNamed(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found) {
    if (!item || !item->isVisible()) return;
    if (item->objectName() == name) found.push_back(item);
    for (QQuickItem* child : item->childItems()) collectNamed(child, name, found);
}

class NotchSessionTest : public NotchDesktopTest {
protected:
    QQuickItem* view() { return site().panel().view(); }
    // The middle of `item` on the screen, as xdotool takes it.
    std::string middleOf(QQuickItem* item) {
        const QPointF middle = item->mapToScene({item->width() / 2, item->height() / 2});
        const Rect frame = site().panel().frame();
        return std::to_string(int(frame.x + middle.x())) + " " + std::to_string(int(frame.y + middle.y()));
    }
    // Clicks the middle of `item` on the screen, as a person would.
    bool click(QQuickItem* item) { return client->xdotool("mousemove " + middleOf(item) + " click 1"); }
    bool hover(QQuickItem* item) { return client->xdotool("mousemove " + middleOf(item)); }
};

TEST_F(NotchSessionTest, ASessionThroughPanelPeekReplyOptionAndDetailLogsNoViewWarning) {
    QtWarnings warnings;
    {
        // What a view with a fault says reaches the collector.
        QQmlEngine probe;
        QQmlComponent broken(&probe);
        broken.setData("import QtQuick\nItem { width: notDefinedAnywhere.width }", QUrl("qrc:/probe/Broken.qml"));
        std::unique_ptr<QObject> made(broken.create());
        ASSERT_NE(warnings.text().find("Broken.qml"), std::string::npos) << warnings.text();
        warnings.clear();
    }
    ASSERT_TRUE(startRoot({.noRuntime = true, .demo = true, .skipOnboarding = true}));
    auto& model = site().viewModel();

    // A peek with buttons: the sample agent asks for approval within its first rounds.
    bool buttons = false;
    for (int round = 0; round < 40 && !buttons; ++round) {
        advance(DemoSource::kTickSeconds);
        buttons = withText(view(), QStringLiteral("Approve")) != nullptr;
    }
    EXPECT_TRUE(buttons) << "a peek with the agent's buttons";
    runEvents(1.0);

    // The open panel, with every card laid out.
    site().controller().setExpanded(true);
    ASSERT_TRUE(eventually([&] { return model.isExpanded(); }));
    runEvents(1.5);

    // The pointer over each row, whose trailing glance gives way to the row's buttons and back.
    std::vector<QQuickItem*> trailings;
    collectNamed(view(), QStringLiteral("rowTrailing"), trailings);
    EXPECT_GE(trailings.size(), 2u) << "the sample agent's and the revenue's rows";
    bool rowButtons = false;
    for (QQuickItem* trailing : trailings) {
        ASSERT_TRUE(hover(trailing->parentItem()));
        runEvents(0.3);
        advance(0.5);
        runEvents(0.5);
        rowButtons = rowButtons || named(view(), QStringLiteral("trailingButtons")) != nullptr;
    }
    EXPECT_TRUE(rowButtons) << "a hovered row shows its buttons in place of its trailing glance";

    // A reply, answered with Return: a card beside the sample ones asks for a city, as the
    // weather does before it has one.
    std::vector<Vesk> cards;
    for (const VeskPtr& shown : root->store().vesks()) cards.push_back(*shown);
    Vesk asking;
    asking.payload.id = "weather/current";
    asking.payload.title = "Weather";
    asking.payload.subtitle = "No city set yet";
    asking.payload.state = VeskState::Attention;
    asking.payload.content = StatContent{};
    VeskAction city = VeskAction::button("city", "Set City", VeskAction::Role::Primary, "magnifyingglass");
    city.input = VeskAction::Input::Text;
    city.placeholder = "City (like Portland, OR)";
    asking.payload.actions = {city};
    asking.source = VeskSource{"weather", "Weather", std::string("cloud.sun.fill"), std::nullopt};
    cards.push_back(asking);
    // The built-in weather's own card, whose page offers the weather's options.
    Vesk forecast = asking;
    forecast.payload.id = "builtin.weather/current";
    forecast.payload.state = VeskState::Idle;
    forecast.payload.actions.clear();
    forecast.source.id = "builtin.weather";
    cards.push_back(forecast);
    root->store().load(cards, std::nullopt, std::nullopt);
    runEvents(1.0);
    ASSERT_TRUE(eventually([&] { return withText(view(), QStringLiteral("Set City")) != nullptr; }));
    model.openReply(asking.id(), city, "");
    QQuickItem* input = nullptr;
    ASSERT_TRUE(eventually([&] { return (input = named(view(), QStringLiteral("replyInput"))) != nullptr; }));
    ASSERT_TRUE(eventually([&] { return input->hasActiveFocus(); }));
    ASSERT_TRUE(client->xdotool("type --delay 20 Portland"));
    ASSERT_TRUE(eventually([&] { return input->property("text").toString() == QStringLiteral("Portland"); }));
    ASSERT_TRUE(client->xdotool("key Return"));
    EXPECT_TRUE(eventually([&] { return named(view(), QStringLiteral("replyInput")) == nullptr; }));
    runEvents(1.0);

    // A card's detail page with an option field: the weather's city, typed into and given up
    // with Escape.
    const VeskPtr weather = root->store().vesk("builtin.weather/current");
    ASSERT_NE(weather, nullptr);
    model.openVesk(weather->id(), std::nullopt);
    EXPECT_TRUE(eventually([&] { return !model.openVeskID().isEmpty(); }));
    runEvents(1.0);
    QQuickItem* option = nullptr;
    ASSERT_TRUE(eventually([&] { return (option = named(view(), QStringLiteral("optionValue"))) != nullptr; }));
    ASSERT_TRUE(click(option));
    QQuickItem* field = nullptr;
    ASSERT_TRUE(eventually([&] { return (field = named(view(), QStringLiteral("optionField"))) != nullptr; }));
    ASSERT_TRUE(eventually([&] { return field->hasActiveFocus(); }));
    ASSERT_TRUE(client->xdotool("type --delay 20 Port"));
    EXPECT_TRUE(eventually([&] { return field->property("text").toString() == QStringLiteral("Port"); }));
    runEvents(0.6);
    snapshot("session-option-field", {302, 0, 676, 780});
    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually([&] { return named(view(), QStringLiteral("optionField")) == nullptr; }));
    runEvents(0.5);
    model.back();
    runEvents(1.0);

    EXPECT_EQ(warnings.text(), "");
}

}  // namespace notch_session_xvfb_test
}  // namespace nimbril::testing
