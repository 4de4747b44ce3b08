#include "app/gallery/design_tool_scenarios.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

#include "app/base/file_url.h"
#include "app/gallery/gallery_images.h"
#include "app/gallery/tool_scene.h"
#include "app/tools/aspect/aspect_tool.h"
#include "app/tools/colors/color_tool.h"
#include "app/tools/colors/contrast_tool.h"
#include "app/tools/currency/currency_query.h"
#include "app/tools/kit/color_format.h"
#include "app/tools/kit/color_parser.h"
#include "app/tools/kit/split_mix64.h"
#include "app/tools/lorem/lorem_ipsum.h"
#include "app/tools/lorem/lorem_tool.h"
#include "app/tools/password/passphrase_words.h"
#include "app/tools/password/password_generator.h"
#include "app/tools/password/password_tool.h"
#include "app/platform/modules/module_loader.h"
#include "app/tools/qr/lazy_qr_codec.h"
#include "app/tools/qr/qr_tool.h"
#include "app/tools/units/units_tool.h"

namespace nimbril::DesignToolScenarios {
namespace {

using V = ToolValue;

// A sample password of 21 characters: three lower-case words joined by hyphens.
constexpr const char* kWiFiPassword = "copper-maple-lanterns";

std::string currentZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

ToolValues values(std::map<std::string, ToolValue> entries) { return ToolValues{std::move(entries)}; }

std::vector<ToolBlock> copiedFirst(std::string status, std::vector<ToolBlock> answer) {
    answer.insert(answer.begin(), ToolBlock::status(std::move(status), Tone::Positive));
    return answer;
}

Scenario scene(std::string name, std::optional<std::string> tool, ToolValues fields = {},
               std::vector<ToolBlock> answer = {}) {
    return toolScene(std::move(name), tray(), std::move(tool), std::move(fields), std::move(answer));
}

void colorScenes(std::vector<Scenario>& list) {
    const auto color = [&list](const char* name, const char* text) {
        list.push_back(scene(name, "tool.color", values({{"color", V::text(text)}}), ColorTool::blocks(text)));
    };
    list.push_back(scene("E00-tray", std::nullopt));
    list.push_back(scene("E10-color-empty", "tool.color"));
    color("E11-color-violet", "#7C3AED");
    color("E12-color-translucent", "rgb(10 132 255 / 40%)");
    color("E13-color-wide-gamut", "color(display-p3 1 0.2 0.3)");
    color("E14-color-light-named", "papayawhip");
    const std::string picked = "rgb(255 149 0)";
    const auto parsed = ColorParser::parse(picked);
    const std::string oklch = parsed ? ColorFormats::string(ColorFormat::oklch, *parsed) : picked;
    list.push_back(scene("E16-color-picked-copied", "tool.color",
                         values({{"color", V::text(picked)}, {"format", V::choice("oklch")}}),
                         copiedFirst("Copied " + oklch, ColorTool::blocks(picked))));
    color("E15-color-unreadable", "#7C3AE");
}

void contrastScenes(std::vector<Scenario>& list) {
    const struct {
        const char* name;
        const char* foreground;
        const char* background;
    } pairs[] = {{"E20-contrast-aa", "#FFFFFF", "#7C3AED"},
                 {"E21-contrast-aaa", "#1D1D1F", "#F5F5F7"},
                 {"E22-contrast-fails", "#FFFFFF", "#34C759"},
                 {"E23-contrast-near-miss", "#777777", "#FFFFFF"},
                 {"E24-contrast-translucent", "rgb(255 255 255 / 60%)", "#0A84FF"},
                 {"E25-contrast-unreadable", "#FFFFFF", "not a color"}};
    for (const auto& pair : pairs)
        list.push_back(
            scene(pair.name, "tool.contrast",
                  values({{"foreground", V::text(pair.foreground)}, {"background", V::text(pair.background)}}),
                  ContrastTool::blocks(pair.foreground, pair.background)));
}

// The texts the reader finds in a picture; none when it cannot be opened.
std::vector<std::string> decoded(const QRCodec& codec, const std::filesystem::path& file) {
    auto texts = codec.decode(file.string(), {});
    return texts.ok() ? texts.value() : std::vector<std::string>{};
}

void qrScenes(std::vector<Scenario>& list, const std::optional<std::string>& temporaryRoot) {
    const LazyQRCodec codec(modulesFolder());
    // Made the way the tool makes its own: the payload and the network as its fields give them.
    const auto made = [&](const char* name, ToolValues fields, const char* folder) {
        const auto payload = QRTool::payload(fields, codec);
        std::vector<ToolBlock> answer;
        if (payload)
            answer = QRTool::makeBlocks(codec, *payload, QRTool::correction(fields), QRTool::network(fields),
                                        GalleryImages::qrFolder(folder, temporaryRoot));
        list.push_back(scene(name, "tool.qr", std::move(fields), std::move(answer)));
    };
    made("E30-qr-link",
         values({{"mode", V::choice("text")}, {"text", V::text(kDownloadLink)}, {"correction", V::choice("M")}}),
         "link");
    const ToolValues wifi = values({{"mode", V::choice("wifi")},
                                    {"ssid", V::text("Studio 5G")},
                                    {"password", V::text(kWiFiPassword)},
                                    {"security", V::choice("WPA")},
                                    {"correction", V::choice("Q")}});
    made("E31-qr-wifi", wifi, "wifi");
    list.push_back(scene("E32-qr-read-empty", "tool.qr", values({{"mode", V::choice("read")}})));

    const auto read = [&](const char* name, const std::filesystem::path& poster, std::vector<ToolBlock> answer) {
        list.push_back(scene(name, "tool.qr",
                             values({{"mode", V::choice("read")}, {"image", V::files({fileAddressOf(poster)})}}),
                             std::move(answer)));
    };
    const auto found = GalleryImages::qrPoster(codec, kDownloadLink, "Poster.png", temporaryRoot);
    read("E33-qr-read-found", found, QRTool::readBlocks(codec, decoded(codec, found)));
    const std::string join = QRTool::payload(wifi, codec).value_or("");
    const auto network = GalleryImages::qrPoster(codec, join, "Guest Wi-Fi.png", temporaryRoot);
    read("E34-qr-read-wifi", network, QRTool::readBlocks(codec, decoded(codec, network)));
    // The gradient is never decoded: its answer is the one for no codes, whatever the file holds.
    read("E35-qr-read-none", GalleryImages::blank(temporaryRoot), QRTool::readBlocks(codec, {}));

    std::string longNote;
    for (int i = 0; i < 90; ++i) longNote += "A long note that keeps going. ";
    made("E36-qr-too-long",
         values({{"mode", V::choice("text")}, {"text", V::text(longNote)}, {"correction", V::choice("H")}}), "long");
}

void aspectScenes(std::vector<Scenario>& list) {
    const struct {
        const char* name;
        const char* width;
        const char* height;
        const char* newWidth;
        const char* newHeight;
    } sizes[] = {{"E40-aspect-full-hd", "1920", "1080", "1280", ""},
                 {"E41-aspect-approximate", "1366", "768", "", ""},
                 {"E42-aspect-device", "3024", "1964", "", "1080"},
                 {"E43-aspect-vertical", "1080×1920", "", "", ""},
                 {"E44-aspect-invalid", "wide", "1080", "", ""}};
    for (const auto& size : sizes)
        list.push_back(scene(size.name, "tool.aspect",
                             values({{"width", V::text(size.width)},
                                     {"height", V::text(size.height)},
                                     {"newWidth", V::text(size.newWidth)},
                                     {"newHeight", V::text(size.newHeight)}}),
                             AspectTool::blocks(size.width, size.height, size.newWidth, size.newHeight)));
    list.push_back(scene("E45-aspect-empty", "tool.aspect"));
}

void loremScenes(std::vector<Scenario>& list) {
    using LoremIpsum::Unit;
    list.push_back(
        scene("E50-lorem-paragraphs", "tool.lorem",
              values({{"unit", V::choice("paragraphs")}, {"paragraphs", V::number(3)}, {"classic", V::flag(true)}}),
              LoremTool::blocks(LoremIpsum::generate(Unit::paragraphs, 3, true))));
    list.push_back(
        scene("E51-lorem-words-copied", "tool.lorem",
              values({{"unit", V::choice("words")}, {"words", V::number(40)}, {"classic", V::flag(true)}}),
              copiedFirst("Copied 40 words", LoremTool::blocks(LoremIpsum::generate(Unit::words, 40, true)))));
    SplitMix64 random(LoremIpsum::seed);
    std::string shuffled;
    for (int i = 0; i < 4; ++i) shuffled += (i ? " " : "") + LoremIpsum::sentence(random);
    list.push_back(
        scene("E52-lorem-sentences-shuffled", "tool.lorem",
              values({{"unit", V::choice("sentences")}, {"sentences", V::number(4)}, {"classic", V::flag(false)}}),
              LoremTool::blocks(shuffled)));
}

// The same secret in every build: the generator starts from the scene's name.
Scenario passwordScene(const std::string& name, ToolValues fields, bool copied) {
    SplitMix64 random(passwordSeed(name));
    const PasswordTool::Request request = PasswordTool::request(fields);
    std::string secret;
    if (const auto* options = std::get_if<PasswordGenerator::Options>(&request))
        secret = PasswordGenerator::password(*options, random);
    else
        secret = PasswordGenerator::passphrase(std::get<PasswordGenerator::PassphraseOptions>(request),
                                               PassphraseWords::all(), random);
    std::vector<ToolBlock> answer = PasswordTool::blocks(secret, PasswordTool::bits(request));
    if (copied) answer = copiedFirst("Copied", std::move(answer));
    return scene(name, "tool.password", std::move(fields), std::move(answer));
}

void passwordScenes(std::vector<Scenario>& list) {
    list.push_back(passwordScene("E60-password-random",
                                 values({{"kind", V::choice("random")}, {"length", V::number(20)}}), false));
    list.push_back(passwordScene("E61-password-memorable",
                                 values({{"kind", V::choice("memorable")}, {"words", V::number(6)}}), true));
    list.push_back(passwordScene("E62-password-weak",
                                 values({{"kind", V::choice("random")},
                                         {"length", V::number(8)},
                                         {"numbers", V::flag(false)},
                                         {"symbols", V::flag(false)}}),
                                 false));
    list.push_back(
        passwordScene("E63-password-long", values({{"kind", V::choice("random")}, {"length", V::number(64)}}), false));
}

void unitsScenes(std::vector<Scenario>& list, double now) {
    const icu::Locale locale = icu::Locale::getDefault();
    const std::string here = currentZone();
    const auto units = [&](const char* name, const char* query) {
        list.push_back(scene(name, "tool.units", values({{"query", V::text(query)}}),
                             UnitsTool::blocks(query, now, here, locale)));
    };
    units("E70-units-empty", "");
    units("E71-units-length", "12 km");
    units("E72-units-height", "5 ft 11 in to cm");
    units("E73-units-temperature", "350°F");
    units("E74-units-data", "1.5 GB");
    units("E75-units-css", "1.5rem at 18px");
    units("E76-units-time-zones", "9am London to Tokyo");
    units("E77-units-now-in", "now in Sydney");
    const char* currency = "100 USD to EUR";
    if (const auto query = CurrencyRates::parseQuery(currency))
        list.push_back(scene("E78-units-currency", "tool.units", values({{"query", V::text(currency)}}),
                             UnitsTool::currencyBlocks(*query, GalleryImages::sampleRates(), locale)));
    list.push_back(scene("E79-units-offline", "tool.units", values({{"query", V::text("£250 in yen")}}),
                         UnitsTool::ratesUnavailable()));
    units("E80-units-unknown", "12 flurbs");
    units("E81-units-mismatch", "12 km to kg");
}

}  // namespace

const std::vector<std::string>& tray() {
    static const std::vector<std::string> tools = {"tool.color", "tool.contrast", "tool.qr",   "tool.aspect",
                                                   "tool.lorem", "tool.password", "tool.units"};
    return tools;
}

const std::vector<std::string>& recentColors() {
    static const std::vector<std::string> colors = {"#0A84FF", "#FF6347", "#34C759", "#1D1D1F",
                                                    "color(display-p3 1 0.2 0.3)"};
    return colors;
}

std::uint64_t passwordSeed(std::string_view name) {
    std::uint64_t value = 0;
    for (const char byte : name) value = value * 31 + static_cast<unsigned char>(byte);
    return value;
}

std::vector<Scenario> build(double now, const std::optional<std::string>& temporaryRoot) {
    std::vector<Scenario> list;
    colorScenes(list);
    contrastScenes(list);
    qrScenes(list, temporaryRoot);
    aspectScenes(list);
    loremScenes(list);
    passwordScenes(list);
    unitsScenes(list, now);
    return list;
}

}  // namespace nimbril::DesignToolScenarios
