#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

#include "app/design/motion_qml.h"

class QQuickItem;

namespace nimbril {

class ReduceMotionSetting;

// The values a container hands down to every view inside it, set and read as attached
// properties: a container sets ViewEnvironment.iconTint: "red" and every item below it reads
// ViewEnvironment.iconTint, from the nearest item above that set it, else the default. An
// item follows its parent items, so a change above, or a move to another parent, reaches
// every reader below. Setting a value to undefined returns it to what lies above.
//
// The values, with their defaults:
//   iconTint          colour or undefined   the tint of card icons; undefined: their own
//   iconContinuesRun  false                 the row's icon repeats the one above
//   isStaticRender    false                 drawn off screen into an image: nothing runs
//   reduceMotion      the desktop setting   the person asked for less motion
//   rowIsHovering     false                 the pointer rests on the hosting row or card
//   rowQuietsPrimary  false                 the primary action may be drawn unfilled
//   rowHoverOverride  empty list            card ids drawn as hovered
//   heroNamesItself   true                  a hero opens with the card's icon and title
//   heroFactsBelow    false                 the host draws the facts below the hero
//   entrySelection    undefined             index of the keyboard-selected entry
//   actionsWrap       false                 the action bar wraps onto further lines
//   listDensity       "comfortable"         "compact": the panel's rows drawn tighter
//   notchModel        null                  the notch's view model (its state)
//   interactions      null                  the notch's object through which views report
//                                           what the person did (presses, opening, menus)
//   tipBounds         null                  the item tooltips stay inside (the notch's
//                                           outline); null: the whole window
// and motion, the motion scheme of the place (reduced, static or normal), read-only.
class ViewEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ViewEnvironment only attaches to items, as ViewEnvironment.<value>.")
    QML_ATTACHED(ViewEnvironment)
    Q_PROPERTY(QVariant iconTint READ iconTint WRITE setIconTint RESET resetIconTint NOTIFY iconTintChanged)
    Q_PROPERTY(bool iconContinuesRun READ iconContinuesRun WRITE setIconContinuesRun RESET resetIconContinuesRun NOTIFY
                   iconContinuesRunChanged)
    Q_PROPERTY(bool isStaticRender READ isStaticRender WRITE setIsStaticRender RESET resetIsStaticRender NOTIFY
                   isStaticRenderChanged)
    Q_PROPERTY(
        bool reduceMotion READ reduceMotion WRITE setReduceMotion RESET resetReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool rowIsHovering READ rowIsHovering WRITE setRowIsHovering RESET resetRowIsHovering NOTIFY
                   rowIsHoveringChanged)
    Q_PROPERTY(bool rowQuietsPrimary READ rowQuietsPrimary WRITE setRowQuietsPrimary RESET resetRowQuietsPrimary NOTIFY
                   rowQuietsPrimaryChanged)
    Q_PROPERTY(QStringList rowHoverOverride READ rowHoverOverride WRITE setRowHoverOverride RESET resetRowHoverOverride
                   NOTIFY rowHoverOverrideChanged)
    Q_PROPERTY(bool heroNamesItself READ heroNamesItself WRITE setHeroNamesItself RESET resetHeroNamesItself NOTIFY
                   heroNamesItselfChanged)
    Q_PROPERTY(bool heroFactsBelow READ heroFactsBelow WRITE setHeroFactsBelow RESET resetHeroFactsBelow NOTIFY
                   heroFactsBelowChanged)
    Q_PROPERTY(QVariant entrySelection READ entrySelection WRITE setEntrySelection RESET resetEntrySelection NOTIFY
                   entrySelectionChanged)
    Q_PROPERTY(bool actionsWrap READ actionsWrap WRITE setActionsWrap RESET resetActionsWrap NOTIFY actionsWrapChanged)
    Q_PROPERTY(
        QString listDensity READ listDensity WRITE setListDensity RESET resetListDensity NOTIFY listDensityChanged)
    Q_PROPERTY(QObject* notchModel READ notchModel WRITE setNotchModel RESET resetNotchModel NOTIFY notchModelChanged)
    Q_PROPERTY(QObject* interactions READ interactions WRITE setInteractions RESET resetInteractions NOTIFY
                   interactionsChanged)
    Q_PROPERTY(QObject* tipBounds READ tipBounds WRITE setTipBounds RESET resetTipBounds NOTIFY tipBoundsChanged)
    Q_PROPERTY(MotionQml* motion READ motion NOTIFY motionChanged)

public:
    enum class Key {
        IconTint,
        IconContinuesRun,
        IsStaticRender,
        ReduceMotion,
        RowIsHovering,
        RowQuietsPrimary,
        RowHoverOverride,
        HeroNamesItself,
        HeroFactsBelow,
        EntrySelection,
        ActionsWrap,
        ListDensity,
        NotchModel,
        Interactions,
        TipBounds,
    };
    static constexpr int kKeys = 15;

    explicit ViewEnvironment(QObject* attachee);
    static ViewEnvironment* qmlAttachedProperties(QObject* object);
    // The environment of `object`, made on first use.
    static ViewEnvironment* of(QObject* object);

