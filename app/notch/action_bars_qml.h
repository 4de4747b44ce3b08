#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The decisions of the buttons under a card, for QML: which actions a bar shows, what it
// shows in their place while a reply is typed, which row of buttons fits, and the keys by
// which the notch remembers a reply and an armed button.
class ActionBarsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ActionBars)
    QML_SINGLETON

public:
    static ActionBarsQml* create(QQmlEngine*, QJSEngine*);

    // The card's buttons without quick choices, each a veskAction.
    Q_INVOKABLE QVariantList barActions(const VeskValue& vesk) const;
    // Every action of the card, quick choices included, for a hero's bar.
    Q_INVOKABLE QVariantList allActions(const VeskValue& vesk) const;
    // Only the card's first action (quick ones counted), for a tile that is still being set up.
    Q_INVOKABLE QVariantList firstAction(const VeskValue& vesk) const;
    // {mode: "buttons" | "reply" | "movedOn", replying: index or -1, leadsWithWord}
    Q_INVOKABLE QVariantMap state(const VeskValue& vesk, const QVariantList& actions, const QString& replyingKey,
                                  const QVariantMap& drafts, bool quietsPrimary) const;
    // {count, glyphsFrom (-1 for none), wraps}; `glyphWidths` holds 0 for an action without icon.
    Q_INVOKABLE QVariantMap chooseRow(const QVariantList& wordWidths, const QVariantList& glyphWidths, double available,
                                      bool wraps) const;
    Q_INVOKABLE QString startText(const QString& veskID, const QString& initialText, const QVariantMap& drafts) const;
    // The text Return sends, or undefined when it is blank and cancels.
    Q_INVOKABLE QVariant sendableReply(const QString& typed) const;
    // "<card id>#<action key>"
    Q_INVOKABLE QString replyKey(const VeskValue& vesk, const ActionValue& action) const;
};

}  // namespace nimbril
