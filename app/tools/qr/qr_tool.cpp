#include "app/tools/qr/qr_tool.h"

#include <array>
#include <mutex>
#include <system_error>

#include "app/base/file_url.h"
#include "app/base/sha256.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/design/formatting.h"
#include "app/platform/background_work.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/file_status.h"
#include "app/platform/files/folder_sweep.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/tools/qr/qr_code.h"
#include "app/tools/qr/qr_image_folder.h"

namespace nimbril {
namespace {

using Correction = QRCodec::Correction;
using Security = QRCodec::Security;

constexpr std::array kQRLevels = {Correction::low, Correction::medium, Correction::quartile, Correction::high};
constexpr std::array kQRSecurities = {Security::wpa, Security::wep, Security::none};
// Texts shorter than this show whole in a drop's message.
constexpr std::size_t kQRShownWhole = 45;
constexpr std::size_t kQRShownHead = 21;
constexpr std::size_t kQRShownTail = 22;

std::optional<std::string> qrChoice(const ToolValues& values, const char* id) {
    const ToolValue* value = values.find(id);
    if (!value) return std::nullopt;
    const auto* choice = value->as<ToolValue::Choice>();
    if (!choice) return std::nullopt;
    return choice->option;
}

bool isQRWiFiMode(const ToolValues& values) { return qrChoice(values, "mode") == "wifi"; }

std::string groupedByteCount(std::size_t count) {
    return Formatting::number(static_cast<double>(count), std::nullopt, 0, Formatting::Density::regular);
}

std::string qrFileName(const std::string& address) {
    const auto path = localPathOf(address);
    return (path ? *path : std::filesystem::path(address)).filename().string();
}

ToolCondition qrModeIs(std::vector<std::string> modes) { return ToolCondition{"mode", std::move(modes)}; }

std::vector<ToolBlock> qrFailedToMake() { return {ToolBlock::status("Couldn’t make that QR code", Tone::Critical)}; }

std::string qrSecurityTitle(Security security) {
    switch (security) {
        case Security::wep:
            return "WEP";
        case Security::none:
            return "None";
        case Security::wpa:
            break;
    }
    return "WPA";
}

}  // namespace

QRTool::QRTool(const Ports& ports)
    : m_descriptor(declaration()),
      m_codec(ports.codec),
      m_folder(ports.folder),
      m_pasteboard(ports.pasteboard),
      m_background(ports.background) {}

ToolDescriptor QRTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.qr";
    d.title = "QR Code";
    d.icon = "qrcode";
    d.summary = "Make a QR code for a link, text or Wi-Fi, or read one from an image";
    d.category = ToolCategory::design;
    d.live = true;
    d.remembersInputs = true;
    d.clipboardKinds = {ClipboardKind::Url};

    ToolField mode;
    mode.id = "mode";
    mode.kind = {ToolFieldKind::Choice{{{"text", "Text or link"}, {"wifi", "Wi-Fi"}, {"read", "Read"}}}};
    mode.defaultValue = ToolValue::choice("text");
    d.fields.push_back(std::move(mode));

    ToolField text;
    text.id = "text";
    text.kind = {ToolFieldKind::Text{}};
    text.placeholder = "https://example.com, or any text";
    text.showWhen = qrModeIs({"text"});
    d.fields.push_back(std::move(text));

    ToolField ssid;
    ssid.id = "ssid";
    ssid.label = "Network";
    ssid.kind = {ToolFieldKind::Text{}};
    ssid.placeholder = "Name";
    ssid.width = ToolField::Width::half;
    ssid.showWhen = qrModeIs({"wifi"});
    d.fields.push_back(std::move(ssid));

    ToolField password;
    password.id = "password";
    password.label = "Password";
    password.kind = {ToolFieldKind::Text{}};
    password.placeholder = "Password";
    password.width = ToolField::Width::half;
    password.showWhen = qrModeIs({"wifi"});
    d.fields.push_back(std::move(password));

