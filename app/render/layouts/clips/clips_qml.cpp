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

ClipEntryValue clipEntry(const ClipItem& clip) {
    ClipEntryValue entry;
    if (clip.thumbnail && !clip.thumbnail->empty())
        entry.thumbnail = QStringLiteral("data:image/png;base64,") +
                          QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(clip.thumbnail->data()),
                                                         qsizetype(clip.thumbnail->size()))
                                                  .toBase64());
    entry.id = qText(clip.id);
    entry.kind = qText(std::string(rawValue(clip.kind)));
    entry.preview = qText(clip.preview);
    entry.app = qText(clip.app.value_or(""));
    entry.copiedAt = clip.copiedAt;
    if (clip.file) entry.file = fileUrl(*clip.file);
    entry.hasTool = clip.tool.has_value();
    entry.toolTitle = qText(ClipRules::toolTitle(clip.tool));
    entry.isPrivate = clip.isPrivate.value_or(false);
    entry.symbol = qText(ClipRules::glyphSymbol(clip));
    entry.middleElide = ClipRules::elidesInTheMiddle(clip);
    entry.copy = ActionValue(ClipRules::copyAction(clip));
    entry.tool = ActionValue(ClipRules::toolAction(clip));
    entry.remove = ActionValue(ClipRules::removeAction(clip));
    return entry;
}

QVariantList clipEntries(const std::vector<ClipItem>& clips, std::size_t limit) {
    QVariantList entries;
    for (std::size_t i = 0; i < clips.size() && i < limit; ++i)
        entries.push_back(QVariant::fromValue(clipEntry(clips[i])));
    return entries;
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

ClipsLookValue ClipsQml::look(const VeskValue& value, const QString& filter) const {
    ClipsLookValue look;
    const Vesk* vesk = value.get();
    if (!vesk) return look;
    const auto* content = vesk->payload.content.as<ClipsContent>();
    if (!content) return look;
    const std::size_t count = content->clips.size();
    const std::string typed = filter.toStdString();
    for (const VeskAction& action : ClipRules::heroActions(vesk->payload.actions, typed))
        look.heroActions.push_back(actionValue(action));
    if (const auto rowTool = ClipRules::rowToolButton(vesk->payload.buttons())) look.rowTool = actionValue(*rowTool);
    look.count = int(count);
    look.countText = QLocale().toString(qlonglong(count));
    look.pastes = content->pastes.value_or(false);
    look.caption = qText(ClipRules::caption(count, look.pastes));
    look.emptyLine = qText(Formatting::withoutCodeMarks(vesk->payload.subtitle.value_or("Nothing copied yet")));
    if (vesk->payload.subtitle) look.detail = qText(*vesk->payload.subtitle);
    look.cardClips = clipEntries(content->clips, ClipRules::kCardRows);
    look.more = int(count > ClipRules::kCardRows ? count - ClipRules::kCardRows : 0);
    look.shown = clipEntries(content->matching(typed), count);
    look.filterButton = qText(ClipRules::filterButtonText(count));
    look.noMatch = qText(ClipRules::noMatchLine(typed));
    if (count > 0) look.first = QVariant::fromValue(clipEntry(content->clips.front()));
    return look;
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
