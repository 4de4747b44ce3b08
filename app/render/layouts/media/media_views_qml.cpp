#include "app/render/layouts/media/media_views_qml.h"

#include <QQmlEngine>

#include "app/model/layout_content.h"
#include "app/render/components/action_value.h"
#include "app/render/layouts/media/media_scrubber.h"
#include "app/render/layouts/media/media_texts.h"
#include "app/render/layouts/media/media_transport.h"

namespace nimbril {

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

QVariant mediaOptionalText(const std::optional<std::string>& text) {
    return text ? QVariant(qText(*text)) : QVariant();
}

const MediaContent* mediaContent(const VeskValue& vesk) {
    return vesk.get() ? vesk.get()->payload.content.as<MediaContent>() : nullptr;
}

}  // namespace

MediaViewsQml* MediaViewsQml::create(QQmlEngine*, QJSEngine*) {
    static MediaViewsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QVariantMap MediaViewsQml::look(const VeskValue& vesk) const {
    const MediaContent* content = mediaContent(vesk);
    if (!content) return {};
    const MediaTexts::Glance glance = MediaTexts::glance(*content);
    return {
        {QStringLiteral("title"), qText(content->title)},
        {QStringLiteral("rowLine"), mediaOptionalText(MediaTexts::rowLine(*content))},
        {QStringLiteral("heroLine"), mediaOptionalText(MediaTexts::heroLine(*content))},
        {QStringLiteral("spoken"), qText(MediaTexts::accessibilityLabel(*content))},
        {QStringLiteral("placeholder"), qText(MediaTexts::placeholderSymbol(*vesk.get()))},
        {QStringLiteral("artwork"), qText(content->artwork.value_or(""))},
        {QStringLiteral("isPlaying"), content->isPlaying},
        {QStringLiteral("showsScrubber"), MediaTexts::showsScrubber(*content)},
        {QStringLiteral("glanceSymbol"), qText(glance.symbol)},
        {QStringLiteral("glanceSpoken"), qText(glance.spoken)},
    };
}

QVariantMap MediaViewsQml::scrubber(const VeskValue& vesk, double now) const {
    const MediaContent* content = mediaContent(vesk);
    if (!content) return {};
    const ScrubberLine line = scrubberLine(*content, now);
    return {
        {QStringLiteral("elapsed"), qText(line.elapsed)},
        {QStringLiteral("fraction"), line.fraction ? QVariant(*line.fraction) : QVariant()},
        {QStringLiteral("remaining"), qText(line.remaining)},
    };
}

double MediaViewsQml::scrubberStart(const VeskValue& vesk) const {
    const MediaContent* content = mediaContent(vesk);
    return content && content->elapsedAt ? *content->elapsedAt : 0;
}

QVariantList MediaViewsQml::transport(const VeskValue& vesk, double size) const {
    QVariantList buttons;
    if (!vesk.get()) return buttons;
    for (const VeskAction& action : vesk.get()->payload.actions) {
        const MediaTransport::Button button = MediaTransport::button(action, size);
        buttons.append(QVariantMap{
            {QStringLiteral("action"), QVariant::fromValue(ActionValue(action))},
            {QStringLiteral("id"), qText(action.id)},
            {QStringLiteral("symbol"), qText(button.symbol)},
            {QStringLiteral("symbolSize"), button.symbolSize},
            {QStringLiteral("frame"), button.frame},
            {QStringLiteral("isPrimary"), button.isPrimary},
        });
    }
    return buttons;
}

double MediaViewsQml::transportGap(double size, const QVariant& spacing) const {
    const bool given = spacing.isValid() && !spacing.isNull() && spacing.canConvert<double>();
    return MediaTransport::gap(size, given ? std::optional(spacing.toDouble()) : std::nullopt);
}

}  // namespace nimbril
