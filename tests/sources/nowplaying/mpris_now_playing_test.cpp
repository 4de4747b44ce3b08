// The helper program and the MPRIS players' backend against a stand-in player
// (fake_mpris_player.py) on the private bus of dbus-run-session.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusMessage>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/model/media_content.h"
#include "app/platform/clock.h"
#include "app/platform/media/mpris_media_players.h"
#include "app/platform/process/linux_child_process.h"
#include "app/platform/qt_scheduler.h"
#include "app/sources/builtins/nowplaying/now_playing_parser.h"
#include "app/sources/builtins/nowplaying/now_playing_source.h"
#include "app/platform/network/fake_http_client.h"
#include "app/sources/source_context.h"
#include "tests/sources/source_test_support.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/stand_in_services.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace mpris_now_playing_test {

constexpr const char* kDesktopEntry = "dev.nimbril.FakePlayer";

// What a helper of the test starts with: the bus at `address`, and the sanitized build's leak
// check off. Qt's D-Bus thread may still hold a request it was handling when a helper that found
// no bus returns at once, and the check would then end the helper with its own status, not the
// helper's.
std::map<std::string, std::string> helperEnvironment(const char* address) {
    return {{"DBUS_SESSION_BUS_ADDRESS", address ? address : ""}, {"ASAN_OPTIONS", "detect_leaks=0"}};
}

class MprisNowPlayingTest : public StandInsTest {
protected:
    void SetUp() override {
        StandInsTest::SetUp();
        control("Reset");
    }

    static QDBusMessage control(const char* method, const QVariantList& arguments = {}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("dev.nimbril.MprisTestControl"), QStringLiteral("/control"),
                                           QStringLiteral("dev.nimbril.MprisTestControl"), QString::fromUtf8(method));
        call.setArguments(arguments);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
        return reply;
    }

    static std::vector<std::string> calls() {
        std::vector<std::string> list;
        const QDBusMessage reply = control("Calls");
        if (!reply.arguments().isEmpty())
            for (const QString& name : reply.arguments().front().toStringList()) list.push_back(name.toStdString());
        return list;
    }

    // The unique name of the connection that holds the stand-in player's name.
    static std::string playerOwner() {
        const QDBusReply<QString> owner = QDBusConnection::sessionBus().interface()->serviceOwner(
            QStringLiteral("org.mpris.MediaPlayer2.fakeplayer.instance7"));
        EXPECT_TRUE(owner.isValid());
        return owner.value().toStdString();
    }

    static bool called(const std::string& method) {
        const auto list = calls();
        return std::find(list.begin(), list.end(), method) != list.end();
    }
};

// The real helper's output, line by line.
class HelperRun {
public:
    explicit HelperRun(const std::filesystem::path& artwork) {
        ChildProcessRequest request;
        request.program = NOWPLAYING_HELPER;
        request.arguments = {artwork.string()};
        request.environment = helperEnvironment(std::getenv("DBUS_SESSION_BUS_ADDRESS"));
        request.input = ChildProcessRequest::Input::nullDevice;
        ChildProcessHandlers handlers;
        handlers.standardOutput = [this](std::string_view line) { lines.emplace_back(line); };
        handlers.exited = [this](int status) { exitStatus = status; };
        m_child = m_launcher.launch(request, std::move(handlers)).child;
    }

    // Waits for the next line and decodes it.
    std::optional<NowPlayingParser::HelperLine> next(double seconds = 10) {
        const std::size_t wanted = m_read + 1;
        if (!runEvents(seconds, [&] { return lines.size() >= wanted; })) return std::nullopt;
        std::string line = lines[m_read++];
        EXPECT_TRUE(line.ends_with('\n')) << line;
        if (line.ends_with('\n')) line.pop_back();
        return NowPlayingParser::HelperLine::decode(line);
    }

    std::vector<std::string> lines;
    std::optional<int> exitStatus;

private:
    LinuxChildProcessLauncher m_launcher;
    std::unique_ptr<ChildProcess> m_child;
    std::size_t m_read = 0;
};

TEST_F(MprisNowPlayingTest, TheHelperFollowsAPlayer) {
    TempFolder folder;
    HelperRun helper(folder.path());
    auto line = helper.next();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->event, "none");

    const double before = SystemClock().now() - NowPlayingParser::kSecondsFrom1970To2001;
    control("Play");
    line = helper.next();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->event, "nowPlaying");
    EXPECT_EQ(line->state, 1);
    EXPECT_EQ(line->title, "Blue Monday");
    EXPECT_EQ(line->artist, "New Order, Guest");
    EXPECT_EQ(line->album, "Power, Corruption & Lies");
    EXPECT_EQ(line->duration, 447);
    EXPECT_EQ(line->elapsed, 0);
    ASSERT_TRUE(line->elapsedAt);
    // The helper reads the clock in whole milliseconds.
    EXPECT_GE(*line->elapsedAt, before - 0.001);
    EXPECT_LE(*line->elapsedAt, before + 30);
    EXPECT_EQ(line->rate, 1);
    EXPECT_EQ(line->bundleID, kDesktopEntry);
    EXPECT_EQ(line->app, "Fake Player");
    EXPECT_EQ(line->artwork, "/tmp/nimbril cover.png");
    // The instance itself, by its unique connection name.
    EXPECT_EQ(line->player, playerOwner());

    control("Seek", {qlonglong(30'000'000)});
    line = helper.next();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->elapsed, 30);

    control("Pause");
    line = helper.next();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->state, 2);
    EXPECT_EQ(line->title, "Blue Monday");

    control("Quit");
    line = helper.next();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->event, "none");
    // Nothing changed: nothing more is written.
    EXPECT_FALSE(helper.next(2));
}

