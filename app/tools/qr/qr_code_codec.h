#pragma once

#include "app/tools/qr/qr_codec.h"

namespace nimbril {

// The QR tool's codec: QRCode's symbols, pictures and reader, and WiFiNetwork's join texts.
class QRCodeCodec final : public QRCodec {
public:
    std::optional<Matrix> matrix(const std::string& text, Correction correction) const override;
    std::optional<std::string> png(const Matrix& matrix, int scale) const override;
    std::string svg(const Matrix& matrix) const override;
    Result<std::vector<std::string>, DecodeError> decode(const std::string& path,
                                                         const std::function<bool()>& stop) const override;
    std::string joinText(const Network& network) const override;
    std::optional<Network> network(const std::string& text) const override;
};

}  // namespace nimbril
