#pragma once

#include "app/platform/modules/module_port.h"
#include "app/tools/qr/qr_codec.h"

namespace nimbril {

// The QR codec of the running program: QRCodeCodec in its module with its libraries, loaded on
// the first call. Without the module no code is made or read (the reason is in the log).
class LazyQRCodec final : public QRCodec {
public:
    explicit LazyQRCodec(std::filesystem::path modules);

    std::optional<Matrix> matrix(const std::string& text, Correction correction) const override;
    std::optional<std::string> png(const Matrix& matrix, int scale) const override;
    std::string svg(const Matrix& matrix) const override;
    Result<std::vector<std::string>, DecodeError> decode(const std::string& path,
                                                         const std::function<bool()>& stop) const override;
    std::string joinText(const Network& network) const override;
    std::optional<Network> network(const std::string& text) const override;

private:
    ModulePort<QRCodec> m_codec;
};

}  // namespace nimbril