TEST_F(MprisNowPlayingTest, TheHelperWithoutASessionBusSaysSoAndExits) {
    LinuxChildProcessLauncher launcher;
    ChildProcessRequest request;
    request.program = NOWPLAYING_HELPER;
    request.environment = helperEnvironment("unix:path=/nonexistent/bus");
    request.input = ChildProcessRequest::Input::nullDevice;
    std::vector<std::string> lines;
    std::optional<int> status;
    ChildProcessHandlers handlers;
    handlers.standardOutput = [&](std::string_view line) { lines.emplace_back(line); };
    handlers.exited = [&](int code) { status = code; };
    auto child = launcher.launch(request, std::move(handlers)).child;
    ASSERT_TRUE(child);
    ASSERT_TRUE(runEvents(10, [&] { return status.has_value(); }));
    EXPECT_EQ(*status, 3);
    EXPECT_EQ(lines, std::vector<std::string>{"{\"event\":\"unavailable\",\"reason\":\"No session bus\"}\n"});
}

TEST_F(MprisNowPlayingTest, TheCardFollowsThePlayerAndItsButtonsReachIt) {
    TempFolder folder;
    SystemClock clock;
    QtScheduler scheduler(clock);
    LinuxChildProcessLauncher processes;
    MprisMediaPlayers players(QDBusConnection::sessionBus(), {});
    std::vector<VeskMessage> sent;

    SourceContext::Setup setup;
    setup.source = VeskSource{"builtin.nowplaying", "Now Playing", "music.note", std::nullopt};
    setup.receive = [&](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
    setup.clock = &clock;
    auto context = std::make_shared<SourceContext>(std::move(setup));
    FakeHttpClient web;  // the helper's tracks bring their own covers
    NowPlayingSource source(context, {.media = players,
                                      .processes = processes,
                                      .scheduler = scheduler,
                                      .web = web,
                                      .supportFolder = folder.path(),
                                      .helperFolder = std::filesystem::path(NOWPLAYING_HELPER).parent_path(),
                                      .sessionBus = std::getenv("DBUS_SESSION_BUS_ADDRESS")});
    source.start();

    const auto playing = [&] {
        const auto cards = sentCards(sent);
        return !cards.empty() && cards.back().title == "Blue Monday" &&
               std::get<MediaContent>(cards.back().content.storage).isPlaying;
    };
    control("Play");
    ASSERT_TRUE(runEvents(10, playing));
    EXPECT_EQ(sentCards(sent).back().subtitle, "New Order, Guest");

    source.perform("playpause", "builtin.nowplaying/current", std::nullopt);
    EXPECT_FALSE(playing()) << "the card flips before the player answers";
    EXPECT_TRUE(runEvents(10, [] { return called("Pause"); }));

    players.send(MediaCommand::playPause, kDesktopEntry);
    players.send(MediaCommand::next, kDesktopEntry);
    EXPECT_TRUE(runEvents(10, [] { return called("PlayPause") && called("Next"); }));
    // A player that is not on the bus gets nothing, and nothing else is called.
    players.send(MediaCommand::previous, "org.example.Absent");
    runEvents(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Pause", "PlayPause", "Next"}));
    // A command for one instance reaches that instance, whatever the desktop id says; one for an
    // instance that is gone goes to the application's player.
    players.sendTo(MediaCommand::previous, "org.example.Other", playerOwner());
    EXPECT_TRUE(runEvents(10, [] { return called("Previous"); }));
    players.sendTo(MediaCommand::next, kDesktopEntry, ":1.99999");
    EXPECT_TRUE(runEvents(10, [] { return calls().size() == 5; }));
    EXPECT_EQ(calls(), (std::vector<std::string>{"Pause", "PlayPause", "Next", "Previous", "Next"}));
    source.stop();
}

TEST_F(MprisNowPlayingTest, ACommandTheShownPlayerRefusesIsNotSentAgainToAnother) {
    MprisMediaPlayers players(QDBusConnection::sessionBus(), {});
    control("Refuse");
    players.sendTo(MediaCommand::next, kDesktopEntry, playerOwner());
    ASSERT_TRUE(runEvents(10, [] { return called("Next"); }));
    // Sent again through the desktop id, it would reach the same player a second time.
    runEvents(1.5);
    EXPECT_EQ(calls(), std::vector<std::string>{"Next"});
    // Gone from the bus, the instance's command goes to the application's player.
    players.sendTo(MediaCommand::previous, kDesktopEntry, ":1.99999");
    EXPECT_TRUE(runEvents(10, [] { return calls().size() == 2; }));
    EXPECT_EQ(calls(), (std::vector<std::string>{"Next", "Previous"}));
}

}  // namespace mpris_now_playing_test
}  // namespace nimbril::testing
