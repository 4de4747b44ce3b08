#include "app/notch/ears_measure.h"

#include "app/notch/arrangement_models.h"
#include "app/notch/ears_presenter.h"
#include "app/render/qml_module.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <cmath>
#include <memory>

namespace nimbril {
namespace {

double measureSide(QQmlEngine& engine, QAbstractListModel* chips, EarsPresenter& presenter, bool left) {
    if (chips->rowCount() == 0) return 0;
    QQmlComponent component(&engine, QmlModule::fileUrl(QStringLiteral("EarChipStack.qml")));
    std::unique_ptr<QObject> made(
        component.createWithInitialProperties({{"chips", QVariant::fromValue<QObject*>(chips)},
                                               {"presenter", QVariant::fromValue<QObject*>(&presenter)},
                                               {"isLeft", left}}));
    const auto* stack = qobject_cast<QQuickItem*>(made.get());
    return stack ? std::ceil(stack->implicitWidth()) : 0;
}

}  // namespace

EarWidths measureEars(QQmlEngine& engine, ArrangementModels& arrangement, EarsPresenter& presenter) {
    return {measureSide(engine, arrangement.left(), presenter, true),
            measureSide(engine, arrangement.right(), presenter, false)};
}

}  // namespace nimbril
