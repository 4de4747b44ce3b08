#include "app/tools/qr/lazy_qr_codec.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakeQRCodec = QRCodec* (*)(const ModuleHost*);

}  // namespace

LazyQRCodec::LazyQRCodec(std::filesystem::path modules)
    : m_codec(std::move(modules), "nimbril-qr", "nimbril_make_qr_codec", [](void* factory) {
          return std::unique_ptr<QRCodec>(reinterpret_cast<MakeQRCodec>(factory)(&programModuleHost()));
      }) {}

std::optional<QRCodec::Matrix> LazyQRCodec::matrix(const std::string& text, Correction correction) const {
    if (const QRCodec* codec = m_codec.get()) return codec->matrix(text, correction);
    return std::nullopt;
}

std::optional<std::string> LazyQRCodec::png(const Matrix& matrix, int scale) const {
    if (const QRCodec* codec = m_codec.get()) return codec->png(matrix, scale);
    return std::nullopt;
}

std::string LazyQRCodec::svg(const Matrix& matrix) const {
    if (const QRCodec* codec = m_codec.get()) return codec->svg(matrix);
    return {};
}

Result<std::vector<std::string>, QRCodec::DecodeError> LazyQRCodec::decode(const std::string& path,
                                                                           const std::function<bool()>& stop) const {
    if (const QRCodec* codec = m_codec.get()) return codec->decode(path, stop);
    return DecodeError{};
}

std::string LazyQRCodec::joinText(const Network& network) const {
    if (const QRCodec* codec = m_codec.get()) return codec->joinText(network);
    return {};
}

std::optional<QRCodec::Network> LazyQRCodec::network(const std::string& text) const {
    if (const QRCodec* codec = m_codec.get()) return codec->network(text);
    return std::nullopt;
}

}  // namespace nimbril
