#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/notch/peek/peek_hero_widths.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The widths the peek's hero row gives its parts (PeekHeroWidths::share).
class PeekHeroWidthsValue {
    Q_GADGET
    QML_VALUE_TYPE(peekHeroWidths)
    Q_PROPERTY(double lead MEMBER lead CONSTANT)
    Q_PROPERTY(double column MEMBER column CONSTANT)
    Q_PROPERTY(double trailing MEMBER trailing CONSTANT)
    Q_PROPERTY(double buttons MEMBER buttons CONSTANT)

public:
    double lead = 0;
    double column = 0;
    double trailing = 0;
    double buttons = 0;

    friend bool operator==(const PeekHeroWidthsValue&, const PeekHeroWidthsValue&) = default;
};

// The peek's drawing rules for QML: how the hero row shares its width, the caps of its parts
// and the word colour of its tinted buttons.
class PeekRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PeekRules)
    QML_SINGLETON
    Q_PROPERTY(double spacing MEMBER m_spacing CONSTANT)
    Q_PROPERTY(double amountCap MEMBER m_amountCap CONSTANT)
    Q_PROPERTY(double numberCap MEMBER m_numberCap CONSTANT)
    Q_PROPERTY(double buttonCap MEMBER m_buttonCap CONSTANT)
    Q_PROPERTY(double contextCap MEMBER m_contextCap CONSTANT)
    Q_PROPERTY(double asideCap MEMBER m_asideCap CONSTANT)
    Q_PROPERTY(double leastFigureScale MEMBER m_leastFigureScale CONSTANT)

public:
    // What stands before a peek's headline (PeekModelValue::leadKind).
    enum LeadKind { NoLead, AmountLead, NumberLead, PipLead, MarkLead };
    Q_ENUM(LeadKind)
    // The line under the headline (PeekModelValue::detailKind).
    enum DetailKind { NoDetail, TextDetail, CodeDetail };
    Q_ENUM(DetailKind)
    // What follows the text when there is no room for a second button
    // (PeekModelValue::trailingKind).
    enum TrailingKind { NoTrailing, AsideTrailing, SeriesTrailing };
    Q_ENUM(TrailingKind)

    static PeekRulesQml* create(QQmlEngine*, QJSEngine*);

    // For a row `width` points wide.
    Q_INVOKABLE PeekHeroWidthsValue heroWidths(double width, double lead, bool leadGivesWay, double trailing,
                                               double trailingLeast, double buttons) const;
    // The words on a button filled with the tint of that case name; white counts for none.
    Q_INVOKABLE QColor buttonInk(const QString& tint) const;
    // The fill of a button of that tint; white counts for none.
    Q_INVOKABLE QColor buttonFill(const QString& tint) const;

private:
    double m_spacing = PeekHeroWidths::kSpacing;
    double m_amountCap = PeekHeroWidths::kAmountCap;
    double m_numberCap = PeekHeroWidths::kNumberCap;
    double m_buttonCap = PeekHeroWidths::kButtonCap;
    double m_contextCap = PeekHeroWidths::kContextCap;
    double m_asideCap = PeekHeroWidths::kAsideCap;
    double m_leastFigureScale = PeekHeroWidths::kLeastFigureScale;
};

}  // namespace nimbril
