#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// The colour of a settings badge's dot, in the order every badge's tone is declared in
// (BadgeTone, AgentRowText::Tone, VeskCommandRow::Tone), for QML.
namespace BadgeToneQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(BadgeTone)

enum Tone { Secondary, Green, Orange, Red };
Q_ENUM_NS(Tone)

}  // namespace BadgeToneQml

}  // namespace nimbril
