#pragma once

#include <QList>
#include <QString>

namespace nimbril {

// A web link found in a note: where it stands, in UTF-16 units as QString counts them, and the
// http or https address it opens.
struct NoteLink {
    qsizetype start = 0;
    qsizetype length = 0;
    QString url;

    bool contains(qsizetype index) const { return index >= start && index - start < length; }
    friend bool operator==(const NoteLink&, const NoteLink&) = default;
};

// The links of a note's text, in text order: web addresses and bare domains under the common
// top-level domains, then bare domains under app, dev, page, cloud and gg that are plainly
// meant as addresses (three labels, or a path). Only http and https come out.
namespace NoteLinks {

QList<NoteLink> find(const QString& text);

// The link at a UTF-16 index, or an empty text.
QString at(const QList<NoteLink>& links, qsizetype index);

}  // namespace NoteLinks

}  // namespace nimbril