    ToolField security;
    security.id = "security";
    security.label = "Security";
    ToolFieldKind::Choice securities;
    for (Security s : kQRSecurities) securities.options.push_back({QRCodec::rawValue(s), qrSecurityTitle(s)});
    security.kind = {std::move(securities)};
    security.defaultValue = ToolValue::choice("WPA");
    security.width = ToolField::Width::half;
    security.showWhen = qrModeIs({"wifi"});
    d.fields.push_back(std::move(security));

    ToolField correction;
    correction.id = "correction";
    correction.label = "Error correction";
    ToolFieldKind::Choice levels;
    for (Correction level : kQRLevels) levels.options.push_back({QRCodec::letter(level), QRCodec::letter(level)});
    correction.kind = {std::move(levels)};
    correction.defaultValue = ToolValue::choice("M");
    correction.width = ToolField::Width::half;
    correction.showWhen = qrModeIs({"text", "wifi"});
    d.fields.push_back(std::move(correction));

    ToolField image;
    image.id = "image";
    image.kind = {ToolFieldKind::File{{"public.image"}, false}};
    image.placeholder = "Drop an image with a QR code, or";
    image.showWhen = qrModeIs({"read"});
    d.fields.push_back(std::move(image));

    ToolActionSpec make;
    make.id = "make";
    make.title = "Make";
    make.role = VeskAction::Role::Primary;
    make.hidden = true;
    d.actions.push_back(std::move(make));

    d.dropActions.push_back(ToolDropAction{"read", "Read QR Code", "qrcode.viewfinder", {"public.image"}, 1});
    return d;
}

std::optional<QRCodec::Network> QRTool::network(const ToolValues& values) {
    if (!isQRWiFiMode(values)) return std::nullopt;
    Network network;
    network.ssid = std::string(trimmedBlanks(values.text("ssid").value_or("")));
    if (network.ssid.empty()) return std::nullopt;
    const std::optional<std::string> chosen = qrChoice(values, "security");
    for (Security s : kQRSecurities)
        if (chosen == QRCodec::rawValue(s)) network.security = s;
    network.password = values.text("password").value_or("");
    return network;
}

std::optional<std::string> QRTool::payload(const ToolValues& values, const QRCodec& codec) {
    if (isQRWiFiMode(values)) {
        const auto wifi = network(values);
        if (!wifi) return std::nullopt;
        return codec.joinText(*wifi);
    }
    std::string text(trimmedWhiteSpace(values.text("text").value_or("")));
    if (text.empty()) return std::nullopt;
    return text;
}

QRCodec::Correction QRTool::correction(const ToolValues& values) {
    const std::optional<std::string> chosen = qrChoice(values, "correction");
    for (Correction level : kQRLevels)
        if (chosen == QRCodec::letter(level)) return level;
    return Correction::medium;
}

std::vector<ToolBlock> QRTool::makeBlocks(const QRCodec& codec, const std::string& payload, Correction correction,
                                          const std::optional<Network>& wifi,
                                          const std::optional<std::filesystem::path>& directory) {
    const std::size_t count = payload.size();
    const std::size_t capacity = QRCodec::capacity(correction);
    if (count > capacity) {
        // The strongest level that still holds the text.
        std::optional<Correction> holding;
        for (Correction level : kQRLevels)
            if (QRCodec::capacity(level) >= count) holding = level;
        const std::string advice =
            holding ? "Shorten it, or choose " + std::string(QRCodec::letter(*holding)) + " error correction."
                    : std::string("Shorten it, or make a code for a link to it instead.");
        return {ToolBlock::status("Too long for a QR code", Tone::Critical),
                ToolBlock{ToolBlock::Text{"At " + std::string(QRCodec::letter(correction)) + " a code holds " +
                                          groupedByteCount(capacity) + " bytes, and this is " +
                                          groupedByteCount(count) + ". " + advice}}};
    }
    if (!directory) return qrFailedToMake();
    const auto matrix = codec.matrix(payload, correction);
    if (!matrix) return qrFailedToMake();
    const auto png = codec.png(*matrix, kPNGScale);
    if (!png) return qrFailedToMake();
    const std::string svg = codec.svg(*matrix);
    const auto written = write(*png, svg, payload + QRCodec::letter(correction), *directory);
    if (!written) return qrFailedToMake();
    std::vector<ToolBlock> blocks{ToolBlock{ToolBlock::Image{fileAddressOf(*written)}}};
    if (wifi)
        blocks.push_back(ToolBlock{ToolBlock::Text{"Point a phone’s camera at it to join “" + wifi->ssid + "”."}});
    return blocks;
}

