#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/system/preference_definition.h"

namespace nimbril {

// The kinds of a declared option (PreferenceDefinition::Kind), for the views that give an option
// the control of its kind.
namespace OptionKind {
Q_NAMESPACE
QML_NAMED_ELEMENT(OptionKind)

enum Kind {
    TextField = int(PreferenceDefinition::Kind::textfield),
    Password = int(PreferenceDefinition::Kind::password),
    Checkbox = int(PreferenceDefinition::Kind::checkbox),
    Dropdown = int(PreferenceDefinition::Kind::dropdown),
    Number = int(PreferenceDefinition::Kind::number)
};
Q_ENUM_NS(Kind)

}  // namespace OptionKind

}  // namespace nimbril
