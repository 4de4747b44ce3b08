#include "app/settings/qt/install_review_map.h"

#include <QVariantList>

#include "app/settings/support/install_review_sheet.h"

namespace nimbril {
namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }
QString qText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QVariantMap reviewBlockMap(const InstallReviewSheet::Block& block) {
    QVariantList items;
    for (const auto& item : block.items)
        items.push_back(QVariantMap{{"text", qText(item.text)}, {"plain", item.plain}});
    return {{"kind", qText(rawValue(block.kind))},
            {"text", qText(block.text)},
            {"title", qText(block.title)},
            {"symbol", qText(block.symbol)},
            {"items", items},
            {"empty", qText(block.empty.value_or(""))}};
}

}  // namespace

QVariantMap installReviewMap(const ExtensionInstallReview& review) {
    const ExtensionManifest& manifest = review.manifest;
    QVariantList blocks;
    for (const auto& block : InstallReviewSheet::blocks(review)) blocks.push_back(reviewBlockMap(block));
    return {{"present", true},
            {"id", qText(manifest.id)},
            {"title", qText(manifest.title)},
            {"version", qText(manifest.version.value_or(""))},
            {"byline", qText(InstallReviewSheet::byline(manifest))},
            {"description", qText(manifest.description.value_or(""))},
            {"icon", qText(InstallReviewSheet::icon(manifest))},
            {"confirm", qText(InstallReviewSheet::confirmTitle(review))},
            {"blocks", blocks}};
}

}  // namespace nimbril
