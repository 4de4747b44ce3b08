#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

#include "app/notch/row_menu.h"
#include "app/notch/vesk_interactions.h"
#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"

namespace nimbril {

// One notch's interactions bundle as its views reach it (ViewEnvironment.interactions): what
// the person did goes through here to the callbacks the notch was given.
class InteractionsObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Interactions)
    QML_UNCREATABLE("A notch hands its views its interactions.")

public:
    explicit InteractionsObject(VeskInteractions interactions = {}, QObject* parent = nullptr);

    const VeskInteractions& interactions() const { return m_interactions; }
    void setInteractions(VeskInteractions interactions) { m_interactions = std::move(interactions); }

    // Shows the notch's menu at the pointer. The pop-up menu of the desktop connects here;
    // until then the menu does not open.
    std::function<void(std::vector<MenuItem>)> popUpMenu;
    // Asks the application to end, from the menu's last item.
    std::function<void()> quit;

    // `text` is the typed reply, or undefined for a press.
    Q_INVOKABLE void perform(const VeskValue& vesk, const ActionValue& action, const QVariant& text = {});
    Q_INVOKABLE void setNeedsKeyboard(bool needed);
    Q_INVOKABLE bool suggestsOption(const QString& sourceID, const QString& option) const;
    Q_INVOKABLE void finishEditing(bool commit);
    // The notch's own menu, built now with this bundle.
    Q_INVOKABLE void openNotchMenu();
    // The titles the notch's menu would offer now, separators empty: for the views' checks.
    Q_INVOKABLE QStringList notchMenuTitles() const;

private:
    std::vector<MenuItem> notchMenu() const;

    VeskInteractions m_interactions;
};

}  // namespace nimbril
