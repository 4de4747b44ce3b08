#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/tools/qr/wifi_network.h"

namespace nimbril {
namespace wifi_network_test {

using S = WiFiNetwork::Security;

TEST(WiFiNetwork, WritesTheJoinText) {
    struct Case {
        WiFiNetwork network;
        std::string payload;
    };
    const Case cases[] = {
        {{"Lab", "p@ss", S::wpa, true}, "WIFI:T:WPA;S:Lab;P:p@ss;H:true;;"},
        {{"Cafe;Guest", "", S::none, false}, "WIFI:T:nopass;S:Cafe\\;Guest;;"},
        {{"Old", "", S::wep, false}, "WIFI:T:WEP;S:Old;P:;;"},
        {{"a\\b,c:d\"e", "x;y", S::wpa, false}, "WIFI:T:WPA;S:a\\\\b\\,c\\:d\\\"e;P:x\\;y;;"},
        {{"Café ☕", "über", S::wpa, false}, "WIFI:T:WPA;S:Café ☕;P:über;;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.network.payload(), c.payload);
        EXPECT_EQ(WiFiNetwork::read(c.payload), c.network) << c.payload;
    }
}

TEST(WiFiNetwork, ReadsJoinTexts) {
    struct Case {
        std::string text;
        std::optional<WiFiNetwork> network;
    };
    const Case cases[] = {
        {"wifi:s:Lab;t:wep;;", WiFiNetwork{"Lab", "", S::wep, false}},
        {"WIFI:T:nopass;S:A\\;B;H:TRUE;;", WiFiNetwork{"A;B", "", S::none, true}},
        {"WIFI:T:SAE;S:Lab;;", WiFiNetwork{"Lab", "", S::wpa, false}},
        {"WIFI:T:WPA2;S:Lab;P:pw;H:false;;", WiFiNetwork{"Lab", "pw", S::wpa, false}},
        {"WIFI:S:Lab;;", WiFiNetwork{"Lab", "", S::none, false}},
        {"WIFI:S:First;S:Second;;", WiFiNetwork{"Second", "", S::none, false}},
        {"WIFI:S:a:b;P:c\\d;;", WiFiNetwork{"a:b", "cd", S::none, false}},
        {"WiFi:T:WEP128;S:x;", WiFiNetwork{"x", "", S::wep, false}},
        {"WIFI:T:WPA;;", std::nullopt},
        {"WIFI:S:Lab", std::nullopt},
        {"WIFI:", std::nullopt},
        {"WIF", std::nullopt},
        {"https://example.com", std::nullopt},
        {"WIFI:S:Lab\\", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WiFiNetwork::read(c.text), c.network) << c.text;
}

TEST(WiFiNetwork, SecurityRawValues) {
    EXPECT_EQ(WiFiNetwork::securityFromRawValue("nopass"), S::none);
    EXPECT_EQ(WiFiNetwork::securityFromRawValue("WPA"), S::wpa);
    EXPECT_EQ(WiFiNetwork::securityFromRawValue("wpa"), std::nullopt);
}

}  // namespace wifi_network_test
}  // namespace nimbril
