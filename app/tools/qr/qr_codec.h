#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

// What the QR tool needs of a QR codec: the module grid of a text, its PNG and SVG drawings,
// decoding the codes in an image, and Wi-Fi join texts written and read.
class QRCodec {
public:
    // The error-correction levels, weakest first.
    enum class Correction { low, medium, quartile, high };
    enum class Security { wpa, wep, none };

    // The square grid of a code's modules, row by row from the top; true is dark.
    struct Matrix {
        int size = 0;
        std::vector<bool> modules;
    };

    struct Network {
        std::string ssid;
        std::string password;
        Security security = Security::wpa;
        bool isHidden = false;

        friend bool operator==(const Network&, const Network&) = default;
    };

    // Why decoding failed: the file is not an image that can be opened (or searched), the picture
    // has more pixels than are read (its stored size given), the caller stopped it, or the
    // picture is damaged or cut short (its header read, not all its pixels).
    struct DecodeError {
        enum class Kind { unreadable, tooLarge, stopped, damaged };
        Kind kind = Kind::unreadable;
        std::int64_t width = 0;
        std::int64_t height = 0;

        std::string description() const {
            switch (kind) {
                case Kind::tooLarge:
                    return "The image is too large to read.";
                case Kind::stopped:
                    return "The reading was stopped.";
                case Kind::damaged:
                    return "The image is damaged or incomplete.";
                case Kind::unreadable:
                    break;
            }
            return "The image can’t be opened.";
        }
    };

    virtual ~QRCodec() = default;

    // None for empty text, text beyond the level's capacity, or a failed generator.
    virtual std::optional<Matrix> matrix(const std::string& text, Correction correction) const = 0;
    // An 8-bit grey PNG with a 4-module white border, `scale` pixels a module; none on failure.
    virtual std::optional<std::string> png(const Matrix& matrix, int scale) const = 0;
    virtual std::string svg(const Matrix& matrix) const = 0;
    // The texts of the codes in an image file, top to bottom then left to right, without repeats.
    // Runs on the calling thread, which may be a worker's; `stop` (may be empty) is asked now and
    // then, and a yes ends it with `stopped`.
    virtual Result<std::vector<std::string>, DecodeError> decode(const std::string& path,
                                                                 const std::function<bool()>& stop) const = 0;
    // The join text of a network: "WIFI:T:…;S:…;…;".
    virtual std::string joinText(const Network& network) const = 0;
    // The network a join text names; none for any other text.
    virtual std::optional<Network> network(const std::string& text) const = 0;

    // The most bytes one code holds at a level: 2953, 2331, 1663, 1273.
    static std::size_t capacity(Correction correction) {
        switch (correction) {
            case Correction::low:
                return 2953;
            case Correction::quartile:
                return 1663;
            case Correction::high:
                return 1273;
            case Correction::medium:
                break;
        }
        return 2331;
    }
    static const char* letter(Correction correction) {
        switch (correction) {
            case Correction::low:
                return "L";
            case Correction::quartile:
                return "Q";
            case Correction::high:
                return "H";
            case Correction::medium:
                break;
        }
        return "M";
    }
    static const char* rawValue(Security security) {
        switch (security) {
            case Security::wep:
                return "WEP";
            case Security::none:
                return "nopass";
            case Security::wpa:
                break;
        }
        return "WPA";
    }
};

}  // namespace nimbril
