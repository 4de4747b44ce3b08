#include "app/render/layouts/media/media_views_qml.h"

#include <QQmlEngine>

#include "app/model/layout_content.h"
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

MediaLookValue MediaViewsQml::look(const VeskValue& vesk) const {
    MediaLookValue look;
    const MediaContent* content = mediaContent(vesk);
    if (!content) return look;
    const MediaTexts::Glance glance = MediaTexts::glance(*content);
    look.title = qText(content->title);
    look.rowLine = mediaOptionalText(MediaTexts::rowLine(*content));
    look.heroLine = mediaOptionalText(MediaTexts::heroLine(*content));
    look.spoken = qText(MediaTexts::accessibilityLabel(*content));
    look.placeholder = qText(MediaTexts::placeholderSymbol(*vesk.get()));
    look.artwork = qText(content->artwork.value_or(""));
    look.isPlaying = content->isPlaying;
    look.showsScrubber = MediaTexts::showsScrubber(*content);
    look.glanceSymbol = qText(glance.symbol);
    look.glanceSpoken = qText(glance.spoken);
    return look;
}

MediaScrubberValue MediaViewsQml::scrubber(const VeskValue& vesk, double now) const {
    MediaScrubberValue value;
    const MediaContent* content = mediaContent(vesk);
    if (!content) return value;
    const ScrubberLine line = scrubberLine(*content, now);
    value.elapsed = qText(line.elapsed);
    if (line.fraction) value.fraction = *line.fraction;
    value.remaining = qText(line.remaining);
    return value;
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
        buttons.append(QVariant::fromValue(MediaButtonValue{.action = ActionValue(action),
                                                            .id = qText(action.id),
                                                            .symbol = qText(button.symbol),
                                                            .symbolSize = button.symbolSize,
                                                            .frame = button.frame,
                                                            .isPrimary = button.isPrimary}));
    }
    return buttons;
}

double MediaViewsQml::transportGap(double size, const QVariant& spacing) const {
    const bool given = spacing.isValid() && !spacing.isNull() && spacing.canConvert<double>();
    return MediaTransport::gap(size, given ? std::optional(spacing.toDouble()) : std::nullopt);
}

}  // namespace nimbril
