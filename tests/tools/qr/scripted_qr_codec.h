#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/tools/qr/qr_codec.h"

namespace nimbril {

// A QR codec whose drawings name what they draw and whose decoding answers from a table, so the
// QR tool's own rules are tested apart from any codec. Join texts are written and read in a
// stand-in form ("JOIN|<security>|<ssid>|<password>|<hidden>").
class ScriptedQRCodec final : public QRCodec {
public:
    bool matrixFails = false;
    bool pngFails = false;
    // By file path: the texts found, or absent from the table for an unreadable image.
    std::map<std::string, std::vector<std::string>> images;
    // Paths of images whose pictures are damaged or cut short.
    std::set<std::string> damaged;
    mutable int matrices = 0;

    std::optional<Matrix> matrix(const std::string& text, Correction correction) const override {
        ++matrices;
        if (matrixFails || text.empty() || text.size() > capacity(correction)) return std::nullopt;
        Matrix made;
        made.size = 21;
        made.modules.assign(21 * 21, false);
        m_lastText = text + "@" + letter(correction);
        return made;
    }
    std::optional<std::string> png(const Matrix&, int scale) const override {
        if (pngFails) return std::nullopt;
        return "PNG " + m_lastText + " x" + std::to_string(scale);
    }
    std::string svg(const Matrix&) const override { return "<svg>" + m_lastText + "</svg>"; }
    Result<std::vector<std::string>, DecodeError> decode(const std::string& path,
                                                         const std::function<bool()>& /*stop*/) const override {
        if (damaged.count(path)) return DecodeError{DecodeError::Kind::damaged};
        const auto found = images.find(path);
        if (found == images.end()) return DecodeError{};
        return found->second;
    }
    std::string joinText(const Network& network) const override {
        return std::string("JOIN|") + rawValue(network.security) + "|" + network.ssid + "|" + network.password + "|" +
               (network.isHidden ? "hidden" : "shown");
    }
    std::optional<Network> network(const std::string& text) const override {
        if (!text.starts_with("JOIN|")) return std::nullopt;
        std::vector<std::string> parts;
        std::size_t from = 5;
        while (true) {
            const std::size_t bar = text.find('|', from);
            parts.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        if (parts.size() != 4) return std::nullopt;
        Network network;
        network.security = parts[0] == "nopass" ? Security::none : parts[0] == "WEP" ? Security::wep : Security::wpa;
        network.ssid = parts[1];
        network.password = parts[2];
        network.isHidden = parts[3] == "hidden";
        return network;
    }

private:
    mutable std::string m_lastText;
};

}  // namespace nimbril
