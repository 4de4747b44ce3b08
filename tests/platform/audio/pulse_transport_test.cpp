#include <gtest/gtest.h>

#include "app/platform/audio/pulse_transport.h"

namespace nimbril::testing {
namespace pulse_transport_test {

struct TransportCase {
    const char* label;
    PulseDeviceTraits traits;
    AudioTransport expected;
};

void PrintTo(const TransportCase& tested, std::ostream* out) { *out << tested.label; }

class PulseTransportTest : public ::testing::TestWithParam<TransportCase> {};

TEST_P(PulseTransportTest, ReadsTheAttachmentFromTheServersTraits) {
    EXPECT_EQ(pulseTransport(GetParam().traits), GetParam().expected) << GetParam().label;
}

PulseDeviceTraits traits(std::string bus, std::string formFactor = {}, std::string port = {}, std::string driver = {}) {
    PulseDeviceTraits made;
    made.bus = std::move(bus);
    made.formFactor = std::move(formFactor);
    made.activePort = std::move(port);
    made.driver = std::move(driver);
    return made;
}

PulseDeviceTraits withProfile(std::string bus, std::string profile) {
    PulseDeviceTraits made = traits(std::move(bus));
    made.profile = std::move(profile);
    return made;
}

PulseDeviceTraits withClass(std::string deviceClass, std::string factory = {}) {
    PulseDeviceTraits made;
    made.deviceClass = std::move(deviceClass);
    made.factory = std::move(factory);
    return made;
}

PulseDeviceTraits named(std::string name, std::string driver) {
    PulseDeviceTraits made;
    made.name = std::move(name);
    made.driver = std::move(driver);
    return made;
}

INSTANTIATE_TEST_SUITE_P(
    Traits, PulseTransportTest,
    ::testing::Values(
        TransportCase{"bluetooth bus", traits("bluetooth", "headset"), AudioTransport::Bluetooth},
        TransportCase{"usb bus", traits("usb"), AudioTransport::Usb},
        TransportCase{"hdmi port on pci", traits("pci", "internal", "hdmi-output-0"), AudioTransport::Display},
        TransportCase{"displayport profile", withProfile("pci", "DisplayPort-stereo"), AudioTransport::Display},
        TransportCase{"raop driver", traits("", "", "", "module-raop-sink.c"), AudioTransport::AirPlay},
        TransportCase{"raop by name", named("raop_output.Kitchen.local", "PipeWire"), AudioTransport::AirPlay},
        TransportCase{"null sink", traits("", "", "", "module-null-sink.c"), AudioTransport::Virtual},
        TransportCase{"combine sink", traits("", "", "", "module-combine-sink.c"), AudioTransport::Virtual},
        TransportCase{"loopback", traits("", "", "", "module-loopback.c"), AudioTransport::Virtual},
        TransportCase{"abstract class", withClass("abstract"), AudioTransport::Virtual},
        TransportCase{"null factory", withClass("", "support.null-audio-sink"), AudioTransport::Virtual},
        TransportCase{"analog speakers on pci", traits("pci", "", "analog-output-speaker"), AudioTransport::BuiltIn},
        TransportCase{"internal form factor", traits("", "internal"), AudioTransport::BuiltIn},
        TransportCase{"nothing known", traits(""), AudioTransport::Other}));

}  // namespace pulse_transport_test
}  // namespace nimbril::testing
