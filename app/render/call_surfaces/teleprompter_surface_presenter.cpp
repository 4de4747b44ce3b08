#include "app/render/call_surfaces/teleprompter_surface_presenter.h"

#include <QVariantMap>

#include <cmath>

namespace nimbril {
namespace {

QVariantList teleprompterOptions(const char* fieldID) {
    QVariantList options;
    for (const ToolField& field : TeleprompterTool::declaration().fields) {
        if (field.id != fieldID) continue;
        if (const auto* choice = std::get_if<ToolFieldKind::Choice>(&field.kind.value))
            for (const ToolOption& option : choice->options)
                options.push_back(QVariantMap{{QStringLiteral("value"), QString::fromStdString(option.id)},
                                              {QStringLiteral("title"), QString::fromStdString(option.title)}});
    }
    return options;
}

}  // namespace

TeleprompterSurfacePresenter::TeleprompterSurfacePresenter(Prompter& prompter, const Clock& clock, std::string script,
                                                           TeleprompterTool::Speed speed, TeleprompterTool::Size size,
                                                           TeleprompterSurfaceModel::Hooks hooks, QObject* parent)
    : QObject(parent),
      m_clock(clock),
      m_model(prompter, clock, std::move(script), speed, size, std::move(hooks)),
      m_wasRolling(prompter.isRolling()) {
    m_prompterChanges = prompter.subscribe([this] {
        place();
        if (m_wasRolling != m_model.isRolling()) {
            m_wasRolling = m_model.isRolling();
            emit stateChanged();
        }
    });
    place();
}

TeleprompterSurfacePresenter::~TeleprompterSurfacePresenter() { m_prompterChanges = {}; }

QString TeleprompterSurfacePresenter::speed() const {
    return QString::fromUtf8(TeleprompterTool::rawValue(m_model.speed()).data(),
                             static_cast<qsizetype>(TeleprompterTool::rawValue(m_model.speed()).size()));
}

QString TeleprompterSurfacePresenter::size() const {
    return QString::fromUtf8(TeleprompterTool::rawValue(m_model.size()).data(),
                             static_cast<qsizetype>(TeleprompterTool::rawValue(m_model.size()).size()));
}

QVariantList TeleprompterSurfacePresenter::speedOptions() const { return teleprompterOptions("speed"); }

QVariantList TeleprompterSurfacePresenter::sizeOptions() const { return teleprompterOptions("size"); }

void TeleprompterSurfacePresenter::appear() { m_model.appear(); }

void TeleprompterSurfacePresenter::disappear() { m_model.disappear(); }

void TeleprompterSurfacePresenter::place() {
    const double shift = m_model.textShift(m_model.frame(m_clock.now()));
    // A non-finite offset (a clock gone wrong) leaves the text where it was.
    if (!std::isfinite(shift) || shift == m_textShift) return;
    m_textShift = shift;
    emit textShiftChanged();
}

void TeleprompterSurfacePresenter::frame() {
    ++m_frames;
    place();
}

void TeleprompterSurfacePresenter::setScriptHeight(double height) {
    m_model.setScriptHeight(std::isfinite(height) && height > 0 ? height : 0);
}

void TeleprompterSurfacePresenter::togglePlay() { m_model.togglePlay(); }

void TeleprompterSurfacePresenter::editScript() { m_model.editScript(); }

void TeleprompterSurfacePresenter::fromTheTop() { m_model.fromTheTop(); }

void TeleprompterSurfacePresenter::chooseSpeed(const QString& value) {
    const auto before = m_model.speed();
    m_model.chooseSpeed(value.toStdString());
    if (m_model.speed() != before) emit choicesChanged();
}

void TeleprompterSurfacePresenter::chooseSize(const QString& value) {
    const auto before = m_model.size();
    m_model.chooseSize(value.toStdString());
    if (m_model.size() != before) emit choicesChanged();
}

}  // namespace nimbril
