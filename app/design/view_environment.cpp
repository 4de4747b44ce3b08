#include "app/design/view_environment.h"

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>

#include "app/platform/accessibility/reduce_motion_setting.h"

namespace nimbril {

namespace {

// The desktop's setting as every place without a setting of its own reads it.
class SystemReduceMotion : public QObject {
    Q_OBJECT

public:
    static SystemReduceMotion& instance() {
        static SystemReduceMotion system;
        return system;
    }
    bool isOn() const { return m_on; }
    void follow(ReduceMotionSetting* setting) {
        if (setting) setting->observe([this](bool on) { apply(on); });
        apply(setting && setting->isOn());
    }

signals:
    void changed();

private:
    void apply(bool on) {
        if (on == m_on) return;
        m_on = on;
        emit changed();
    }

    bool m_on = false;
};

}  // namespace

ViewEnvironment::ViewEnvironment(QObject* attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem*>(attachee)) {
    connect(&SystemReduceMotion::instance(), &SystemReduceMotion::changed, this,
            &ViewEnvironment::systemReduceMotionChanged);
    if (!m_item) {
        // An animation, a timer or any other object that is not an item reads the place of the
        // item it belongs to, as the items beside it do; alone, it would read only the defaults.
        for (QObject* owner = attachee ? attachee->parent() : nullptr; owner; owner = owner->parent()) {
            if (auto* item = qobject_cast<QQuickItem*>(owner)) {
                follow(of(item));
                break;
            }
        }
        return;
    }
    connect(m_item, &QQuickItem::parentChanged, this, &ViewEnvironment::followParent);
    followParent();
}

ViewEnvironment* ViewEnvironment::qmlAttachedProperties(QObject* object) { return new ViewEnvironment(object); }

ViewEnvironment* ViewEnvironment::of(QObject* object) {
    return qobject_cast<ViewEnvironment*>(qmlAttachedPropertiesObject<ViewEnvironment>(object, true));
}

void ViewEnvironment::followReduceMotion(ReduceMotionSetting* setting) {
    SystemReduceMotion::instance().follow(setting);
}

QVariant ViewEnvironment::defaultValue(Key key) {
    switch (key) {
        case Key::IconTint:
        case Key::EntrySelection:
        case Key::NotchModel:
            return QVariant();
        case Key::Interactions:
        case Key::TipBounds:
            return QVariant::fromValue<QObject*>(nullptr);
        case Key::ReduceMotion:
            return SystemReduceMotion::instance().isOn();
        case Key::RowHoverOverride:
            return QStringList();
        case Key::HeroNamesItself:
            return true;
        case Key::ListDensity:
            return QStringLiteral("comfortable");
        case Key::IconContinuesRun:
        case Key::IsStaticRender:
        case Key::RowIsHovering:
        case Key::RowQuietsPrimary:
        case Key::HeroFactsBelow:
        case Key::ActionsWrap:
            return false;
    }
    return QVariant();
}

QVariant ViewEnvironment::value(Key key) const {
    for (const ViewEnvironment* place = this; place; place = place->m_upstream) {
        if (const auto& local = place->m_local[index(key)]) return *local;
    }
    return defaultValue(key);
}

void ViewEnvironment::set(Key key, const QVariant& value) {
    if (!value.isValid()) {
        reset(key);
        return;
    }
    const QVariant before = this->value(key);
    m_local[index(key)] = value;
    if (before != value) notify(key);
}

void ViewEnvironment::reset(Key key) {
    if (!isSetHere(key)) return;
    const QVariant before = value(key);
    m_local[index(key)].reset();
    if (before != value(key)) notify(key);
}

void ViewEnvironment::setIconTint(const QVariant& tint) {
    if (!tint.isValid() || tint.isNull()) {
        reset(Key::IconTint);
        return;
    }
    const QColor color = tint.value<QColor>();
    if (!color.isValid()) {
        reset(Key::IconTint);
        return;
    }
    set(Key::IconTint, color);
}

void ViewEnvironment::setEntrySelection(const QVariant& index) {
    bool isNumber = false;
    const int row = index.toInt(&isNumber);
    if (!index.isValid() || index.isNull() || !isNumber) {
        reset(Key::EntrySelection);
        return;
    }
    set(Key::EntrySelection, row);
}

void ViewEnvironment::setInteractions(QObject* interactions) {
    if (!interactions) {
        reset(Key::Interactions);
        return;
    }
    set(Key::Interactions, QVariant::fromValue(interactions));
}

void ViewEnvironment::followParent() {
    follow(m_item && m_item->parentItem() ? of(m_item->parentItem()) : nullptr);
}

void ViewEnvironment::follow(ViewEnvironment* upstream) {
    if (upstream == m_upstream) return;
    disconnect(m_upstreamConnection);
    m_upstream = upstream;
    if (upstream)
        m_upstreamConnection =
            connect(upstream, &ViewEnvironment::valueChanged, this, &ViewEnvironment::upstreamChanged);
    // What this place reads may have changed for every value it does not set itself.
    for (int key = 0; key < kKeys; ++key) upstreamChanged(key);
}

void ViewEnvironment::upstreamChanged(int key) {
    if (!isSetHere(static_cast<Key>(key))) notify(static_cast<Key>(key));
}

void ViewEnvironment::systemReduceMotionChanged() {
    // Places below another follow it instead.
    if (!m_upstream) upstreamChanged(int(Key::ReduceMotion));
}

void ViewEnvironment::notify(Key key) {
    switch (key) {
        case Key::IconTint:
            emit iconTintChanged();
            break;
        case Key::IconContinuesRun:
            emit iconContinuesRunChanged();
            break;
        case Key::IsStaticRender:
            emit isStaticRenderChanged();
            emit motionChanged();
            break;
        case Key::ReduceMotion:
            emit reduceMotionChanged();
            emit motionChanged();
            break;
        case Key::RowIsHovering:
            emit rowIsHoveringChanged();
            break;
        case Key::RowQuietsPrimary:
            emit rowQuietsPrimaryChanged();
            break;
        case Key::RowHoverOverride:
            emit rowHoverOverrideChanged();
            break;
        case Key::HeroNamesItself:
            emit heroNamesItselfChanged();
            break;
        case Key::HeroFactsBelow:
            emit heroFactsBelowChanged();
            break;
        case Key::EntrySelection:
            emit entrySelectionChanged();
            break;
        case Key::ActionsWrap:
            emit actionsWrapChanged();
            break;
        case Key::ListDensity:
            emit listDensityChanged();
            break;
        case Key::NotchModel:
            emit notchModelChanged();
            break;
        case Key::Interactions:
            emit interactionsChanged();
            break;
        case Key::TipBounds:
            emit tipBoundsChanged();
            break;
    }
    emit valueChanged(int(key));
}

}  // namespace nimbril

#include "view_environment.moc"
