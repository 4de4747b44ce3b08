#include "app/render/tool_page/tool_page_model.h"

#include "app/render/controls/whole_utf8.h"

#include <QColor>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <type_traits>
#include <variant>

#include "app/design/pasted_utf8.h"
#include "app/platform/destinations/file_reveal.h"
#include "app/platform/file_panels/file_panels.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/render/controls/tool_field_item.h"
#include "app/render/tool_page/tool_block_values.h"
#include "app/tools/tool_form_layout.h"
#include "app/tools/tool_session.h"

namespace nimbril {
namespace {

QString qtext(const std::string& value) { return wholeUtf8(value); }

template <int Kind, typename Case>
constexpr bool namesCase = std::is_same_v<std::variant_alternative_t<Kind, decltype(ToolFieldKind::value)>, Case>;
static_assert(namesCase<ToolPageModel::CodeField, ToolFieldKind::Code> &&
              namesCase<ToolPageModel::FileField, ToolFieldKind::File> &&
              namesCase<ToolPageModel::ChoiceField, ToolFieldKind::Choice> &&
              namesCase<ToolPageModel::NumberField, ToolFieldKind::Number> &&
              namesCase<ToolPageModel::TextField, ToolFieldKind::Text> &&
              namesCase<ToolPageModel::ToggleField, ToolFieldKind::Toggle> &&
              namesCase<ToolPageModel::PairsField, ToolFieldKind::Pairs> &&
              namesCase<ToolPageModel::ColorField, ToolFieldKind::Color>);

// What a field shows now: its text, switch or number.
QVariantMap currentValue(const ToolField& field, const ToolValues& values, ShownToolTexts& texts) {
    QVariantMap out;
    const auto found = values.values.find(field.id);
    const ToolValue* value = found == values.values.end() ? nullptr : &found->second;
    if (const auto* choice = field.kind.as<ToolFieldKind::Choice>()) {
        const auto* chosen = value ? value->as<ToolValue::Choice>() : nullptr;
        const auto* written = value ? value->as<ToolValue::Text>() : nullptr;
        out["text"] = chosen    ? qtext(chosen->option)
                      : written ? texts.of(field.id, written->text)
                                : qtext(ToolFormLayout::choiceFallback(choice->options));
    } else if (field.kind.as<ToolFieldKind::Toggle>()) {
        const bool* on = value ? value->as<bool>() : nullptr;
        out["on"] = on && *on;
    } else if (value) {
        if (const auto* written = value->as<ToolValue::Text>()) out["text"] = texts.of(field.id, written->text);
        if (const double* number = value->as<double>()) out["number"] = *number;
    }
    return out;
}

QVariantMap fieldValue(const ToolField& field) {
    QVariantMap out{{"id", qtext(field.id)},
                    {"kind", int(field.kind.value.index())},
                    {"label", field.label ? qtext(*field.label) : QString()},
                    {"fraction", ToolFormLayout::fraction(field.width)}};
    if (const auto* code = field.kind.as<ToolFieldKind::Code>()) {
        out["placeholder"] = qtext(ToolFormLayout::codePlaceholder(field));
        out["prose"] = code->language == std::optional<std::string>("prose");
    } else {
        out["placeholder"] = field.placeholder ? qtext(*field.placeholder) : QString();
    }
    if (const auto* choice = field.kind.as<ToolFieldKind::Choice>()) {
        QVariantList options;
        for (const ToolOption& option : choice->options)
            options.push_back(QVariantMap{{"value", qtext(option.id)}, {"title", qtext(option.title)}});
        out["options"] = options;
    }
    return out;
}

}  // namespace

ToolPageModel::ToolPageModel(Scheduler& scheduler, QObject* parent)
    : QObject(parent), m_scheduler(scheduler), m_workingReveal(scheduler), m_progressReveal(scheduler) {}

ToolPageModel::~ToolPageModel() = default;

QObject* ToolPageModel::fieldItem(const QString& fieldID) {
    if (!m_session) return nullptr;
    if (const auto made = m_fieldItems.find(fieldID); made != m_fieldItems.end()) return made->second.get();
    for (const ToolField& field : m_session->tool().descriptor().fields) {
        if (qtext(field.id) != fieldID) continue;
        auto item = std::make_unique<ToolFieldItem>(m_session, field);
        // Owned here, never by the QML engine that asked for it.
        QQmlEngine::setObjectOwnership(item.get(), QQmlEngine::CppOwnership);
        return m_fieldItems.emplace(fieldID, std::move(item)).first->second.get();
    }
    return nullptr;
}

void ToolPageModel::setSession(std::shared_ptr<ToolSession> session) {
    if (session == m_session) return;
    m_subscription = {};
    m_session = std::move(session);
    // Views may still be bound to the old session's items until their lines are redrawn.
    for (auto& [id, item] : m_fieldItems) item.release()->deleteLater();
    m_fieldItems.clear();
    m_shownTexts.clear();
    m_valuesShown.reset();
    m_blocksShown.reset();
    m_running = false;
    followRunning(false);
    if (m_session) m_subscription = m_session->subscribe([this] { refresh(); });
    refresh();
    emit toolChanged();
    emit surfaceChanged();
}

QString ToolPageModel::toolID() const { return m_session ? qtext(m_session->tool().descriptor().id) : QString(); }

void ToolPageModel::setSurface(const QString& toolID, std::optional<ToolSurface> kind, QObject* surface) {
    if (toolID == m_surfaceToolID && kind == m_surfaceKind && surface == m_surface) return;
    m_surfaceToolID = toolID;
    m_surfaceKind = kind;
    m_surface = surface;
    emit surfaceChanged();
}

// Another tool's surface never shows on this page, also for the moment between the page taking
// a new session and the host taking the old surface back.
bool ToolPageModel::showsSurface() const {
    return m_surface && m_surfaceKind && !m_surfaceToolID.isEmpty() && m_surfaceToolID == toolID();
}

ToolPageModel::SurfaceView ToolPageModel::surfaceView() const {
    const std::optional<ToolSurface> kind = surfaceKind();
    if (!kind) return NoSurface;
    switch (*kind) {
        case ToolSurface::mirror:
            return MirrorView;
        case ToolSurface::teleprompter:
            return TeleprompterView;
    }
    return NoSurface;
}

void ToolPageModel::refresh() {
    QVariantList lines;
    QVariantMap values;
    QVariantList buttons;
    m_preview.clear();
    m_hasPrimaryAction = false;
    m_progressLabel.clear();
    m_progressFraction = QVariant();
    m_hasProgress = false;
    bool running = false;
    const bool valuesMoved = !m_session || !m_valuesShown || !(*m_valuesShown == m_session->values());
    const bool blocksMoved = !m_session || m_blocksShown != m_session->blocksRevision();
    if (m_session) {
        const ToolDescriptor& descriptor = m_session->tool().descriptor();
        const ToolValues& current = m_session->values();
        bool focusGiven = false;
        for (const auto& line : ToolFormLayout::lines(ToolFormLayout::visibleFields(descriptor, current))) {
            QVariantList fields;
            for (const ToolField& field : line) {
                if (valuesMoved) values[qtext(field.id)] = currentValue(field, current, m_shownTexts);
                QVariantMap value = fieldValue(field);
                // The first field typed into takes the keys when the page opens.
                const int kind = value.value(QStringLiteral("kind")).toInt();
                const bool typed = kind == CodeField || kind == TextField || kind == ColorField;
                value[QStringLiteral("first")] = typed && !focusGiven;
                focusGiven |= typed;
                fields.push_back(value);
            }
            lines.push_back(fields);
        }
        const auto shownButtons = ToolFormLayout::buttons(descriptor, current);
        for (const ToolActionSpec& action : descriptor.actions)
            if (action.role == VeskAction::Role::Primary) m_hasPrimaryAction = true;
        for (std::size_t i = 0; i < shownButtons.size(); ++i) {
            const ToolActionSpec& action = shownButtons[i];
            const bool primary = action.role == VeskAction::Role::Primary || (!m_hasPrimaryAction && i == 0);
            buttons.push_back(QVariantMap{{"id", qtext(action.id)},
                                          {"title", qtext(action.title)},
                                          {"icon", action.icon ? qtext(*action.icon) : QString()},
                                          {"primary", primary}});
        }
        if (m_session->preview()) m_preview = qtext(*m_session->preview());
        running = m_session->isRunning();
        const auto& progress = m_session->progress();
        m_hasProgress = progress.has_value();
        m_progressLabel = progress && progress->label ? qtext(*progress->label) : QStringLiteral("Working…");
        if (progress && progress->fraction) m_progressFraction = *progress->fraction;
    }
    if (lines != m_lines) {
        m_lines = std::move(lines);
        emit linesChanged();
    }
    if (running != m_running) {
        m_running = running;
        followRunning(running);
    }
    if (valuesMoved) {
        m_values = std::move(values);
        m_valuesShown = m_session ? std::optional(m_session->values()) : std::nullopt;
        emit valuesChanged();
    }
    if (buttons != m_buttons) {
        m_buttons = std::move(buttons);
        emit buttonsChanged();
    }
    if (blocksMoved) {
        m_blocks.clear();
        if (m_session)
            for (const ToolBlock& block : m_session->blocks())
                m_blocks.push_back(toolBlockValue(block, m_services.privateFolder));
        m_blocksShown = m_session ? std::optional(m_session->blocksRevision()) : std::nullopt;
        emit blocksChanged();
    }
    emit changed();
}

void ToolPageModel::followRunning(bool running) {
    m_workingReveal.cancel();
    m_progressReveal.cancel();
    const bool hadReveals = m_showsWorking || m_showsProgress;
    m_showsWorking = false;
    m_showsProgress = false;
    if (hadReveals) emit revealsChanged();
    if (!running) return;
    m_workingReveal.schedule(kWorkingDelay, [this] {
        m_showsWorking = true;
        emit revealsChanged();
    });
    m_progressReveal.schedule(kProgressDelay, [this] {
        m_showsProgress = true;
        emit revealsChanged();
    });
}

bool ToolPageModel::wantsKeyboard() const {
    if (!m_session) return false;
    for (const ToolField& field : m_session->tool().descriptor().fields) {
        const auto& kind = field.kind;
        if (kind.as<ToolFieldKind::Code>() || kind.as<ToolFieldKind::Number>() || kind.as<ToolFieldKind::Text>() ||
            kind.as<ToolFieldKind::Pairs>() || kind.as<ToolFieldKind::Color>())
            return true;
    }
    return false;
}

void ToolPageModel::shown() {
    if (m_session && m_session->tool().descriptor().live) m_session->scheduleLiveRun(0);
}

void ToolPageModel::editText(const QString& fieldID, const QString& text) {
    if (!m_session) return;
    const std::string id = fieldID.toStdString();
    const ToolField* field = m_session->tool().descriptor().field(id);
    if (!field) return;
    if (field->kind.as<ToolFieldKind::Choice>()) {
        m_session->setValue(ToolValue::choice(text.toStdString()), id);
        return;
    }
    // A paste's text comes with its UTF-8, made as it was read: both forms are taken as they are.
    if (std::shared_ptr<const std::string> pasted = PastedUtf8::of(text)) {
        const ToolText written(std::move(pasted));
        m_shownTexts.know(id, written, text);
        m_session->setValue(ToolValue::text(written), id);
        return;
    }
    m_session->setValue(ToolValue::text(text.toStdString()), id);
}

void ToolPageModel::press(const QString& actionID) {
    if (m_session && !m_session->isRunning()) m_session->start(actionID.toStdString());
}

bool ToolPageModel::pressPrimary() {
    if (!m_session || m_session->isRunning()) return false;
    for (const ToolActionSpec& action : ToolFormLayout::buttons(m_session->tool().descriptor(), m_session->values())) {
        if (action.role != VeskAction::Role::Primary) continue;
        m_session->start(action.id);
        return true;
    }
    return false;
}

void ToolPageModel::cancel() {
    if (m_session) m_session->cancelRun();
}

void ToolPageModel::copy(const QString& text, bool secret) {
    if (!m_services.pasteboard) return;
    if (secret)
        m_services.pasteboard->setConcealedText(text.toStdString());
    else
        m_services.pasteboard->setPlainText(text.toStdString());
}

bool ToolPageModel::copyImage(const QString& path) {
    if (!m_services.pasteboard || !QImageReader(path).canRead()) return false;
    m_services.pasteboard->setImageFile(path.toStdString());
    return true;
}

bool ToolPageModel::copySVG(const QString& path) {
    if (!m_services.pasteboard) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    m_services.pasteboard->setSVG(file.readAll().toStdString());
    return true;
}

void ToolPageModel::openLink(const QString& url) {
    const QString scheme = QUrl(url).scheme().toLower();
    if (m_services.openLink && (scheme == u"http" || scheme == u"https")) m_services.openLink(url);
}

void ToolPageModel::reveal(const QString& path) {
    if (m_services.reveal && !path.isEmpty()) m_services.reveal->reveal(path.toStdString());
}

bool ToolPageModel::save(const QString& path) {
    if (!m_services.panels) return false;
    const std::filesystem::path source = path.toStdString();
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) return false;
    const auto hold = [services = m_services](bool on) {
        if (services.holdActivation) services.holdActivation(on);
        if (services.stepAside) services.stepAside(on);
    };
    hold(true);
    const QPointer<ToolPageModel> self(this);
    // The dialog offers the file's own kind, so the copy keeps its extension.
    std::string extension = source.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    std::vector<std::string> extensions;
    if (!extension.empty()) extensions.push_back(extension);
    m_services.panels->save({source.filename().string(), {}, std::move(extensions)},
                            [self, hold, source, path](std::optional<std::string> target) {
                                hold(false);
                                if (!target) return;
                                std::string contents;
                                if (!readWholeFile(source, contents)) return;
                                // The person's own file, where they chose: as any program saves one.
                                if (!writeFileAtomically(*target, contents, 0644).ok()) return;
                                if (self) emit self->saved(path);
                            });
    return true;
}

}  // namespace nimbril
