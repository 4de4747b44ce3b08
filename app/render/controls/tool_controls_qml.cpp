#include "app/render/controls/tool_controls_qml.h"

#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QQmlEngine>

#include "app/base/file_url.h"
#include "app/design/formatting.h"
#include "app/platform/destinations/file_reveal.h"
#include "app/tools/controls/code_height.h"
#include "app/tools/controls/field_control.h"
#include "app/tools/controls/file_well_rules.h"
#include "app/tools/controls/notch_slider_rules.h"
#include "app/tools/controls/number_controls.h"
#include "app/tools/controls/pairs_editing.h"
#include "app/tools/file_noun.h"
#include "app/tools/kit/color_parser.h"

namespace nimbril {

namespace {

std::vector<std::string> strings(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& item : list) out.push_back(item.toStdString());
    return out;
}

QStringList qStrings(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& item : list) out.append(QString::fromStdString(item));
    return out;
}

std::optional<double> number(const QVariant& value) {
    bool ok = false;
    const double read = value.toDouble(&ok);
    return value.isValid() && !value.isNull() && ok ? std::optional<double>(read) : std::nullopt;
}

std::optional<std::string> text(const QString& value) {
    return value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString());
}

std::vector<ToolPair> pairsOf(const QVariantList& list) {
    std::vector<ToolPair> pairs;
    for (const QVariant& entry : list) {
        const QVariantMap map = entry.toMap();
        ToolPair pair;
        pair.id = map.value(QStringLiteral("id")).toString().toStdString();
        pair.name = map.value(QStringLiteral("name")).toString().toStdString();
        pair.value = map.value(QStringLiteral("value")).toString().toStdString();
        if (map.contains(QStringLiteral("url"))) pair.url = map.value(QStringLiteral("url")).toString().toStdString();
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

// Rows go back as they came, so a tone or link a tool set rides along untouched.
QVariantList listOf(const std::vector<ToolPair>& pairs, const QVariantList& before) {
    QVariantList out;
    for (const ToolPair& pair : pairs) {
        const QString id = QString::fromStdString(pair.id);
        QVariantMap map;
        for (const QVariant& entry : before) {
            if (entry.toMap().value(QStringLiteral("id")).toString() == id) map = entry.toMap();
        }
        map.insert(QStringLiteral("id"), id);
        map.insert(QStringLiteral("name"), QString::fromStdString(pair.name));
        map.insert(QStringLiteral("value"), QString::fromStdString(pair.value));
        out.append(map);
    }
    return out;
}

std::string localPath(const QString& url) {
    const auto path = localPathOf(url.toStdString());
    return path ? path->string() : url.toStdString();
}

}  // namespace

ToolControlsQml* ToolControlsQml::create(QQmlEngine*, QJSEngine*) {
    ToolControlsQml& one = instance();
    QQmlEngine::setObjectOwnership(&one, QQmlEngine::CppOwnership);
    return &one;
}

ToolControlsQml& ToolControlsQml::instance() {
    static ToolControlsQml one;
    return one;
}

double ToolControlsQml::codeHeight(const QString& text, const QString& placeholder, double width) const {
    return nimbril::codeHeight(text.toStdString(), placeholder.toStdString(), width);
}

bool ToolControlsQml::choiceUsesMenu(const QStringList& titles) const {
    std::vector<ToolOption> options;
    for (const QString& title : titles) options.push_back({{}, title.toStdString()});
    return FieldControls::choiceUsesMenu(options);
}

double ToolControlsQml::sliderFraction(double value, double lower, double upper) const {
    return NotchSliderRules{lower, upper, 1}.fraction(value);
}

double ToolControlsQml::sliderCandidate(double x, double width, double knob, double lower, double upper) const {
    return NotchSliderRules{lower, upper, 1}.candidate(x, width, knob);
}

QVariant ToolControlsQml::sliderSet(double candidate, double current, double lower, double upper, double step) const {
    const auto written = NotchSliderRules{lower, upper, step}.set(candidate, current);
    return written ? QVariant(*written) : QVariant();
}

StepperButtonValue ToolControlsQml::stepperButton(double value, double min, double max, double step,
                                                  int direction) const {
    const ToolFieldKind::Number field{min, max, step, {}};
    const StepperButton button =
        direction < 0 ? NumberControls::minus(value, field) : NumberControls::plus(value, field);
    StepperButtonValue shown;
    shown.target = button.target;
    shown.enabled = button.enabled;
    return shown;
}

QString ToolControlsQml::stepperText(double value, const QString& unit) const {
    return QString::fromStdString(NumberControls::stepperText(value, text(unit)));
}

bool ToolControlsQml::hasSlider(const QVariant& min, const QVariant& max) const {
    return NumberControls::hasSlider({number(min), number(max), {}, {}});
}

double ToolControlsQml::sliderStep(const QVariant& min, const QVariant& max, const QVariant& step) const {
    return NumberControls::sliderStep({number(min), number(max), number(step), {}});
}

QString ToolControlsQml::readOutText(double value, const QVariant& step, const QString& unit) const {
    return QString::fromStdString(NumberControls::readOutText(value, {{}, {}, number(step), text(unit)}));
}

ColorFieldValue ToolControlsQml::colorOf(const QString& text) const {
    ColorFieldValue shown;
    const auto color = ColorParser::parse(text.toStdString());
    if (!color) return shown;
    const RGBColor drawn = color->mappedToSRGB();
    shown.valid = true;
    shown.color = QColor::fromRgbF(static_cast<float>(drawn.red), static_cast<float>(drawn.green),
                                   static_cast<float>(drawn.blue), static_cast<float>(drawn.alpha));
    shown.translucent = color->alpha < 1;
    return shown;
}

QStringList ToolControlsQml::shownPicks(const QString& current) const {
    return qStrings(m_picks.shown(current.toStdString()));
}

QString ToolControlsQml::addPick(double red, double green, double blue, double alpha) {
    const std::string text = ColorPicks::pickText({red, green, blue, alpha});
    m_picks.add(text);
    emit recentPicksChanged();
    return QString::fromStdString(text);
}

void ToolControlsQml::bindEyedropper(ScreenColorSampler* sampler, ScreenColorPick::Hooks hooks) {
    m_eyedropper = sampler ? std::make_unique<ScreenColorPick>(sampler, m_picks, std::move(hooks)) : nullptr;
    emit eyedropperChanged();
}

bool ToolControlsQml::canPick() const { return m_eyedropper && m_eyedropper->canPick(); }

void ToolControlsQml::pickColor(std::function<void(const QString&)> picked) {
    if (!m_eyedropper) return;
    m_eyedropper->pick([this, picked = std::move(picked)](const std::string& text) {
        emit recentPicksChanged();
        if (picked) picked(QString::fromStdString(text));
    });
}

void ToolControlsQml::bindFilePanels(FilePanels* panels, ModalHooks hooks) {
    m_files = panels ? std::make_unique<FileChoice>(panels, std::move(hooks)) : nullptr;
    emit filePanelsChanged();
}

void ToolControlsQml::bindFileReveal(FileReveal* reveal) { m_reveal = reveal; }

bool ToolControlsQml::revealFile(const QString& url) {
    const auto path = localPathOf(url.toStdString());
    if (!m_reveal || !path) return false;
    m_reveal->reveal(*path);
    return true;
}

bool ToolControlsQml::canChoose() const { return m_files && m_files->canChoose(); }

void ToolControlsQml::chooseFiles(const QStringList& types, bool multiple,
                                  std::function<void(const QStringList&)> chosen) {
    if (!m_files) return;
    m_files->choose(strings(types), multiple, [chosen = std::move(chosen)](const std::vector<std::string>& urls) {
        if (chosen) chosen(qStrings(urls));
    });
}

QStringList ToolControlsQml::recentPicks() const { return qStrings(m_picks.recent()); }

void ToolControlsQml::setRecentPicks(const QStringList& picks) {
    m_picks.replace(strings(picks));
    emit recentPicksChanged();
}

QVariantList ToolControlsQml::pairsAdding(const QVariantList& pairs) const {
    return listOf(PairsEditing::adding(pairsOf(pairs)), pairs);
}

QVariantList ToolControlsQml::pairsRemoving(const QVariantList& pairs, const QString& id) const {
    return listOf(PairsEditing::removing(pairsOf(pairs), id.toStdString()), pairs);
}

QVariantList ToolControlsQml::pairsEditing(const QVariantList& pairs, const QString& id, const QString& key,
                                           const QString& text) const {
    const auto edited = key == QLatin1String("name")
                            ? PairsEditing::renaming(pairsOf(pairs), id.toStdString(), text.toStdString())
                            : PairsEditing::revaluing(pairsOf(pairs), id.toStdString(), text.toStdString());
    return listOf(edited, pairs);
}

QString ToolControlsQml::wellPrompt(bool multiple, const QVariant& placeholder) const {
    const QString given = placeholder.toString();
    return QString::fromStdString(
        FileWellRules::emptyPrompt(multiple, placeholder.isValid() && !placeholder.isNull() && !given.isEmpty()
                                                 ? std::optional<std::string>(given.toStdString())
                                                 : std::nullopt));
}

QString ToolControlsQml::refusal(const QStringList& urls) const {
    return QString::fromStdString(FileWellRules::refusal(strings(urls)));
}

int ToolControlsQml::shownCount(int files) const {
    return static_cast<int>(FileWellRules::shownCount(static_cast<std::size_t>(std::max(files, 0))));
}

int ToolControlsQml::overflow(int files) const {
    return static_cast<int>(FileWellRules::overflow(static_cast<std::size_t>(std::max(files, 0))));
}

QString ToolControlsQml::overflowText(int files) const {
    return QStringLiteral("+") + QLocale().toString(overflow(files));
}

FileDropValue ToolControlsQml::drop(const QStringList& dropped, const QStringList& types, bool multiple,
                                    const QStringList& current) const {
    const auto outcome = FileWellRules::drop(strings(dropped), strings(types), multiple, strings(current));
    FileDropValue shown;
    shown.files = qStrings(outcome.files);
    shown.taken = outcome.taken;
    return shown;
}

QStringList ToolControlsQml::chosen(const QStringList& chosen, bool multiple, const QStringList& current) const {
    return qStrings(FileWellRules::chosen(strings(chosen), multiple, strings(current)));
}

QStringList ToolControlsQml::moving(const QStringList& urls, int index, int offset) const {
    return qStrings(FileWellRules::moving(strings(urls), index, offset));
}

QStringList ToolControlsQml::removing(const QStringList& urls, int index) const {
    return qStrings(FileWellRules::removing(strings(urls), index));
}

QString ToolControlsQml::fileName(const QString& url) const {
    return QString::fromStdString(FileWellRules::fileName(url.toStdString()));
}

QStringList ToolControlsQml::fileURLsOf(const QStringList& items) const {
    return qStrings(nimbril::fileURLsOf(strings(items)));
}

QString ToolControlsQml::caption(const QString& url) const {
    const QString path = QString::fromStdString(localPath(url));
    const QString suffix = QFileInfo(path).suffix();
    QString kind;
    if (!suffix.isEmpty()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        kind = type.isValid() && !type.isDefault() && !type.comment().isEmpty() ? type.comment() : suffix.toUpper();
    }
    const std::int64_t size = fileOutputSize(path.toStdString());
    if (size < 1) return kind;
    return kind + QStringLiteral(" · ") +
           QString::fromStdString(Formatting::number(static_cast<double>(size), std::string("bytes"), std::nullopt,
                                                     Formatting::Density::regular));
}

QString ToolControlsQml::countText(const QStringList& urls) const {
    std::vector<std::filesystem::path> paths;
    for (const QString& url : urls) paths.emplace_back(localPath(url));
    return QString::fromStdString(FileNoun::describing(paths).count(static_cast<std::int64_t>(paths.size())));
}

QString ToolControlsQml::totalSizeText(const QStringList& urls) const {
    std::int64_t total = 0;
    for (const QString& url : urls) total += fileOutputSize(localPath(url));
    return QString::fromStdString(Formatting::number(static_cast<double>(total), std::string("bytes"), std::nullopt,
                                                     Formatting::Density::regular));
}

}  // namespace nimbril
