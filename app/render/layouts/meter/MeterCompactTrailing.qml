import QtQuick
import Nimbril

// A meter card's glance in an ear: the first meter's ring and percent, its short label when
// the card has more meters, and the state mark of a dimmed card.
MeterGlance {
    inEar: true
}
