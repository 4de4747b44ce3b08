#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// A Wi-Fi network as phone cameras join it from a QR code: "WIFI:T:WPA;S:Lab;P:secret;;".
struct WiFiNetwork {
    enum class Security { wpa, wep, none };

    std::string ssid;
    std::string password;
    Security security = Security::wpa;
    bool isHidden = false;

    // "WPA", "WEP", "nopass".
    static std::string_view rawValue(Security security);
    static std::optional<Security> securityFromRawValue(std::string_view raw);

    // The join text, with \ ; , : and " escaped in the name and password.
    std::string payload() const;
    // The network a join text names; nothing for text that is not one or names no network.
    static std::optional<WiFiNetwork> read(std::string_view payload);

    friend bool operator==(const WiFiNetwork&, const WiFiNetwork&) = default;
};

}  // namespace nimbril
