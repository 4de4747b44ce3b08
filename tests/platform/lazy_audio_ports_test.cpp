// The sound output and hardware of the running program: loaded from their module on the first
// call that needs it, and not for one that has nothing to do before then; the module's changes
// told through the program's main-thread queue; and without the module, the answers of a system
// without a sound server, the reason logged once.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/platform/audio/lazy_audio_hardware.h"
#include "app/platform/audio/lazy_audio_output.h"
#include "app/platform/modules/module_loader.h"
#include "tests/support/log_capture.h"

namespace nimbril::testing {
namespace lazy_audio_ports_test {

constexpr AudioAddress kDevices{AudioHardware::kSystemObject, AudioProperty::Devices, AudioScope::Global};

bool mapsPulseModule() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with("/nimbril-pulse.so")) return true;
    return false;
}

template <typename Function>
Function* testModuleSymbol(const char* symbol) {
    auto found = loadModuleSymbol(NIMBRIL_TEST_MODULES, "nimbril-pulse", symbol);
    EXPECT_TRUE(found.ok()) << found.error();
    return found.ok() ? reinterpret_cast<Function*>(*found) : nullptr;
}

const FakeAudioOutput* moduleOutput() {
    auto* read = testModuleSymbol<const FakeAudioOutput*()>("nimbril_test_audio_output");
    return read ? read() : nullptr;
}

void plugInHeadset() {
    if (auto* plugIn = testModuleSymbol<void()>("nimbril_test_plug_in_headset")) plugIn();
}

// What the loaded hardware posts to the main thread, run when the test says.
class PostedTasks {
public:
    LazyAudioHardware::Post post() {
        return [this](std::function<void()> task) { m_tasks.push_back(std::move(task)); };
    }
    int runAll() {
        const std::vector<std::function<void()>> due = std::exchange(m_tasks, {});
        for (const auto& task : due) task();
        return static_cast<int>(due.size());
    }

private:
    std::vector<std::function<void()>> m_tasks;
};

std::string names(const std::vector<AudioDevice>& devices) {
    std::string joined;
    for (const AudioDevice& device : devices) joined += (joined.empty() ? "" : ", ") + device.name;
    return joined;
}

std::string said(bool value) { return value ? "true" : "false"; }
template <typename T>
std::string said(const std::optional<T>& value) {
    if (!value) return "none";
    std::ostringstream text;
    text << std::boolalpha << *value;
    return text.str();
}
std::string said(const std::optional<AudioDevice>& device) { return device ? device->name : "none"; }

// One test of the program (each runs in a process of its own), so the module is not yet mapped.
TEST(LazyAudioOutput, NothingLoadsBeforeTheFirstStartThenTheChimesPlayThroughTheModule) {
    ASSERT_FALSE(mapsPulseModule());
    LazyAudioOutput output(NIMBRIL_TEST_MODULES);
    EXPECT_FALSE(output.isRunning());
    output.play({0.5f});
    output.release();
    EXPECT_FALSE(mapsPulseModule()) << "nothing was opened, so nothing needed the module";

    ASSERT_TRUE(output.start());
    EXPECT_TRUE(mapsPulseModule());
    EXPECT_TRUE(output.isRunning());
    output.play({0.25f, -0.25f});
    const FakeAudioOutput* made = moduleOutput();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->played, (std::vector<std::vector<float>>{{0.25f, -0.25f}})) << "the chime before the start is gone";
    output.release();
    EXPECT_FALSE(output.isRunning());
    EXPECT_EQ(made->releases, 1);
    ASSERT_TRUE(output.start());
    EXPECT_EQ(made->starts, 2) << "opened afresh after the release";
}

TEST(LazyAudioOutput, WithoutTheModuleNoOutputOpensAndTheReasonIsLoggedOnce) {
    LogCapture log;
    LazyAudioOutput output("/nonexistent/modules");
    output.release();
    EXPECT_TRUE(log.records.empty()) << "releasing what never opened loads nothing";
    EXPECT_FALSE(output.start());
    EXPECT_FALSE(output.start());
    EXPECT_FALSE(output.isRunning());
    output.play({0.5f});
    output.release();
    const std::vector<std::string> errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nimbril-pulse"), std::string::npos) << errors[0];
}

