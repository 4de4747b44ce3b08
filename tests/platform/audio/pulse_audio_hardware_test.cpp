// The PulseAudio backend against a private PulseAudio server of its own, started in a temporary
// runtime folder with two null sinks and a null source; skipped when no server can start here.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/platform/audio/pulse_audio_hardware.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace nimbril::testing {
namespace pulse_audio_hardware_test {

using namespace std::chrono_literals;

// Tasks the backend posts to "the main thread": this test's thread runs them while it waits.
class PostedTasks {
public:
    PulseAudioHardware::Post post() {
        return [this](std::function<void()> task) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_tasks.push_back(std::move(task));
        };
    }

    // Runs what was posted during a short while, so earlier news is out of the way.
    void settle() {
        const auto until = std::chrono::steady_clock::now() + 200ms;
        runUntil([until] { return std::chrono::steady_clock::now() >= until; });
    }

    // Runs posted tasks until `done` holds, for five seconds at most.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            std::deque<std::function<void()>> due;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                due.swap(m_tasks);
            }
            for (auto& task : due) task();
            if (done()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return done();
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;
};

class PulseAudioHardwareTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto socket = folder / "native";
        folder.write("server.pa", "load-module module-native-protocol-unix auth-anonymous=1 socket=" + socket.string() +
                                      "\n"
                                      "load-module module-null-sink sink_name=first "
                                      "sink_properties=device.description=First\n"
                                      "load-module module-null-sink sink_name=second "
                                      "sink_properties=device.description=Second\n"
                                      "load-module module-null-source source_name=studio description=Studio\n");
        if (!startServer()) GTEST_SKIP() << "No private PulseAudio server could start here:\n" << serverLog();
        for (int wait = 0; wait < 500 && !std::filesystem::exists(socket); ++wait) std::this_thread::sleep_for(10ms);
        if (!std::filesystem::exists(socket))
            GTEST_SKIP() << "The private PulseAudio server did not open its socket:\n" << serverLog();
        hardware = std::make_unique<PulseAudioHardware>(tasks.post(), "unix:" + socket.string());
        if (!hardware->isConnected()) GTEST_SKIP() << "Could not reach the private server:\n" << serverLog();
    }

    void TearDown() override {
        hardware.reset();
        if (server > 0) {
            ::kill(server, SIGTERM);
            int status = 0;
            ::waitpid(server, &status, 0);
        }
    }

    bool startServer() {
        const std::string runtime = folder.path().string();
        std::vector<std::string> environment{"HOME=" + runtime, "XDG_RUNTIME_DIR=" + runtime,
                                             "PULSE_RUNTIME_PATH=" + runtime, "PATH=/usr/bin:/bin"};
        std::vector<std::string> arguments{"pulseaudio",
                                           "-n",
                                           "--daemonize=no",
                                           "--exit-idle-time=-1",
                                           "--use-pid-file=no",
                                           "--log-target=stderr",
                                           "-F",
                                           (folder / "server.pa").string()};
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (folder / "server.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int failed = posix_spawnp(&server, "pulseaudio", &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) server = 0;
        return failed == 0;
    }

    std::string serverLog() const {
        std::ifstream in(folder / "server.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::optional<AudioDevice> named(AudioScope scope, const std::string& uid) {
        for (const AudioDevice& device : hardware->devices(scope))
            if (device.uid == uid) return device;
        return std::nullopt;
    }

    TempFolder folder;
    pid_t server = 0;
    PostedTasks tasks;
    std::unique_ptr<PulseAudioHardware> hardware;
};

TEST_F(PulseAudioHardwareTest, ListsSinksAsOutputsAndSourcesWithoutMonitorsAsInputs) {
    const auto outputs = hardware->devices(AudioScope::Output);
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].uid, "first");
    EXPECT_EQ(outputs[0].name, "First");
    EXPECT_EQ(outputs[0].transport, AudioTransport::Virtual);
    EXPECT_EQ(outputs[1].uid, "second");
    const auto inputs = hardware->devices(AudioScope::Input);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].uid, "studio");
    EXPECT_EQ(inputs[0].name, "Studio");
    EXPECT_FALSE(hardware->has({AudioHardware::kSystemObject - 1, AudioProperty::Volume, AudioScope::Output}));
}

TEST_F(PulseAudioHardwareTest, SwitchesTheDefaultOutputAndHearsOfIt) {
    const auto second = named(AudioScope::Output, "second");
    ASSERT_TRUE(second);
    int changes = 0;
    Subscription watch = hardware->listen(
        {AudioHardware::kSystemObject, AudioProperty::DefaultOutput, AudioScope::Global}, [&changes] { ++changes; });
    tasks.settle();
    changes = 0;
    const auto before = hardware->defaultDevice(AudioScope::Output);
    ASSERT_TRUE(before);
    const auto target = before->uid == "second" ? named(AudioScope::Output, "first") : second;
    EXPECT_TRUE(hardware->makeDefaultOutput(target->id));
    EXPECT_EQ(hardware->defaultDevice(AudioScope::Output)->uid, target->uid);
    EXPECT_TRUE(tasks.runUntil([&changes] { return changes > 0; }));
    EXPECT_FALSE(hardware->makeDefaultOutput(AudioHardware::kSystemObject - 1));
}

TEST_F(PulseAudioHardwareTest, MutesAndUnmutesTheSourceAndSetsItsVolume) {
    const auto studio = named(AudioScope::Input, "studio");
    ASSERT_TRUE(studio);
    int changes = 0;
    Subscription watch =
        hardware->listen({studio->id, AudioProperty::Mute, AudioScope::Input}, [&changes] { ++changes; });
    EXPECT_TRUE(hardware->isSettable(studio->id, AudioProperty::Mute, AudioScope::Input));

    EXPECT_TRUE(hardware->setMuted(studio->id, AudioScope::Input, true));
    EXPECT_EQ(hardware->isMuted(studio->id, AudioScope::Input), true);
    EXPECT_TRUE(tasks.runUntil([&changes] { return changes > 0; }));
    EXPECT_TRUE(hardware->setMuted(studio->id, AudioScope::Input, false));
    EXPECT_EQ(hardware->isMuted(studio->id, AudioScope::Input), false);

    EXPECT_TRUE(hardware->setVolume(studio->id, AudioScope::Input, 0.4));
    EXPECT_NEAR(hardware->volume(studio->id, AudioScope::Input).value_or(-1), 0.4, 0.001);
    EXPECT_TRUE(hardware->setVolume(studio->id, AudioScope::Input, 7));
    EXPECT_NEAR(hardware->volume(studio->id, AudioScope::Input).value_or(-1), 1.0, 0.001);
    EXPECT_FALSE(hardware->isInUse(studio->id));
}

TEST_F(PulseAudioHardwareTest, ANewDeviceChangesTheList) {
    int changes = 0;
    Subscription watch = hardware->listen({AudioHardware::kSystemObject, AudioProperty::Devices, AudioScope::Global},
                                          [&changes] { ++changes; });
    tasks.settle();
    changes = 0;
    const std::string socket = "unix:" + (folder / "native").string();
    const std::string command =
        "PULSE_SERVER=" + socket + " pactl load-module module-null-sink sink_name=third >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(tasks.runUntil([&changes] { return changes > 0; }));
    EXPECT_TRUE(named(AudioScope::Output, "third"));
}

}  // namespace pulse_audio_hardware_test
}  // namespace nimbril::testing
