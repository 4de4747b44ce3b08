#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "app/notch/drop/drop_offer.h"
#include "app/notch/drop/shelf_follow_up.h"

namespace nimbril {

class FileReveal;
class NotchData;
struct NotchShelfDrop;
class NotchViewModel;

// One target of the drop page: a tool's action, "Open in", the shelf or sending to a device
// nearby, with its symbol, title and caption (empty for none).
class DropTargetValue {
    Q_GADGET
    QML_VALUE_TYPE(dropTarget)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    // A DropPagePresenter::TargetKind value.
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)

public:
    QString id;
    int kind = 0;
    QString icon;
    QString title;
    QString caption;

    friend bool operator==(const DropTargetValue&, const DropTargetValue&) = default;
};

// One choice under a finished run's result.
class DropChoiceValue {
    Q_GADGET
    QML_VALUE_TYPE(dropChoice)
    // A DropPagePresenter::Choice value, which `choose` takes.
    Q_PROPERTY(int choice MEMBER choice CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    int choice = 0;
    QString title;

    friend bool operator==(const DropChoiceValue&, const DropChoiceValue&) = default;
};

// What the open panel's drop page draws, read from the notch's drop session: the header, the
// offer's tiles in their arrangement, the running line and the result with its choices; and what
// the page's drop targets and buttons do to the session. Main thread only.
class DropPagePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The open panel makes one drop page.")
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QString headerIcon READ headerIcon NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(Arrangement arrangement READ arrangement NOTIFY changed)
    // The action grid's rows, each a list of `dropTarget` values.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    // How many empty fillers each row of the grid ends with.
    Q_PROPERTY(QVariantList fillers READ fillers NOTIFY changed)
    // The compact "Open in" targets (actions) or the row's tiles (openers, holders), as
    // `dropTarget` values.
    Q_PROPERTY(QVariantList row READ row NOTIFY changed)
    // The compact shelf target (a `dropTarget`), or undefined.
    Q_PROPERTY(QVariant compactShelf READ compactShelf NOTIFY changed)
    Q_PROPERTY(QString nothingTitle READ nothingTitle NOTIFY changed)
    Q_PROPERTY(QString nothingHint READ nothingHint CONSTANT)
    Q_PROPERTY(QString targetedID READ targetedID NOTIFY changed)
    Q_PROPERTY(QString runningTitle READ runningTitle NOTIFY changed)
    // The symbol of the running drop action; empty without a run.
    Q_PROPERTY(QString runningIcon READ runningIcon NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // "42%", or empty without a fraction.
    Q_PROPERTY(QString percent READ percent NOTIFY changed)
    // The progress's fraction, or undefined before one.
    Q_PROPERTY(QVariant fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString resultMessage READ resultMessage NOTIFY changed)
    Q_PROPERTY(int resultTone READ resultTone NOTIFY changed)
    Q_PROPERTY(QString resultDetail READ resultDetail NOTIFY changed)
    // The outputs' file names.
    Q_PROPERTY(QStringList resultFiles READ resultFiles NOTIFY changed)
    // The `dropChoice` values, in their order.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)

public:
    // Where the drop session is: none, offering its targets, running a tool, or finished.
    enum Phase { NoPhase, Offering, Running, Finished };
    Q_ENUM(Phase)
    // DropOffer::Arrangement, in its order.
    enum Arrangement { Actions, Openers, Holders, Nothing };
    Q_ENUM(Arrangement)
    // DropOfferTarget::Kind, in its order (DropTargetValue::kind).
    enum TargetKind { ActionTarget, AirDropTarget, ShelfTarget, OpenTarget };
    Q_ENUM(TargetKind)
    // DropTexts::Choice, in its order (DropChoiceValue::choice).
    enum Choice { TryAgain, ShowInFiles, Done };
    Q_ENUM(Choice)

    DropPagePresenter(NotchData& data, NotchShelfDrop& shelf, NotchViewModel& model, Scheduler& scheduler,
                      QObject* parent = nullptr);

    // Where "Show in Files" shows the outputs; none does nothing (a view test).
    void setReveal(FileReveal* reveal) { m_reveal = reveal; }
    // Offline renders draw the tile of sending to a device nearby, which no service offers here.
    void setDrawsSendToDevice(bool draws);

    // Reads the session, the tools and the layout again.
    void refresh();
    const DropOffer& offer() const { return m_offer; }

    Phase phase() const { return m_phase; }
    QString headerIcon() const { return m_headerIcon; }
    QString headerTitle() const { return m_headerTitle; }
    Arrangement arrangement() const { return m_arrangement; }
    QVariantList rows() const { return m_rows; }
    int columns() const { return m_offer.columns; }
    QVariantList fillers() const { return m_fillers; }
    QVariantList row() const { return m_row; }
    QVariant compactShelf() const { return m_compactShelf; }
    QString nothingTitle() const { return m_nothingTitle; }
    QString nothingHint() const;
    QString targetedID() const { return m_targetedID; }
    QString runningTitle() const { return m_runningTitle; }
    QString runningIcon() const { return m_runningIcon; }
    QString status() const { return m_status; }
    QString percent() const { return m_percent; }
    QVariant fraction() const { return m_fraction; }
    QString resultMessage() const { return m_resultMessage; }
    int resultTone() const { return m_resultTone; }
    QString resultDetail() const { return m_resultDetail; }
    QStringList resultFiles() const { return m_resultFiles; }
    QVariantList choices() const { return m_choices; }

    // A drag with files entered or left the target `id`.
    Q_INVOKABLE void enter(const QString& id);
    Q_INVOKABLE void exit(const QString& id);
    // A drop on the target `id`. `hasURLs`: the drop carried addresses at all; without them
    // nothing happens (false). The file addresses among `items` go to the target; when none of
    // them reads as a file, the files the session was offered instead.
    Q_INVOKABLE bool perform(const QString& id, bool hasURLs, const QStringList& items);
    Q_INVOKABLE void cancel();
    // A Choice value; any other does nothing.
    Q_INVOKABLE void choose(int choice);

signals:
    void changed();

private:
    bool shelfPlaced() const;
    bool holdOnShelf(const std::vector<std::string>& files);

    NotchData& m_data;
    NotchShelfDrop& m_shelf;
    NotchViewModel& m_model;
    FileReveal* m_reveal = nullptr;
    ShelfFollowUp m_shelfFollowUp;
    bool m_drawsSendToDevice = false;
    DropOffer m_offer;

    Phase m_phase = NoPhase;
    QString m_headerIcon;
    QString m_headerTitle;
    Arrangement m_arrangement = Nothing;
    QVariantList m_rows;
    QVariantList m_fillers;
    QVariantList m_row;
    QVariant m_compactShelf;
    QString m_nothingTitle;
    QString m_targetedID;
    QString m_runningTitle;
    QString m_runningIcon;
    QString m_status;
    QString m_percent;
    QVariant m_fraction;
    QString m_resultMessage;
    int m_resultTone = 0;
    QString m_resultDetail;
    QStringList m_resultFiles;
    QVariantList m_choices;
};

}  // namespace nimbril
