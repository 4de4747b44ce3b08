#include "app/render/layouts/session/session_views_qml.h"

#include <QQmlEngine>
#include <QStringList>

#include "app/render/layouts/session/session_texts.h"

namespace nimbril {

namespace {

const SessionContent* sessionOf(const VeskValue& vesk) {
    return vesk.get() ? vesk.get()->payload.content.as<SessionContent>() : nullptr;
}

QString blockName(SessionTexts::HeroBlock block) {
    switch (block) {
        case SessionTexts::HeroBlock::Stopwatch:
            return QStringLiteral("stopwatch");
        case SessionTexts::HeroBlock::Question:
            return QStringLiteral("question");
        case SessionTexts::HeroBlock::Live:
            return QStringLiteral("live");
        case SessionTexts::HeroBlock::Dimmed:
            return QStringLiteral("dimmed");
    }
    return QStringLiteral("live");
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

QVariantMap SessionViewsQml::look(const VeskValue& vesk) const {
    const SessionContent* content = sessionOf(vesk);
    if (!content) return {};
    const Vesk& card = *vesk.get();
    const VeskState state = card.state();
    QStringList facts;
    for (const std::string& fact : SessionTexts::stopwatchFacts(card)) facts.push_back(QString::fromStdString(fact));
    const std::string subtitle = card.payload.subtitle.value_or("");
    return {{"state", int(state)},
            {"dimmed", isDimmed(state)},
            {"paused", SessionTexts::isPaused(*content, state)},
            {"glanceColor", QString::fromStdString(SessionTexts::glanceColor(card, *content))},
            {"rowTitle", QString::fromStdString(SessionTexts::rowTitle(card.payload.title))},
            {"heroTitle", QString::fromStdString(SessionTexts::heroTitle(card.payload.title))},
            {"agent", sessionOptionalText(content->agent)},
            {"subtitle", sessionOptionalText(card.payload.subtitle)},
            {"subtitleHasCode", SessionTexts::hasCode(subtitle)},
            {"block", blockName(SessionTexts::heroBlock(card, *content))},
            {"facts", facts},
            {"startedAt", content->startedAt},
            {"ended", content->endedAt.has_value()}};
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
