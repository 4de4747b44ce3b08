#include <qrencode.h>

#include <memory>

#include "app/base/enum_names.h"
#include "app/tools/qr/qr_code.h"

namespace nimbril::QRCode {
namespace {

constexpr std::array<std::string_view, 4> kCorrectionNames = {"L", "M", "Q", "H"};

QRecLevel generatorLevel(Correction level) {
    switch (level) {
        case Correction::L:
            return QR_ECLEVEL_L;
        case Correction::M:
            return QR_ECLEVEL_M;
        case Correction::Q:
            return QR_ECLEVEL_Q;
        case Correction::H:
            return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_M;
}

}  // namespace

std::string_view rawValue(Correction level) { return enumName(kCorrectionNames, level); }

std::optional<Correction> correctionFromRawValue(std::string_view raw) {
    return enumFromName<Correction>(kCorrectionNames, raw);
}

std::size_t capacity(Correction level) {
    switch (level) {
        case Correction::L:
            return 2953;
        case Correction::M:
            return 2331;
        case Correction::Q:
            return 1663;
        case Correction::H:
            return 1273;
    }
    return 0;
}

std::optional<QRMatrix> matrix(std::string_view text, Correction level) {
    if (text.empty() || text.size() > capacity(level)) return std::nullopt;
    // Byte mode with the exact bytes: the generator picks the version and the mask.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                          generatorLevel(level)),
        &QRcode_free);
    if (!code || code->width <= 0) return std::nullopt;
    QRMatrix out;
    out.size = code->width;
    const std::size_t count = std::size_t(code->width) * std::size_t(code->width);
    out.modules.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.modules.push_back((code->data[i] & 1) != 0);
    return out;
}

}  // namespace nimbril::QRCode