TEST(LazyAudioHardware, AListenLoadsTheModuleAndHearsItsChangesOnTheMainThread) {
    ASSERT_FALSE(mapsPulseModule());
    PostedTasks tasks;
    LazyAudioHardware hardware(NIMBRIL_TEST_MODULES, tasks.post());
    EXPECT_FALSE(mapsPulseModule()) << "made, not yet asked";

    int changes = 0;
    const Subscription subscription = hardware.listen(kDevices, [&changes] { ++changes; });
    EXPECT_TRUE(mapsPulseModule()) << "only the server can tell of changes";
    EXPECT_EQ(names(hardware.devices(AudioScope::Output)), "Speakers");
    plugInHeadset();
    EXPECT_EQ(changes, 0) << "news reaches the handler on the main thread, not at once";
    EXPECT_EQ(tasks.runAll(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(names(hardware.devices(AudioScope::Output)), "Speakers, Headset");
}

struct CallCase {
    const char* name;
    std::function<std::string(AudioHardware&)> call;
    std::string loaded;  // from the test module's speakers (1) and microphone in use (2)
    std::string absent;  // without the module: as without a server
};

class LazyAudioHardwareCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(LazyAudioHardwareCall, AnswersFromTheModuleOrAsWithoutAServer) {
    const CallCase& c = GetParam();
    PostedTasks tasks;
    LazyAudioHardware loaded(NIMBRIL_TEST_MODULES, tasks.post());
    EXPECT_EQ(c.call(loaded), c.loaded);

    LogCapture log;
    LazyAudioHardware absent("/nonexistent/modules", tasks.post());
    EXPECT_EQ(c.call(absent), c.absent);
    EXPECT_EQ(c.call(absent), c.absent);
    const std::vector<std::string> errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "the reason, once";
    EXPECT_NE(errors[0].find("nimbril-pulse"), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LazyAudioHardwareCall,
    ::testing::Values(
        CallCase{"Outputs", [](AudioHardware& h) { return names(h.devices(AudioScope::Output)); }, "Speakers", ""},
        CallCase{"Inputs", [](AudioHardware& h) { return names(h.devices(AudioScope::Input)); }, "Microphone", ""},
        CallCase{"DefaultOutput", [](AudioHardware& h) { return said(h.defaultDevice(AudioScope::Output)); },
                 "Speakers", "none"},
        CallCase{"DefaultInput", [](AudioHardware& h) { return said(h.defaultDevice(AudioScope::Input)); },
                 "Microphone", "none"},
        CallCase{"MakeDefaultOutput", [](AudioHardware& h) { return said(h.makeDefaultOutput(1)); }, "true", "false"},
        CallCase{"SetVolumeThenRead",
                 [](AudioHardware& h) {
                     const bool set = h.setVolume(1, AudioScope::Output, 0.25);
                     return said(set) + " " + said(h.volume(1, AudioScope::Output));
                 },
                 "true 0.25", "false none"},
        CallCase{"MuteThenRead",
                 [](AudioHardware& h) {
                     const bool set = h.setMuted(2, AudioScope::Input, true);
                     return said(set) + " " + said(h.isMuted(2, AudioScope::Input));
                 },
                 "true true", "false none"},
        CallCase{"Settable",
                 [](AudioHardware& h) { return said(h.isSettable(1, AudioProperty::Volume, AudioScope::Output)); },
                 "true", "false"},
        CallCase{"InUse", [](AudioHardware& h) { return said(h.isInUse(2)); }, "true", "false"},
        CallCase{"HasTheDeviceList", [](AudioHardware& h) { return said(h.has(kDevices)); }, "true", "false"}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

}  // namespace lazy_audio_ports_test
}  // namespace nimbril::testing
