#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "app/model/progress_content.h"
#include "app/model/typed_value.h"

namespace nimbril {

// Parts of a card as QML holds them, by value: a typed value, a fact and a pipeline stage.
// Widgets take them as properties and hand them back to C++ rules whole; lists of them travel
// as plain arrays.

class TypedValueQml {
    Q_GADGET
    QML_VALUE_TYPE(typedValue)
    Q_PROPERTY(bool isClock READ isClock CONSTANT)

public:
    TypedValueQml() = default;
    explicit TypedValueQml(TypedValue value) : m_value(std::move(value)) {}

    const TypedValue& get() const { return m_value; }
    bool isClock() const { return m_value.kind() == TypedValue::Kind::Clock; }

    friend bool operator==(const TypedValueQml& a, const TypedValueQml& b) { return a.m_value == b.m_value; }

private:
    TypedValue m_value = TypedValue::text({});
};

class FactQml {
    Q_GADGET
    QML_VALUE_TYPE(fact)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(TypedValueQml value READ value CONSTANT)

public:
    FactQml() = default;
    explicit FactQml(Fact fact) : m_fact(std::move(fact)) {}

    QString label() const { return QString::fromStdString(m_fact.label); }
    TypedValueQml value() const { return TypedValueQml(m_fact.value); }

    friend bool operator==(const FactQml& a, const FactQml& b) { return a.m_fact == b.m_fact; }

private:
    Fact m_fact{{}, TypedValue::text({})};
};

class StageQml {
    Q_GADGET
    QML_VALUE_TYPE(stage)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int state READ state CONSTANT)
    Q_PROPERTY(bool hasDetail READ hasDetail CONSTANT)
    Q_PROPERTY(QString detail READ detail CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(bool isCurrent READ isCurrent CONSTANT)

public:
    StageQml() = default;
    explicit StageQml(Stage stage) : m_stage(std::move(stage)) {}

    const Stage& get() const { return m_stage; }
    QString name() const { return QString::fromStdString(m_stage.name); }
    // A VeskState value.
    int state() const { return int(m_stage.state); }
    bool hasDetail() const { return m_stage.detail.has_value(); }
    QString detail() const { return m_stage.detail ? QString::fromStdString(*m_stage.detail) : QString(); }
    // Empty when the stage has no link.
    QString url() const { return m_stage.url ? QString::fromStdString(*m_stage.url) : QString(); }
    bool isCurrent() const { return m_stage.isCurrent(); }

    friend bool operator==(const StageQml& a, const StageQml& b) { return a.m_stage == b.m_stage; }

private:
    Stage m_stage;
};

// The stages of a QML array; entries that are not stages are left out.
std::vector<Stage> stagesOf(const QVariantList& list);

}  // namespace nimbril
