#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "app/notch/open_panel/field_focus_sequence.h"
#include "app/notch/open_panel/search_results_model.h"

namespace nimbril {

class NotchData;
struct NotchDirectory;
class NotchViewModel;
class ViewInteractions;

// What the search page draws, recomputed from the view model's query and selection and from the
// cards and layout while the page is shown; the field's focus sequence; the selection back on
// the top hit after every edit of the query. Main thread only.
class SearchPagePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The open panel makes its search page.")
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QString escapeHint READ escapeHint CONSTANT)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY changed)
    // One "entry" per row, each {key, heading} or a result's {key, index, isCard, vesk, tint, symbol,
    // title, subtitle, trailing (a Trailing value), capsule, note, copiedAt, isSelected,
    // isInTray}; `key` says what the row stands for. Updated in place.
    Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)
    Q_PROPERTY(QString noMatch READ noMatch NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    // The arrows chose the selected result (not the typing that put it on the top hit): it is
    // heard as the focus then, and the field is while the person types.
    Q_PROPERTY(bool selectedByArrows READ selectedByArrows NOTIFY changed)
    Q_PROPERTY(QString returnHint READ returnHint NOTIFY changed)
    Q_PROPERTY(QString furtherHint READ furtherHint NOTIFY changed)

public:
    // SearchRowTrailing::Kind, in its order: what a result row shows at its end.
    enum Trailing { NoTrailing, GlanceTrailing, CapsuleTrailing, TimeTrailing, NoteTrailing };
    Q_ENUM(Trailing)

    // All must outlive this.
    SearchPagePresenter(NotchData& data, NotchDirectory& directory, NotchViewModel& model, Scheduler& scheduler,
                        ViewInteractions& interactions, QObject* parent = nullptr);
    ~SearchPagePresenter() override;

    QString placeholder() const;
    QString escapeHint() const;
    bool showsResults() const { return m_showsResults; }
    SearchResultsModel* entries() { return &m_entries; }
    QString noMatch() const { return m_noMatch; }
    int selected() const { return m_selected; }
    bool selectedByArrows() const { return m_selectedByArrows; }
    QString returnHint() const { return m_returnHint; }
    QString furtherHint() const { return m_furtherHint; }

    // Recomputes while `active` (the page is the open panel's); computes nothing while it is not.
    // A page that stops being the panel's keeps what it showed while it fades out, and its field
    // hands over what was typed at once.
    void follow(bool active);
    // A page of this presenter went: what it showed is let go unless the page is the panel's again.
    Q_INVOKABLE void released();
    // The page came on screen: the keyboard, then the directory fetched again when stale.
    Q_INVOKABLE void shown();
    // The field came on screen or went away.
    Q_INVOKABLE void fieldShown();
    Q_INVOKABLE void fieldHidden();
    // The clear button.
    Q_INVOKABLE void clear();

    void refresh();

signals:
    void changed();
    // The field takes the keyboard focus.
    void focusRequested();

private:
    NotchData& m_data;
    NotchDirectory& m_directory;
    NotchViewModel& m_model;
    QPointer<ViewInteractions> m_interactions;
    // Gives the field focus, then the keys typed while it had none.
    void handOver();

    FieldFocusSequence m_focus;
    // The page's field is on screen.
    bool m_fieldShown = false;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_active = false;
    bool m_resettingSelection = false;

    bool m_showsResults = false;
    SearchResultsModel m_entries;
    QString m_noMatch;
    int m_selected = -1;
    bool m_selectedByArrows = false;
    QString m_returnHint;
    QString m_furtherHint;
};

}  // namespace nimbril
