#include "app/notch/peek/peek_model_value.h"

#include "app/notch/peek/peek_lines.h"
#include "app/notch/peek/peek_rules_qml.h"
#include "app/render/components/inline_code_qml.h"

namespace nimbril {
namespace {

using Lead = PeekModel::Lead;
using Detail = PeekModel::Detail;

QString tintName(const std::optional<IconTint>& tint) {
    return tint ? QString::fromUtf8(name(*tint).data(), qsizetype(name(*tint).size())) : QString();
}

QVariantList numbers(const std::optional<std::vector<double>>& values) {
    QVariantList list;
    if (values)
        for (double value : *values) list.append(value);
    return list;
}

}  // namespace

QString PeekModelValue::sourceTint() const { return tintName(m_model.source.tint); }

QString PeekModelValue::statusSymbol() const {
    return m_model.status && m_model.status->symbol ? text(*m_model.status->symbol) : QString();
}

int PeekModelValue::leadKind() const {
    return std::visit(
        [](const auto& lead) {
            using T = std::decay_t<decltype(lead)>;
            if constexpr (std::is_same_v<T, Lead::Amount>) return PeekRulesQml::AmountLead;
            if constexpr (std::is_same_v<T, Lead::Number>) return PeekRulesQml::NumberLead;
            if constexpr (std::is_same_v<T, Lead::Pip>) return PeekRulesQml::PipLead;
            if constexpr (std::is_same_v<T, Lead::Mark>) return PeekRulesQml::MarkLead;
            return PeekRulesQml::NoLead;
        },
        m_model.lead.storage);
}

QString PeekModelValue::leadText() const {
    if (const auto* amount = std::get_if<Lead::Amount>(&m_model.lead.storage)) return text(amount->text);
    if (const auto* number = std::get_if<Lead::Number>(&m_model.lead.storage)) return text(number->text);
    if (const auto* pip = std::get_if<Lead::Pip>(&m_model.lead.storage)) return text(pip->icon);
    return {};
}

int PeekModelValue::leadTone() const {
    const auto* amount = std::get_if<Lead::Amount>(&m_model.lead.storage);
    return int(amount ? amount->tone : Tone::Neutral);
}

QString PeekModelValue::leadCaption() const {
    const auto* number = std::get_if<Lead::Number>(&m_model.lead.storage);
    return number && number->caption ? text(*number->caption) : QString();
}

QString PeekModelValue::leadTint() const {
    const auto* pip = std::get_if<Lead::Pip>(&m_model.lead.storage);
    return pip ? tintName(pip->tint) : QString();
}

int PeekModelValue::leadState() const {
    const auto* mark = std::get_if<Lead::Mark>(&m_model.lead.storage);
    return int(mark ? mark->state : VeskState::Idle);
}

bool PeekModelValue::leadGlows() const { return PeekLines::leadGlows(m_model.lead); }

int PeekModelValue::detailKind() const {
    if (std::holds_alternative<Detail::Text>(m_model.detail.storage)) return PeekRulesQml::TextDetail;
    if (std::holds_alternative<Detail::Code>(m_model.detail.storage)) return PeekRulesQml::CodeDetail;
    return PeekRulesQml::NoDetail;
}

int PeekModelValue::trailingKind() const {
    if (m_model.aside) return PeekRulesQml::AsideTrailing;
    return m_model.series && !m_model.series->empty() ? PeekRulesQml::SeriesTrailing : PeekRulesQml::NoTrailing;
}

QString PeekModelValue::detailText() const {
    if (const auto* t = std::get_if<Detail::Text>(&m_model.detail.storage)) return text(t->text);
    if (const auto* c = std::get_if<Detail::Code>(&m_model.detail.storage)) return text(c->code);
    return {};
}

QString PeekModelValue::detailContext() const {
    const auto* c = std::get_if<Detail::Code>(&m_model.detail.storage);
    return c && c->context ? text(*c->context) : QString();
}

QVariantList PeekModelValue::detailRuns() const {
    QVariantList list;
    const auto* t = std::get_if<Detail::Text>(&m_model.detail.storage);
    if (!t) return list;
    for (const PeekLines::Run& run : PeekLines::detailRuns(t->text))
        list.append(QVariant::fromValue(InlineRunValue{.code = run.code, .text = text(run.text)}));
    return list;
}

QVariantList PeekModelValue::asideSeries() const {
    return m_model.aside ? numbers(m_model.aside->series) : QVariantList();
}

QVariantList PeekModelValue::series() const { return numbers(m_model.series); }

QString PeekModelValue::stripLine() const { return text(PeekLines::stripLine(m_model)); }

}  // namespace nimbril
