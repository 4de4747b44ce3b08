#include "app/tools/qr/wifi_network.h"

#include <map>

#include "app/base/enum_names.h"
#include "app/base/ascii.h"

namespace nimbril {
namespace {

std::string escapedField(std::string_view value) {
    std::string out;
    for (char c : value) {
        if (c == '\\' || c == ';' || c == ',' || c == ':' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

// In the cases' order.
constexpr std::array<std::string_view, 3> kWiFiSecurityNames{"WPA", "WEP", "nopass"};

std::string_view WiFiNetwork::rawValue(Security security) { return enumName(kWiFiSecurityNames, security); }

std::optional<WiFiNetwork::Security> WiFiNetwork::securityFromRawValue(std::string_view raw) {
    for (Security security : {Security::wpa, Security::wep, Security::none})
        if (rawValue(security) == raw) return security;
    return std::nullopt;
}

std::string WiFiNetwork::payload() const {
    std::string out = "WIFI:T:" + std::string(rawValue(security)) + ";S:" + escapedField(ssid) + ";";
    if (security != Security::none) out += "P:" + escapedField(password) + ";";
    if (isHidden) out += "H:true;";
    return out + ";";
}

std::optional<WiFiNetwork> WiFiNetwork::read(std::string_view text) {
    if (text.size() < 5 || asciiUppercased(text.substr(0, 5)) != "WIFI:") return std::nullopt;
    std::map<std::string, std::string> fields;
    std::string key;
    std::string value;
    bool inValue = false;
    for (std::size_t i = 5; i < text.size(); ++i) {
        const char c = text[i];
        if (!inValue) {
            if (c == ':')
                inValue = true;
            else if (c != ';')
                key += c;
        } else if (c == '\\') {
            if (++i < text.size()) value += text[i];
        } else if (c == ';') {
            fields[asciiUppercased(key)] = value;
            key.clear();
            value.clear();
            inValue = false;
        } else {
            value += c;
        }
    }
    const auto ssid = fields.find("S");
    if (ssid == fields.end()) return std::nullopt;
    WiFiNetwork network;
    network.ssid = ssid->second;
    if (const auto password = fields.find("P"); password != fields.end()) network.password = password->second;
    const std::string type = fields.contains("T") ? asciiUppercased(fields["T"]) : "";
    if (type.starts_with("WEP"))
        network.security = Security::wep;
    else if (type.empty() || type == "NOPASS")
        network.security = Security::none;
    else
        network.security = Security::wpa;
    network.isHidden = fields.contains("H") && asciiLowercased(fields["H"]) == "true";
    return network;
}

}  // namespace nimbril
