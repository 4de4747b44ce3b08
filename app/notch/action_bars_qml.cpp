#include "app/notch/action_bars_qml.h"

#include "app/notch/action_bar_choice.h"
#include "app/notch/notch_action_key.h"
#include "app/notch/reply_text.h"

#include <QQmlEngine>

#include "app/design/qt_colors.h"

namespace nimbril {
namespace {

std::vector<VeskAction> actionsOf(const QVariantList& values) {
    std::vector<VeskAction> actions;
    for (const QVariant& value : values) actions.push_back(value.value<ActionValue>().action());
    return actions;
}

std::map<std::string, std::string> draftsOf(const QVariantMap& drafts) {
    std::map<std::string, std::string> map;
    for (auto it = drafts.begin(); it != drafts.end(); ++it)
        map[it.key().toStdString()] = it.value().toString().toStdString();
    return map;
}

}  // namespace

ActionBarsQml* ActionBarsQml::create(QQmlEngine*, QJSEngine*) {
    static ActionBarsQml* instance = [] {
        auto* made = new ActionBarsQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

QVariantList ActionBarsQml::barActions(const VeskValue& vesk) const {
    if (!vesk.get()) return {};
    return actionValues(nimbril::barActions(vesk.get()->payload.buttons()));
}

QVariantList ActionBarsQml::allActions(const VeskValue& vesk) const {
    if (!vesk.get()) return {};
    return actionValues(vesk.get()->payload.actions);
}

QVariantList ActionBarsQml::firstAction(const VeskValue& vesk) const {
    if (!vesk.get() || vesk.get()->payload.actions.empty()) return {};
    return actionValues(nimbril::barActions({vesk.get()->payload.actions.front()}));
}

ActionBarStateValue ActionBarsQml::state(const VeskValue& vesk, const QVariantList& actions, const QString& replyingKey,
                                         const QVariantMap& drafts, bool quietsPrimary) const {
    const std::string id = vesk.get() ? vesk.get()->id() : std::string();
    std::optional<std::string> key;
    if (!replyingKey.isEmpty()) key = replyingKey.toStdString();
    const ActionBarState state = actionBarState(id, actionsOf(actions), key, draftsOf(drafts), quietsPrimary);
    ActionBarStateValue value;
    value.mode = state.mode == ActionBarState::Mode::reply     ? Reply
                 : state.mode == ActionBarState::Mode::movedOn ? MovedOn
                                                               : Buttons;
    value.replying = state.replying ? int(*state.replying) : -1;
    value.leadsWithWord = state.leadsWithWord;
    return value;
}

ActionRowValue ActionBarsQml::chooseRow(const QVariantList& wordWidths, const QVariantList& glyphWidths,
                                        double available, bool wraps) const {
    std::vector<ActionButtonWidths> buttons;
    for (qsizetype i = 0; i < wordWidths.size(); ++i) {
        ActionButtonWidths widths;
        widths.word = wordWidths[i].toDouble();
        const double glyph = i < glyphWidths.size() ? glyphWidths[i].toDouble() : 0;
        if (glyph > 0) widths.glyph = glyph;
        buttons.push_back(widths);
    }
    const ActionRow row = chooseActionRow(buttons, available, wraps);
    ActionRowValue value;
    value.count = int(row.count);
    value.glyphsFrom = row.glyphsFrom ? int(*row.glyphsFrom) : -1;
    value.wraps = row.wraps;
    return value;
}

QString ActionBarsQml::startText(const QString& veskID, const QString& initialText, const QVariantMap& drafts) const {
    return QString::fromStdString(replyStartText(veskID.toStdString(), initialText.toStdString(), draftsOf(drafts)));
}

QVariant ActionBarsQml::sendableReply(const QString& typed) const {
    const auto reply = nimbril::sendableReply(typed.toStdString());
    return reply ? QVariant(QString::fromStdString(*reply)) : QVariant();
}

QString ActionBarsQml::replyKey(const VeskValue& vesk, const ActionValue& action) const {
    if (!vesk.get()) return {};
    return QString::fromStdString(notchActionKey(vesk.get()->id(), action.action()));
}

QColor ActionBarsQml::dropDownBackground(const QColor& fill, bool armed, bool destructive, bool filled,
                                         bool hovered) const {
    const Rgba face{fill.redF(), fill.greenF(), fill.blueF(), fill.alphaF()};
    return toQColor(nimbril::dropDownBackground(
        face, {.armed = armed, .destructive = destructive, .filled = filled, .hovered = hovered}));
}

}  // namespace nimbril
