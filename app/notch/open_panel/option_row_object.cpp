#include "app/notch/open_panel/option_row_object.h"

#include <QLocale>
#include <QVariantMap>

#include "app/notch/options/option_stepper.h"

namespace nimbril {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

OptionRowObject::OptionRowObject(std::unique_ptr<OptionRow> row, QObject* parent)
    : QObject(parent), m_row(std::move(row)) {
    m_row->changed = [this] { emit changed(); };
}

QString OptionRowObject::name() const { return text(m_row->definition().name); }
QString OptionRowObject::title() const { return text(m_row->definition().title); }
QString OptionRowObject::description() const { return text(m_row->definition().description.value_or("")); }
QString OptionRowObject::shownText() const { return text(m_row->shownText()); }
QString OptionRowObject::placeholder() const { return text(m_row->placeholder()); }
QString OptionRowObject::numberText() const {
    const QLocale locale;
    QString shown = locale.toString(number(), 'f', 2);
    const QString point = locale.decimalPoint();
    if (shown.contains(point)) {
        while (shown.endsWith(locale.zeroDigit())) shown.chop(1);
        if (shown.endsWith(point)) shown.chop(point.size());
    }
    return shown;
}

double OptionRowObject::minimum() const { return OptionStepper::minimum(m_row->definition()); }
double OptionRowObject::minusTarget() const { return OptionStepper::minusTarget(number(), minimum()); }
double OptionRowObject::plusTarget() const { return OptionStepper::plusTarget(number(), minimum()); }
bool OptionRowObject::minusEnabled() const { return OptionStepper::minusEnabled(number(), minimum()); }

QVariantList OptionRowObject::choices() const {
    QVariantList list;
    for (const auto& choice : m_row->choices())
        list.append(QVariantMap{{"title", text(choice.title)}, {"value", text(choice.value)}});
    return list;
}

QString OptionRowObject::selectedChoice() const { return text(m_row->selectedChoice()); }

QString OptionRowObject::selectedTitle() const {
    const std::string selected = m_row->selectedChoice();
    for (const auto& choice : m_row->choices())
        if (choice.value == selected) return text(choice.title);
    return text(selected);
}

QString OptionRowObject::draft() const { return text(m_row->typing().draft); }

QVariantList OptionRowObject::suggestions() const {
    QVariantList list;
    for (const auto& s : m_row->typing().suggestions)
        list.append(
            QVariantMap{{"title", text(s.title)}, {"detail", text(s.detail.value_or(""))}, {"value", text(s.value)}});
    return list;
}

void OptionRowObject::setHighlighted(int index) { m_row->highlight(index); }

void OptionRowObject::setFlag(bool on) { m_row->write(on); }
void OptionRowObject::setNumber(double value) { m_row->write(value); }
void OptionRowObject::choose(const QString& value) { m_row->write(value.toStdString()); }
void OptionRowObject::begin() { m_row->beginTyping(); }
void OptionRowObject::finish() { m_row->finishTyping(); }
void OptionRowObject::cancel() { m_row->cancelTyping(); }

void OptionRowObject::pick(int index) {
    const auto& list = m_row->typing().suggestions;
    if (index < 0 || index >= int(list.size())) return;
    const OptionSuggestion chosen = list[std::size_t(index)];
    m_row->pick(chosen);
}

void OptionRowObject::setDraft(const QString& text) {
    if (text.toStdString() == m_row->typing().draft) return;
    m_row->setDraft(text.toStdString());
}

void OptionRowObject::setFocused(bool focused) { m_row->setFocused(focused); }

void OptionRowObject::submit() { m_row->submit(); }

bool OptionRowObject::move(int step) { return m_row->moveHighlight(step); }

}  // namespace nimbril