std::optional<std::filesystem::path> QRTool::write(const std::string& png, const std::string& svg,
                                                   const std::string& key, const std::filesystem::path& directory) {
    const std::string name = sha256Hex(key);
    const std::filesystem::path folder = directory / name;
    const std::filesystem::path pngFile = folder / kPNGName;
    const std::filesystem::path svgFile = folder / kSVGName;
    // Made again when the system cleared it away, and never used unless it is still our own.
    if (!ensureOwnPrivateFolder(directory).ok()) return std::nullopt;
    sweepFolderExcept(directory, name);
    if (isRegularFileItself(pngFile) && isRegularFileItself(svgFile)) return pngFile;
    if (const auto made = makePrivateFolder(folder); !made.ok() && made.error() != std::errc::file_exists)
        return std::nullopt;
    if (!writeFileAtomically(pngFile, png, 0600).ok()) return std::nullopt;
    if (!writeFileAtomically(svgFile, svg, 0600).ok()) return std::nullopt;
    return pngFile;
}

std::vector<ToolBlock> QRTool::readBlocks(const QRCodec& codec, const std::vector<std::string>& texts) {
    if (texts.empty())
        return {
            ToolBlock::status("No QR code found", Tone::Warning),
            ToolBlock{ToolBlock::Text{"Try a sharper or larger image of the code, with some white space around it."}}};
    std::vector<ToolBlock> blocks;
    blocks.push_back(ToolBlock::status(
        texts.size() == 1 ? std::string("Found a QR code") : "Found " + std::to_string(texts.size()) + " QR codes",
        Tone::Positive));
    for (const std::string& text : texts) {
        const auto wifi = codec.network(text);
        if (!wifi) {
            blocks.push_back(ToolBlock{ToolBlock::Code{text, std::nullopt}});
            continue;
        }
        std::vector<ToolPair> rows{ToolPair{"Network", wifi->ssid}};
        if (!wifi->password.empty()) rows.push_back(ToolPair{"Password", wifi->password});
        rows.push_back(ToolPair{"Security", qrSecurityTitle(wifi->security)});
        if (wifi->isHidden) rows.push_back(ToolPair{"Hidden", "Yes"});
        blocks.push_back(ToolBlock{ToolBlock::Table{std::move(rows)}});
    }
    return blocks;
}

std::string QRTool::shownText(const std::string& text) {
    const std::size_t characters = codePointCount(text);
    if (characters < kQRShownWhole) return text;
    const std::string_view head = codePointPrefix(text, kQRShownHead);
    // The tail starts after all but the last 22 code points.
    const std::string_view rest =
        std::string_view(text).substr(codePointPrefix(text, characters - kQRShownTail).size());
    return std::string(head) + "…" + std::string(rest);
}

void QRTool::decode(const std::string& path, const ToolCancelToken& cancel, std::function<void(Decoded)> then) {
    std::function<bool()> stop = [cancel] { return cancel.isCancelled(); };
    m_background.run([codec = m_codec, path, stop, then = std::move(then)]() mutable -> BackgroundWork::FollowUp {
        auto decoded = std::make_shared<Decoded>(
            stop() ? Decoded(QRCodec::DecodeError{QRCodec::DecodeError::Kind::stopped}) : codec->decode(path, stop));
        return [decoded, then = std::move(then)] { then(std::move(*decoded)); };
    });
}

