#include "app/render/tool_page/tool_block_values.h"

#include <QColor>
#include <QUrl>
#include <QVariantList>

#include "app/design/formatting.h"
#include "app/tools/file_noun.h"
#include "app/tools/kit/color_parser.h"
#include "app/tools/page/code_clip.h"
#include "app/tools/page/generated_file.h"
#include "app/tools/page/marked_text.h"
#include "app/tools/page/swatch_look.h"
#include "app/tools/page/table_value_font.h"

namespace nimbril {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }
QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

// -1 for none, else the Tone's value.
int toneValue(const std::optional<Tone>& tone) { return tone ? static_cast<int>(*tone) : -1; }

QColor drawn(const RGBColor& color) {
    const auto bytes = color.bytes();
    QColor out(bytes[0], bytes[1], bytes[2]);
    out.setAlphaF(static_cast<float>(std::clamp(color.alpha, 0.0, 1.0)));
    return out;
}

QString localPath(const std::string& url) {
    const QUrl address(text(url));
    return address.isLocalFile() ? address.toLocalFile() : text(url);
}

QVariantMap tableValue(const std::vector<ToolPair>& rows, bool monospaced) {
    QVariantList out;
    for (const ToolPair& pair : rows) {
        out.push_back(QVariantMap{{"name", text(pair.name)},
                                  {"value", text(pair.value)},
                                  {"url", pair.url ? text(*pair.url) : QString()},
                                  {"tone", toneValue(pair.tone)},
                                  {"code", monospaced || looksLikeCode(pair.value)}});
    }
    return {{"kind", monospaced ? "codeTable" : "table"}, {"rows", out}};
}

QVariantMap colorValue(const std::string& hex) {
    const SwatchLook look = SwatchLook::of(hex);
    QColor ink;
    switch (look.ink) {
        case SwatchLook::Ink::white:
            ink = QColor::fromRgbF(1, 1, 1, static_cast<float>(inkOpacity(look.ink)));
            break;
        case SwatchLook::Ink::black:
            ink = QColor::fromRgbF(0, 0, 0, static_cast<float>(inkOpacity(look.ink)));
            break;
        case SwatchLook::Ink::primary:
            break;
    }
    return {{"kind", "color"},
            {"label", text(look.label)},
            {"valid", look.color.has_value()},
            {"color", look.color ? drawn(*look.color) : QColor(Qt::transparent)},
            {"translucent", look.color && look.color->alpha < 1},
            {"ink", ink.isValid() ? QVariant(ink) : QVariant()}};
}

QVariantMap filesValue(const std::vector<std::string>& urls) {
    QVariantList rows;
    for (const std::string& url : urls) {
        const QString path = localPath(url);
        const std::int64_t bytes = fileOutputSize(path.toStdString());
        rows.push_back(
            QVariantMap{{"url", text(url)},
                        {"path", path},
                        {"name", text(std::filesystem::path(path.toStdString()).filename().string())},
                        {"size", bytes < 1 ? QString()
                                           : text(Formatting::number(static_cast<double>(bytes), std::string("bytes"),
                                                                     std::nullopt, Formatting::Density::regular))}});
    }
    return {{"kind", "files"}, {"rows", rows}};
}

}  // namespace

QVariantMap toolBlockValue(const ToolBlock& block, const std::filesystem::path& privateFolder) {
    return std::visit(
        [&](const auto& value) -> QVariantMap {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, ToolBlock::Status>) {
                return {{"kind", "status"}, {"text", text(value.text)}, {"tone", static_cast<int>(value.tone)}};
            } else if constexpr (std::is_same_v<T, ToolBlock::Text>) {
                return {{"kind", "text"}, {"text", text(value.text)}};
            } else if constexpr (std::is_same_v<T, ToolBlock::Code>) {
                const CodeClip clip = clipCode(value.text);
                return {{"kind", "code"},
                        {"text", text(value.text)},
                        {"shown", text(clip.shown)},
                        {"notice", clip.hiddenLines > 0 ? text(hiddenLinesNotice(clip.hiddenLines)) : QString()},
                        {"prose", value.language == std::optional<std::string>("text")},
                        {"secret", value.language == std::optional<std::string>("secret")}};
            } else if constexpr (std::is_same_v<T, ToolBlock::Table>) {
                return tableValue(value.rows, false);
            } else if constexpr (std::is_same_v<T, ToolBlock::CodeTable>) {
                return tableValue(value.rows, true);
            } else if constexpr (std::is_same_v<T, ToolBlock::Image>) {
                const QString path = localPath(value.url);
                std::filesystem::path svg = path.toStdString();
                svg.replace_extension(".svg");
                std::error_code error;
                const bool hasSVG = svg.string() != path.toStdString() && std::filesystem::is_regular_file(svg, error);
                return {{"kind", "image"},
                        {"url", text(value.url)},
                        {"path", path},
                        {"svg", hasSVG ? text(svg.string()) : QString()},
                        {"generated", isGenerated(path.toStdString(), privateFolder)}};
            } else if constexpr (std::is_same_v<T, ToolBlock::Files>) {
                return filesValue(value.urls);
            } else if constexpr (std::is_same_v<T, ToolBlock::Color>) {
                return colorValue(value.hex);
            } else if constexpr (std::is_same_v<T, ToolBlock::Heading>) {
                return {{"kind", "heading"}, {"text", text(value.text)}};
            } else if constexpr (std::is_same_v<T, ToolBlock::Marked>) {
                const std::string_view shown = markedShownText(value.text);
                QVariantList stretches;
                for (const MarkedStretch& stretch : markedStretches(shown, value.ranges))
                    stretches.push_back(QVariantMap{{"start", static_cast<qlonglong>(stretch.start)},
                                                    {"length", static_cast<qlonglong>(stretch.length)},
                                                    {"opacity", stretch.opacity}});
                return {{"kind", "marked"}, {"shown", text(shown)}, {"stretches", stretches}};
            } else if constexpr (std::is_same_v<T, ToolBlock::Headline>) {
                return {{"kind", "headline"},
                        {"text", text(value.text)},
                        {"detail", value.detail ? text(*value.detail) : QString()}};
            } else {
                static_assert(std::is_same_v<T, ToolBlock::Specimen>);
                const auto foreground = ColorParser::parse(value.foreground);
                const auto background = ColorParser::parse(value.background);
                return {{"kind", "specimen"},
                        {"foregroundText", text(value.foreground)},
                        {"backgroundText", text(value.background)},
                        {"foreground", foreground ? drawn(*foreground) : QColor(Qt::transparent)},
                        {"background", background ? drawn(*background) : QColor(Qt::white)}};
            }
        },
        block.value);
}

}  // namespace nimbril
