#include "app/render/layouts/session/session_views_qml.h"

#include <QQmlEngine>
#include <QStringList>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/render/layouts/session/session_texts.h"

namespace nimbril {

namespace {

const SessionContent* sessionOf(const VeskValue& vesk) {
    return vesk.get() ? vesk.get()->payload.content.as<SessionContent>() : nullptr;
}

SessionViewsQml::Block sessionBlockOf(SessionTexts::HeroBlock block) {
    switch (block) {
        case SessionTexts::HeroBlock::Stopwatch:
            return SessionViewsQml::Stopwatch;
        case SessionTexts::HeroBlock::Question:
            return SessionViewsQml::Question;
        case SessionTexts::HeroBlock::Live:
            return SessionViewsQml::Live;
        case SessionTexts::HeroBlock::Dimmed:
            return SessionViewsQml::Dimmed;
    }
    return SessionViewsQml::Live;
}

// The palette colour SessionTexts names.
QColor sessionGlanceColor(const std::string& name) {
    if (name == "tertiary") return toQColor(NotchPalette::tertiary);
    if (name == "secondary") return toQColor(NotchPalette::secondary);
    return toQColor(NotchPalette::primary);
}

QVariant sessionOptionalText(const std::optional<std::string>& text) {
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

TimeCadence cadenceOf(int cadence) {
    return cadence == SessionViewsQml::Second ? TimeCadence::Second : TimeCadence::Minute;
}

}  // namespace

SessionViewsQml* SessionViewsQml::create(QQmlEngine*, QJSEngine*) {
    static SessionViewsQml* instance = [] {
        auto* made = new SessionViewsQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

SessionLookValue SessionViewsQml::look(const VeskValue& vesk) const {
    SessionLookValue look;
    const SessionContent* content = sessionOf(vesk);
    if (!content) return look;
    const Vesk& card = *vesk.get();
    const VeskState state = card.state();
    for (const std::string& fact : SessionTexts::stopwatchFacts(card))
        look.facts.push_back(QString::fromStdString(fact));
    look.state = int(state);
    look.dimmed = isDimmed(state);
    look.paused = SessionTexts::isPaused(*content, state);
    look.glanceColor = sessionGlanceColor(SessionTexts::glanceColor(card, *content));
    look.rowTitle = QString::fromStdString(SessionTexts::rowTitle(card.payload.title));
    look.heroTitle = QString::fromStdString(SessionTexts::heroTitle(card.payload.title));
    look.agent = sessionOptionalText(content->agent);
    look.subtitle = sessionOptionalText(card.payload.subtitle);
    look.block = sessionBlockOf(SessionTexts::heroBlock(card, *content));
    look.startedAt = content->startedAt;
    look.ended = content->endedAt.has_value();
    return look;
}

QString SessionViewsQml::elapsed(const VeskValue& vesk, int cadence, int style, double now) const {
    const SessionContent* content = sessionOf(vesk);
    if (!content) return {};
    const auto density = style == Regular ? Formatting::Density::regular : Formatting::Density::compact;
    return QString::fromStdString(SessionTexts::elapsed(*content, cadenceOf(cadence), density, now));
}

double SessionViewsQml::interval(const VeskValue& vesk, int cadence) const {
    const SessionContent* content = sessionOf(vesk);
    return content ? SessionTexts::tickInterval(*content, cadenceOf(cadence)) : 60;
}

QString SessionViewsQml::spokenLabel(const VeskValue& vesk, double now) const {
    const SessionContent* content = sessionOf(vesk);
    if (!content) return {};
    return QString::fromStdString(SessionTexts::spokenLabel(*vesk.get(), *content, now));
}

bool SessionViewsQml::hasCode(const QString& text) const { return SessionTexts::hasCode(text.toStdString()); }

}  // namespace nimbril
