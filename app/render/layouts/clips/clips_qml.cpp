#include "app/render/layouts/clips/clips_qml.h"

#include <QLocale>
#include <QQmlEngine>
#include <QUrl>

#include "app/base/base64.h"
#include "app/design/formatting.h"
#include "app/render/components/action_value.h"
#include "app/render/layouts/clips/clip_rules.h"

namespace nimbril {
namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

QVariant actionValue(const VeskAction& action) { return QVariant::fromValue(ActionValue(action)); }

QString fileUrl(const std::string& file) {
    const QString text = qText(file);
    return text.startsWith(QStringLiteral("file:")) ? text : QUrl::fromLocalFile(text).toString();
}

QVariantMap clipMap(const ClipItem& clip) {
    QString thumbnail;
    if (clip.thumbnail && !clip.thumbnail->empty())
        thumbnail = QStringLiteral("data:image/png;base64,") +
                    QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(clip.thumbnail->data()),
                                                   qsizetype(clip.thumbnail->size()))
                                            .toBase64());
    return {{"id", qText(clip.id)},
            {"kind", qText(std::string(rawValue(clip.kind)))},
            {"preview", qText(clip.preview)},
            {"app", qText(clip.app.value_or(""))},
            {"copiedAt", clip.copiedAt},
            {"thumbnail", thumbnail},
            {"file", clip.file ? fileUrl(*clip.file) : QString()},
            {"hasTool", clip.tool.has_value()},
            {"toolTitle", qText(ClipRules::toolTitle(clip.tool))},
            {"isPrivate", clip.isPrivate.value_or(false)},
            {"symbol", qText(ClipRules::glyphSymbol(clip))},
            {"middleElide", ClipRules::elidesInTheMiddle(clip)},
            {"copy", actionValue(ClipRules::copyAction(clip))},
            {"tool", actionValue(ClipRules::toolAction(clip))},
            {"remove", actionValue(ClipRules::removeAction(clip))}};
}

QVariantList clipMaps(const std::vector<ClipItem>& clips, std::size_t limit) {
    QVariantList maps;
    for (std::size_t i = 0; i < clips.size() && i < limit; ++i) maps.push_back(clipMap(clips[i]));
    return maps;
}

}  // namespace

ClipsQml* ClipsQml::create(QQmlEngine*, QJSEngine*) {
    static ClipsQml* instance = [] {
        auto* made = new ClipsQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

QVariantMap ClipsQml::look(const VeskValue& value, const QString& filter) const {
    const Vesk* vesk = value.get();
    if (!vesk) return {};
    const auto* content = vesk->payload.content.as<ClipsContent>();
    if (!content) return {};
    const std::size_t count = content->clips.size();
    const bool pastes = content->pastes.value_or(false);
    const std::string typed = filter.toStdString();
    QVariantList heroActions;
    for (const VeskAction& action : ClipRules::heroActions(vesk->payload.actions, typed))
        heroActions.push_back(actionValue(action));
    const auto rowTool = ClipRules::rowToolButton(vesk->payload.buttons());
    return {{"count", qlonglong(count)},
            {"countText", QLocale().toString(qlonglong(count))},
            {"caption", qText(ClipRules::caption(count, pastes))},
            {"pastes", pastes},
            {"emptyLine", qText(Formatting::withoutCodeMarks(vesk->payload.subtitle.value_or("Nothing copied yet")))},
            {"detail", vesk->payload.subtitle ? QVariant(qText(*vesk->payload.subtitle)) : QVariant()},
            {"cardClips", clipMaps(content->clips, ClipRules::kCardRows)},
            {"more", qlonglong(count > ClipRules::kCardRows ? count - ClipRules::kCardRows : 0)},
            {"shown", clipMaps(content->matching(typed), count)},
            {"filterButton", qText(ClipRules::filterButtonText(count))},
            {"noMatch", qText(ClipRules::noMatchLine(typed))},
            {"heroActions", heroActions},
            {"rowTool", rowTool ? actionValue(*rowTool) : QVariant()},
            {"first", count > 0 ? QVariant(clipMap(content->clips.front())) : QVariant()}};
}

int ClipsQml::matchCount(const VeskValue& value, const QString& filter) const {
    const Vesk* vesk = value.get();
    const auto* content = vesk ? vesk->payload.content.as<ClipsContent>() : nullptr;
    return content ? int(content->matching(filter.toStdString()).size()) : 0;
}

bool ClipsQml::showsFilterField(bool isOpenCard, int count, const QString& typed) const {
    return ClipRules::showsFilterField(isOpenCard, std::size_t(std::max(count, 0)), typed.toStdString());
}

double ClipsQml::feedbackSeconds() const { return ClipRules::kFeedbackSeconds; }

}  // namespace nimbril
