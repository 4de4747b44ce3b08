#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/notch/peek/peek_model.h"
#include "app/render/components/action_value.h"

namespace nimbril {

// What a peek says, as QML reads it: the fields of one PeekModel flattened into words, numbers
// and lists. Tints are case names ("" for none), tones Tone values, kinds PeekRulesQml values.
class PeekModelValue {
    Q_GADGET
    QML_VALUE_TYPE(peekModel)
    Q_PROPERTY(QString sourceName READ sourceName CONSTANT)
    Q_PROPERTY(QString sourceIcon READ sourceIcon CONSTANT)
    Q_PROPERTY(QString sourceTint READ sourceTint CONSTANT)
    Q_PROPERTY(bool hasStatus READ hasStatus CONSTANT)
    Q_PROPERTY(QString statusText READ statusText CONSTANT)
    Q_PROPERTY(int statusTone READ statusTone CONSTANT)
    Q_PROPERTY(QString statusSymbol READ statusSymbol CONSTANT)
    // A PeekRulesQml::LeadKind value.
    Q_PROPERTY(int leadKind READ leadKind CONSTANT)
    // The amount's or the number's text, or the pip's icon.
    Q_PROPERTY(QString leadText READ leadText CONSTANT)
    Q_PROPERTY(int leadTone READ leadTone CONSTANT)
    Q_PROPERTY(QString leadCaption READ leadCaption CONSTANT)
    Q_PROPERTY(QString leadTint READ leadTint CONSTANT)
    Q_PROPERTY(int leadState READ leadState CONSTANT)
    Q_PROPERTY(bool leadGlows READ leadGlows CONSTANT)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    // A PeekRulesQml::DetailKind value.
    Q_PROPERTY(int detailKind READ detailKind CONSTANT)
    // The text, or the code.
    Q_PROPERTY(QString detailText READ detailText CONSTANT)
    Q_PROPERTY(QString detailContext READ detailContext CONSTANT)
    // The text detail as `inlineRun` values, each but the first led by its one space.
    Q_PROPERTY(QVariantList detailRuns READ detailRuns CONSTANT)
    Q_PROPERTY(bool hasAside READ hasAside CONSTANT)
    // A PeekRules::TrailingKind value: a sibling's figure, else the card's own sparkline.
    Q_PROPERTY(int trailingKind READ trailingKind CONSTANT)
    Q_PROPERTY(QString asideValue READ asideValue CONSTANT)
    Q_PROPERTY(QString asideCaption READ asideCaption CONSTANT)
    Q_PROPERTY(QVariantList asideSeries READ asideSeries CONSTANT)
    Q_PROPERTY(QVariantList series READ series CONSTANT)
    Q_PROPERTY(int seriesTone READ seriesTone CONSTANT)
    Q_PROPERTY(bool hasPrimary READ hasPrimary CONSTANT)
    Q_PROPERTY(ActionValue primary READ primary CONSTANT)
    Q_PROPERTY(bool hasSecondary READ hasSecondary CONSTANT)
    Q_PROPERTY(ActionValue secondary READ secondary CONSTANT)
    Q_PROPERTY(QString stripLine READ stripLine CONSTANT)

public:
    PeekModelValue() = default;
    explicit PeekModelValue(PeekModel model) : m_model(std::move(model)) {}

    const PeekModel& model() const { return m_model; }

    QString sourceName() const { return text(m_model.source.name); }
    QString sourceIcon() const { return text(m_model.source.icon); }
    QString sourceTint() const;
    bool hasStatus() const { return m_model.status.has_value(); }
    QString statusText() const { return m_model.status ? text(m_model.status->text) : QString(); }
    int statusTone() const { return int(m_model.status ? m_model.status->tone : Tone::Neutral); }
    QString statusSymbol() const;
    int leadKind() const;
    QString leadText() const;
    int leadTone() const;
    QString leadCaption() const;
    QString leadTint() const;
    int leadState() const;
    bool leadGlows() const;
    QString headline() const { return text(m_model.headline); }
    int detailKind() const;
    QString detailText() const;
    QString detailContext() const;
    QVariantList detailRuns() const;
    bool hasAside() const { return m_model.aside.has_value(); }
    int trailingKind() const;
    QString asideValue() const { return m_model.aside ? text(m_model.aside->value) : QString(); }
    QString asideCaption() const { return m_model.aside ? text(m_model.aside->caption) : QString(); }
    QVariantList asideSeries() const;
    QVariantList series() const;
    int seriesTone() const { return int(m_model.seriesTone); }
    bool hasPrimary() const { return m_model.primary.has_value(); }
    ActionValue primary() const { return m_model.primary ? ActionValue(*m_model.primary) : ActionValue(); }
    bool hasSecondary() const { return m_model.secondary.has_value(); }
    ActionValue secondary() const { return m_model.secondary ? ActionValue(*m_model.secondary) : ActionValue(); }
    QString stripLine() const;

    friend bool operator==(const PeekModelValue& a, const PeekModelValue& b) { return a.m_model == b.m_model; }

private:
    static QString text(const std::string& s) { return QString::fromStdString(s); }

    PeekModel m_model;
};

}  // namespace nimbril