std::string QRTool::unreadSentence(const std::string& name, const QRCodec::DecodeError& error) {
    if (error.kind == QRCodec::DecodeError::Kind::damaged)
        return "“" + name + "” is damaged or incomplete, so it wasn’t searched for a code";
    if (error.kind != QRCodec::DecodeError::Kind::tooLarge) return "Can’t open “" + name + "” as an image";
    return "“" + name + "” is too large to read: it is " + groupedByteCount(std::size_t(error.width)) + " × " +
           groupedByteCount(std::size_t(error.height)) + " pixels, and pictures of up to " +
           groupedByteCount(std::size_t(QRCode::kLargestReadPixels / 1'000'000)) + " million pixels are read.";
}

void QRTool::run(const std::string&, const ToolValues& values, const RunContext& context, RunDone done) {
    if (qrChoice(values, "mode") == "read") {
        const ToolValue* image = values.find("image");
        const auto* files = image ? image->as<ToolValue::Files>() : nullptr;
        if (!files || files->urls.empty()) {
            done(std::vector<ToolBlock>{});
            return;
        }
        const std::string& address = files->urls.front();
        const std::string path = localPathOf(address).value_or(std::filesystem::path(address)).string();
        decode(path, context.cancel,
               [codec = m_codec, name = qrFileName(address), done = std::move(done)](Decoded decoded) {
                   if (!decoded.ok()) {
                       if (decoded.error().kind == QRCodec::DecodeError::Kind::stopped)
                           return done(ToolError::cancelled());
                       done(std::vector<ToolBlock>{
                           ToolBlock::status(unreadSentence(name, decoded.error()), Tone::Critical)});
                       return;
                   }
                   done(readBlocks(*codec, *decoded));
               });
        return;
    }
    const auto text = payload(values, *m_codec);
    if (!text) {
        done(std::vector<ToolBlock>{});
        return;
    }
    const std::optional<std::filesystem::path> directory = m_folder.path();
    m_background.run([codec = m_codec, text = *text, level = correction(values), wifi = network(values), directory,
                      cancel = context.cancel, done = std::move(done)]() mutable -> BackgroundWork::FollowUp {
        // Each code sweeps away the one before it: a run that a newer one replaced writes
        // nothing, so it can never sweep away the newer code.
        static std::mutex writing;
        std::optional<std::vector<ToolBlock>> answer;
        {
            const std::lock_guard held(writing);
            if (!cancel.isCancelled()) answer = makeBlocks(*codec, text, level, wifi, directory);
        }
        if (!answer) return [done = std::move(done)] { done(ToolError::cancelled()); };
        return [done = std::move(done), blocks = std::make_shared<std::vector<ToolBlock>>(std::move(*answer))] {
            done(std::move(*blocks));
        };
    });
}

void QRTool::performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                         DropDone done) {
    if (action != "read" || files.empty()) {
        done(ToolError::unsupported());
        return;
    }
    const std::string& address = files.front();
    const std::string path = localPathOf(address).value_or(std::filesystem::path(address)).string();
    decode(path, context.cancel,
           [codec = m_codec, pasteboard = &m_pasteboard, name = qrFileName(address),
            done = std::move(done)](Decoded decoded) {
               if (!decoded.ok()) {
                   if (decoded.error().kind == QRCodec::DecodeError::Kind::stopped) return done(ToolError::cancelled());
                   done(ToolError::failed(unreadSentence(name, decoded.error())));
                   return;
               }
               if (decoded->empty()) {
                   done(ToolError::failed("No QR code found in “" + name + "”. Try a sharper or larger image."));
                   return;
               }
               // Without a clipboard nothing can be copied, and the drop says so rather than that it was.
               if (!pasteboard->isAvailable()) return done(ToolError::noClipboard());
               const std::string& text = decoded->front();
               ToolResult result;
               const auto wifi = codec->network(text);
               if (wifi && !wifi->password.empty()) {
                   result.copiedText = wifi->password;
                   result.message = "Copied the password for “" + wifi->ssid + "”";
                   // A password: the clipboard history is asked not to keep it.
                   pasteboard->setConcealedText(wifi->password);
               } else {
                   result.copiedText = text;
                   result.message = "Copied “" + shownText(text) + "”";
                   pasteboard->setPlainText(text);
               }
               result.tone = Tone::Positive;
               done(std::move(result));
           });
}

}  // namespace nimbril
