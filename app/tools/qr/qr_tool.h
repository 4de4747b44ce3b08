#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/notch_tool.h"
#include "app/tools/qr/qr_codec.h"

namespace nimbril {

class BackgroundWork;
class Pasteboard;
class QRImageFolder;

// "QR Code": makes a code for a text, a link or a Wi-Fi network as a PNG and an SVG in the tool's
// private folder, and reads the codes of a picked or dropped image (a dropped one's text, or its
// Wi-Fi password, is copied). Runs live; making and decoding go to BackgroundWork (without it
// they run at once), decoding over a picture bounded in size.
class QRTool final : public NotchTool {
public:
    using Correction = QRCodec::Correction;
    using Network = QRCodec::Network;

    static constexpr int kPNGScale = 16;
    static constexpr const char* kPNGName = "QR code.png";
    static constexpr const char* kSVGName = "QR code.svg";

    struct Ports {
        // Never none.
        std::shared_ptr<const QRCodec> codec;
        // Where codes are written as files; one that is never made leaves them shown only.
        QRImageFolder& folder;
        // Without the desktop's clipboard a drop copies nothing.
        Pasteboard& pasteboard;
        // Where codes are made and read; work run inline does it at once.
        BackgroundWork& background;
    };

    explicit QRTool(const Ports& ports);

    static ToolDescriptor declaration();

    // The text to encode: a Wi-Fi network's join text in mode "wifi", else the "text" trimmed of
    // white space at both ends; none when that leaves nothing.
    static std::optional<std::string> payload(const ToolValues& values, const QRCodec& codec);
    // In mode "wifi" only: the name trimmed of spaces and tabs (none when empty), the security
    // chosen (WPA when unknown), the password as typed.
    static std::optional<Network> network(const ToolValues& values);
    // The level chosen; M when missing or unknown.
    static Correction correction(const ToolValues& values);

    // The answer for making a code into `directory`: the image (with the sentence for joining a
    // network), the too-long answer with the capacities and advice, or the failure.
    static std::vector<ToolBlock> makeBlocks(const QRCodec& codec, const std::string& payload, Correction correction,
                                             const std::optional<Network>& wifi,
                                             const std::optional<std::filesystem::path>& directory);
    // Writes "<sha-256 of key>/QR code.png" and ".svg" into `directory` after sweeping every other
    // entry there; files already in place are kept as they are. The PNG's path, or none.
    static std::optional<std::filesystem::path> write(const std::string& png, const std::string& svg,
                                                      const std::string& key, const std::filesystem::path& directory);
    // The answer for the texts decoded from an image.
    static std::vector<ToolBlock> readBlocks(const QRCodec& codec, const std::vector<std::string>& texts);
    // The sentence for an image that gave no codes because it could not be read: opened, or
    // refused for its size.
    static std::string unreadSentence(const std::string& name, const QRCodec::DecodeError& error);
    // The text a drop's message shows: whole below 45 characters, else 21, "…" and the last 22.
    static std::string shownText(const std::string& text);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    void performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                     DropDone done) override;

private:
    using Decoded = Result<std::vector<std::string>, QRCodec::DecodeError>;
    // Decodes away from the main thread when it can, until `cancel` asks it to stop; `then` runs
    // on the main thread.
    void decode(const std::string& path, const ToolCancelToken& cancel, std::function<void(Decoded)> then);

    ToolDescriptor m_descriptor;
    std::shared_ptr<const QRCodec> m_codec;
    QRImageFolder& m_folder;
    Pasteboard& m_pasteboard;
    BackgroundWork& m_background;
};

}  // namespace nimbril
