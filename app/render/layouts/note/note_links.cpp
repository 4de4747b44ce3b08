#include "app/render/layouts/note/note_links.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace nimbril::NoteLinks {

namespace {

// Addresses with their scheme; a schemeless "www." host; a bare domain under a common
// top-level domain. None may start inside a word, an address, a path or a longer domain.
const QRegularExpression& webAddress() {
    static const QRegularExpression expression(
        QStringLiteral(R"((?<![\w@./-])(?:(?:https?://)[^\s<>"]+|www\.[a-z0-9-]+(?:\.[a-z0-9-]+)+(?:/[^\s<>"]*)?|)"
                       R"((?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+(?:com|org|net|edu|gov|io|co|info|me|us|uk|de|fr|nl|eu)"
                       R"(|ca|au|jp|ch|se|no|it|es|ai)(?![\w-])(?:/[^\s<>"]*)?))"),
        QRegularExpression::CaseInsensitiveOption);
    return expression;
}

// The newer top-level domains, lower case only, as the detector does not know them.
const QRegularExpression& newerDomain() {
    static const QRegularExpression expression(QStringLiteral(
        R"((?<![\w@./-])((?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+(?:app|dev|page|cloud|gg)(?![\w-]))(/[^\s]*)?)"));
    return expression;
}

bool isTrailingMark(QChar c) {
    static const QString marks = QStringLiteral(".,;:!?)'\"");
    return marks.contains(c);
}

// The match without the punctuation that ends a sentence around it.
qsizetype trimmedLength(const QString& text, qsizetype start, qsizetype length) {
    while (length > 0 && isTrailingMark(text.at(start + length - 1))) --length;
    return length;
}

bool overlapsAny(const QList<NoteLink>& links, qsizetype start, qsizetype length) {
    return std::any_of(links.begin(), links.end(), [&](const NoteLink& link) {
        return std::min(start + length, link.start + link.length) - std::max(start, link.start) >= 1;
    });
}

// The address a match opens: as written when it names its scheme, else over https.
QString webURL(const QString& written) {
    const bool hasScheme = written.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                           written.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
    const QUrl url(hasScheme ? written : QStringLiteral("https://") + written, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) return {};
    return url.toString(QUrl::FullyEncoded);
}

void addAddresses(const QString& text, QList<NoteLink>& links) {
    auto matches = webAddress().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const qsizetype start = match.capturedStart();
        const qsizetype length = trimmedLength(text, start, match.capturedLength());
        if (length == 0) continue;
        const QString url = webURL(text.mid(start, length));
        if (url.isEmpty()) continue;
        links.append({start, length, url});
    }
}

void addNewerDomains(const QString& text, QList<NoteLink>& links) {
    auto matches = newerDomain().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const qsizetype start = match.capturedStart();
        const qsizetype length = trimmedLength(text, start, match.capturedLength());
        // Without a path, two labels ("x.dev") read as a file name more often than a site.
        if (match.capturedStart(2) < 0 && match.captured(1).count(QLatin1Char('.')) < 2) continue;
        if (overlapsAny(links, start, length)) continue;
        const QString url = webURL(text.mid(start, length));
        if (url.isEmpty()) continue;
        links.append({start, length, url});
    }
}

}  // namespace

QList<NoteLink> find(const QString& text) {
    QList<NoteLink> links;
    if (text.isEmpty()) return links;
    addAddresses(text, links);
    addNewerDomains(text, links);
    std::stable_sort(links.begin(), links.end(),
                     [](const NoteLink& a, const NoteLink& b) { return a.start < b.start; });
    return links;
}

QString at(const QList<NoteLink>& links, qsizetype index) {
    for (const NoteLink& link : links)
        if (link.contains(index)) return link.url;
    return {};
}

}  // namespace nimbril::NoteLinks