    // The desktop's Reduce Motion setting, followed for every place that does not set its own.
    // The application sets it at start; none means motion is not reduced.
    static void followReduceMotion(ReduceMotionSetting* setting);

    QVariant value(Key key) const;
    bool isSetHere(Key key) const { return m_local[index(key)].has_value(); }
    void set(Key key, const QVariant& value);
    void reset(Key key);

    QVariant iconTint() const { return value(Key::IconTint); }
    void setIconTint(const QVariant& tint);
    void resetIconTint() { reset(Key::IconTint); }
    bool iconContinuesRun() const { return value(Key::IconContinuesRun).toBool(); }
    void setIconContinuesRun(bool on) { set(Key::IconContinuesRun, on); }
    void resetIconContinuesRun() { reset(Key::IconContinuesRun); }
    bool isStaticRender() const { return value(Key::IsStaticRender).toBool(); }
    void setIsStaticRender(bool on) { set(Key::IsStaticRender, on); }
    void resetIsStaticRender() { reset(Key::IsStaticRender); }
    bool reduceMotion() const { return value(Key::ReduceMotion).toBool(); }
    void setReduceMotion(bool on) { set(Key::ReduceMotion, on); }
    void resetReduceMotion() { reset(Key::ReduceMotion); }
    bool rowIsHovering() const { return value(Key::RowIsHovering).toBool(); }
    void setRowIsHovering(bool on) { set(Key::RowIsHovering, on); }
    void resetRowIsHovering() { reset(Key::RowIsHovering); }
    bool rowQuietsPrimary() const { return value(Key::RowQuietsPrimary).toBool(); }
    void setRowQuietsPrimary(bool on) { set(Key::RowQuietsPrimary, on); }
    void resetRowQuietsPrimary() { reset(Key::RowQuietsPrimary); }
    QStringList rowHoverOverride() const { return value(Key::RowHoverOverride).toStringList(); }
    void setRowHoverOverride(const QStringList& ids) { set(Key::RowHoverOverride, ids); }
    void resetRowHoverOverride() { reset(Key::RowHoverOverride); }
    bool heroNamesItself() const { return value(Key::HeroNamesItself).toBool(); }
    void setHeroNamesItself(bool on) { set(Key::HeroNamesItself, on); }
    void resetHeroNamesItself() { reset(Key::HeroNamesItself); }
    bool heroFactsBelow() const { return value(Key::HeroFactsBelow).toBool(); }
    void setHeroFactsBelow(bool on) { set(Key::HeroFactsBelow, on); }
    void resetHeroFactsBelow() { reset(Key::HeroFactsBelow); }
    QVariant entrySelection() const { return value(Key::EntrySelection); }
    void setEntrySelection(const QVariant& index);
    void resetEntrySelection() { reset(Key::EntrySelection); }
    bool actionsWrap() const { return value(Key::ActionsWrap).toBool(); }
    void setActionsWrap(bool on) { set(Key::ActionsWrap, on); }
    void resetActionsWrap() { reset(Key::ActionsWrap); }
    QString listDensity() const { return value(Key::ListDensity).toString(); }
    void setListDensity(const QString& density) { set(Key::ListDensity, density); }
    void resetListDensity() { reset(Key::ListDensity); }
    QObject* notchModel() const { return value(Key::NotchModel).value<QObject*>(); }
    void setNotchModel(QObject* model) { set(Key::NotchModel, model ? QVariant::fromValue(model) : QVariant()); }
    void resetNotchModel() { reset(Key::NotchModel); }
    QObject* interactions() const { return value(Key::Interactions).value<QObject*>(); }
    void setInteractions(QObject* interactions);
    void resetInteractions() { reset(Key::Interactions); }
    QObject* tipBounds() const { return value(Key::TipBounds).value<QObject*>(); }
    void setTipBounds(QObject* bounds) { set(Key::TipBounds, bounds ? QVariant::fromValue(bounds) : QVariant()); }
    void resetTipBounds() { reset(Key::TipBounds); }
    MotionQml* motion() const { return MotionQml::scheme(reduceMotion(), isStaticRender()); }

signals:
    void iconTintChanged();
    void iconContinuesRunChanged();
    void isStaticRenderChanged();
    void reduceMotionChanged();
    void rowIsHoveringChanged();
    void rowQuietsPrimaryChanged();
    void rowHoverOverrideChanged();
    void heroNamesItselfChanged();
    void heroFactsBelowChanged();
    void entrySelectionChanged();
    void actionsWrapChanged();
    void listDensityChanged();
    void notchModelChanged();
    void interactionsChanged();
    void tipBoundsChanged();
    void motionChanged();
    // Any value as read here changed; the environments below follow it.
    void valueChanged(int key);

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    static QVariant defaultValue(Key key);

    void followParent();
    void follow(ViewEnvironment* upstream);
    void upstreamChanged(int key);
    void systemReduceMotionChanged();
    void notify(Key key);

    QQuickItem* m_item = nullptr;
    QPointer<ViewEnvironment> m_upstream;
    QMetaObject::Connection m_upstreamConnection;
    std::array<std::optional<QVariant>, kKeys> m_local;
};

}  // namespace nimbril
