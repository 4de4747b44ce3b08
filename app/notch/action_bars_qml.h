#pragma once

#include <QColor>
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

class ActionBarStateValue;
class ActionRowValue;

// The decisions of the buttons under a card, for QML: which actions a bar shows, what it
// shows in their place while a reply is typed, which row of buttons fits, and the keys by
// which the notch remembers a reply and an armed button.
class ActionBarsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ActionBars)
    QML_SINGLETON

public:
    // What a bar shows: its buttons, the reply field of one of them, or the line that the person
    // has moved on from a reply.
    enum Mode { Buttons, Reply, MovedOn };
    Q_ENUM(Mode)

    static ActionBarsQml* create(QQmlEngine*, QJSEngine*);

    // The card's buttons without quick choices, each a veskAction.
    Q_INVOKABLE QVariantList barActions(const VeskValue& vesk) const;
    // Every action of the card, quick choices included, for a hero's bar.
    Q_INVOKABLE QVariantList allActions(const VeskValue& vesk) const;
    // Only the card's first action (quick ones counted), for a tile that is still being set up.
    Q_INVOKABLE QVariantList firstAction(const VeskValue& vesk) const;
    Q_INVOKABLE ActionBarStateValue state(const VeskValue& vesk, const QVariantList& actions,
                                          const QString& replyingKey, const QVariantMap& drafts,
                                          bool quietsPrimary) const;
    // `glyphWidths` holds 0 for an action without icon.
    Q_INVOKABLE ActionRowValue chooseRow(const QVariantList& wordWidths, const QVariantList& glyphWidths,
                                         double available, bool wraps) const;
    Q_INVOKABLE QString startText(const QString& veskID, const QString& initialText, const QVariantMap& drafts) const;
    // The text Return sends, or undefined when it is blank and cancels.
    Q_INVOKABLE QVariant sendableReply(const QString& typed) const;
    // "<card id>#<action key>"
    Q_INVOKABLE QString replyKey(const VeskValue& vesk, const ActionValue& action) const;
    // The face of a button in the peek's drop-down look, whose filled face is `fill`.
    Q_INVOKABLE QColor dropDownBackground(const QColor& fill, bool armed, bool destructive, bool filled,
                                          bool hovered) const;
};

// A bar's state: what it shows, the index of the action replied to (-1 for none), and whether
// its first button is an unfilled word, which moves the bar 10 points to the leading side.
class ActionBarStateValue {
    Q_GADGET
    QML_VALUE_TYPE(actionBarState)
    // An ActionBarsQml::Mode value.
    Q_PROPERTY(int mode READ modeValue CONSTANT)
    Q_PROPERTY(int replying MEMBER replying CONSTANT)
    Q_PROPERTY(bool leadsWithWord MEMBER leadsWithWord CONSTANT)

public:
    int modeValue() const { return mode; }

    ActionBarsQml::Mode mode = ActionBarsQml::Buttons;
    int replying = -1;
    bool leadsWithWord = false;

    friend bool operator==(const ActionBarStateValue&, const ActionBarStateValue&) = default;
};

// The row of buttons that fits: how many, the first that shows as a glyph (-1 for none), and
// whether they wrap onto lines.
class ActionRowValue {
    Q_GADGET
    QML_VALUE_TYPE(actionRow)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(int glyphsFrom MEMBER glyphsFrom CONSTANT)
    Q_PROPERTY(bool wraps MEMBER wraps CONSTANT)

public:
    int count = 0;
    int glyphsFrom = -1;
    bool wraps = false;

    friend bool operator==(const ActionRowValue&, const ActionRowValue&) = default;
};

}  // namespace nimbril
