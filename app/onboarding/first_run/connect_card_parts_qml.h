#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/onboarding/first_run/agents_to_connect.h"
#include "app/onboarding/first_run/connect_card.h"

namespace nimbril {

// What a card of the connect step shows, for QML: its body (ConnectCard::Body), its footer
// (ConnectCard::Footer) and each agent row's control (AgentsToConnect::Control). A step without
// a card has neither body nor footer (-1).
namespace ConnectCardPart {
Q_NAMESPACE
QML_NAMED_ELEMENT(ConnectCardPart)

enum Body {
    NoBody = int(ConnectCard::Body::nothing),
    StoreChooser = int(ConnectCard::Body::storeChooser),
    Agents = int(ConnectCard::Body::agents),
    LiveVesks = int(ConnectCard::Body::liveVesks),
    PreferenceEntry = int(ConnectCard::Body::preferenceEntry),
    NotInstalled = int(ConnectCard::Body::notInstalled)
};
Q_ENUM_NS(Body)

enum Footer {
    Working = int(ConnectCard::Footer::working),
    Change = int(ConnectCard::Footer::change),
    Waiting = int(ConnectCard::Footer::waiting),
    SkipOn = int(ConnectCard::Footer::skip)
};
Q_ENUM_NS(Footer)

enum AgentControl {
    Connect = int(AgentsToConnect::Control::connect),
    Reconnect = int(AgentsToConnect::Control::reconnect),
    Connected = int(AgentsToConnect::Control::connected)
};
Q_ENUM_NS(AgentControl)

}  // namespace ConnectCardPart

}  // namespace nimbril
