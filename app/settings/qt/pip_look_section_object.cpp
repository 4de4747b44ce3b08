#include "app/settings/qt/pip_look_section_object.h"

#include <QVariantMap>

namespace nimbril {
namespace {

QString words(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

template <typename Options>
QVariantList optionList(const PipLookSection& section, std::string_view part, const Options& options) {
    QVariantList list;
    for (const auto& option : options)
        list.push_back(QVariantMap{{"id", words(option.id)},
                                   {"title", words(option.title)},
                                   {"sprite", QString::fromStdString(section.tileSprite(part, option.id))},
                                   {"selected", section.chosen(part) == option.id}});
    return list;
}

std::uint64_t systemSeed() {
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

}  // namespace

PipLookSectionObject::PipLookSectionObject(PreferenceBacking& host, LayoutStore& layouts,
                                           std::optional<std::uint64_t> seed, QObject* parent)
    : QObject(parent),
      m_section(host, layouts),
      m_layouts(layouts),
      m_layoutObserver(layouts.observe([this] { emit changed(); })),
      m_random(seed.value_or(systemSeed())) {}

PipLookSectionObject::~PipLookSectionObject() = default;

QString PipLookSectionObject::name() const { return QString::fromStdString(m_section.name()); }

QString PipLookSectionObject::previewLabel() const { return QString::fromStdString(m_section.previewLabel()); }

QVariantList PipLookSectionObject::preview() const {
    QVariantList cells;
    const PipPersona& persona = m_section.persona();
    for (const PipMood mood : PipLookSection::kPreviewMoods) {
        std::string sprite = persona.icon(mood);
        if (sprite.starts_with("pixel:")) sprite.erase(0, 6);
        cells.push_back(QVariantMap{{"mood", words(rawValue(mood))},
                                    {"sprite", QString::fromStdString(sprite)},
                                    {"caption", words(voiceLine(persona.voice, mood))}});
    }
    return cells;
}

QVariantList PipLookSectionObject::rows() const {
    return {
        QVariantMap{{"title", "Look"}, {"part", "form"}, {"options", optionList(m_section, "form", kPipForms)}},
        QVariantMap{{"title", "Hat"}, {"part", "hat"}, {"options", optionList(m_section, "hat", kPipHats)}},
        QVariantMap{{"title", "Eyes"}, {"part", "eyes"}, {"options", optionList(m_section, "eyes", kPipEyes)}},
        QVariantMap{{"title", "Neck"}, {"part", "neck"}, {"options", optionList(m_section, "neck", kPipNecks)}},
        QVariantMap{
            {"title", "Pattern"}, {"part", "pattern"}, {"options", optionList(m_section, "pattern", kPipPatterns)}},
    };
}

QVariantList PipLookSectionObject::swatches() const {
    QVariantList list;
    const IconTint selected = m_section.selectedSwatch();
    for (const IconTint tint : allIconTints) {
        QString label = words(nimbril::name(tint));
        label[0] = label[0].toUpper();
        list.push_back(
            QVariantMap{{"name", words(nimbril::name(tint))}, {"label", label}, {"selected", tint == selected}});
    }
    return list;
}

QString PipLookSectionObject::tint() const {
    const auto tint = m_section.tint();
    return tint ? words(nimbril::name(*tint)) : QString();
}

QString PipLookSectionObject::voiceSample() const {
    return QString::fromStdString(PipLookSection::voiceSample(m_section.persona().voice));
}

void PipLookSectionObject::load() {
    if (m_section.loaded()) return;
    m_section.load();
    emit changed();
}

void PipLookSectionObject::setName(const QString& text) {
    if (text.toStdString() == m_section.name()) return;
    m_section.setName(text.toStdString());
    emit changed();
}

void PipLookSectionObject::choose(const QString& part, const QString& option) {
    if (m_section.choose(part.toStdString(), option.toStdString())) emit changed();
}

void PipLookSectionObject::surpriseMe() {
    m_section.surpriseMe(m_random);
    emit changed();
}

void PipLookSectionObject::plain() {
    m_section.plain();
    emit changed();
}

void PipLookSectionObject::setVoice(int voice) {
    if (voice < 0 || voice > int(PipVoice::Deadpan)) return;
    m_section.setVoice(PipVoice(voice));
    emit changed();
}

void PipLookSectionObject::pickTint(const QString& tint) {
    if (const auto picked = iconTintNamed(tint.toStdString())) m_section.pickTint(*picked);
}

}  // namespace nimbril
