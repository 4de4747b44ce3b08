#include "app/tools/qr/qr_code_codec.h"

#include "app/tools/qr/qr_code.h"
#include "app/tools/qr/wifi_network.h"

namespace nimbril {
namespace {

QRCode::Correction level(QRCodec::Correction correction) {
    switch (correction) {
        case QRCodec::Correction::low:
            return QRCode::Correction::L;
        case QRCodec::Correction::quartile:
            return QRCode::Correction::Q;
        case QRCodec::Correction::high:
            return QRCode::Correction::H;
        case QRCodec::Correction::medium:
            break;
    }
    return QRCode::Correction::M;
}

QRMatrix symbol(const QRCodec::Matrix& matrix) { return QRMatrix{matrix.size, matrix.modules}; }

WiFiNetwork::Security wifiSecurity(QRCodec::Security security) {
    switch (security) {
        case QRCodec::Security::wep:
            return WiFiNetwork::Security::wep;
        case QRCodec::Security::none:
            return WiFiNetwork::Security::none;
        case QRCodec::Security::wpa:
            break;
    }
    return WiFiNetwork::Security::wpa;
}

QRCodec::Security codecSecurity(WiFiNetwork::Security security) {
    switch (security) {
        case WiFiNetwork::Security::wep:
            return QRCodec::Security::wep;
        case WiFiNetwork::Security::none:
            return QRCodec::Security::none;
        case WiFiNetwork::Security::wpa:
            break;
    }
    return QRCodec::Security::wpa;
}

}  // namespace

std::optional<QRCodec::Matrix> QRCodeCodec::matrix(const std::string& text, Correction correction) const {
    const std::optional<QRMatrix> made = QRCode::matrix(text, level(correction));
    if (!made) return std::nullopt;
    return Matrix{made->size, made->modules};
}

std::optional<std::string> QRCodeCodec::png(const Matrix& matrix, int scale) const {
    return QRCode::png(symbol(matrix), scale);
}

std::string QRCodeCodec::svg(const Matrix& matrix) const { return QRCode::svg(symbol(matrix)); }

Result<std::vector<std::string>, QRCodec::DecodeError> QRCodeCodec::decode(const std::string& path,
                                                                           const std::function<bool()>& stop) const {
    auto decoded = QRCode::decode(path, stop);
    if (decoded.ok()) return std::move(decoded).value();
    const QRDecodeError& why = decoded.error();
    switch (why.kind) {
        case QRDecodeError::Kind::tooLarge:
            return DecodeError{DecodeError::Kind::tooLarge, why.width, why.height};
        case QRDecodeError::Kind::stopped:
            return DecodeError{DecodeError::Kind::stopped};
        case QRDecodeError::Kind::damaged:
            return DecodeError{DecodeError::Kind::damaged};
        case QRDecodeError::Kind::unreadableImage:
        case QRDecodeError::Kind::readerFailed:
            break;
    }
    return DecodeError{};
}

std::string QRCodeCodec::joinText(const Network& network) const {
    return WiFiNetwork{network.ssid, network.password, wifiSecurity(network.security), network.isHidden}.payload();
}

std::optional<QRCodec::Network> QRCodeCodec::network(const std::string& text) const {
    const std::optional<WiFiNetwork> read = WiFiNetwork::read(text);
    if (!read) return std::nullopt;
    return Network{read->ssid, read->password, codecSecurity(read->security), read->isHidden};
}

}  // namespace nimbril
