#pragma once

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <string>

#include "app/app/app_root.h"
#include "app/notch/search/notch_search.h"

namespace nimbril::testing {

// The titles the search page's rows show, in the order shown.
template <typename Items>
QStringList rowTitlesOf(const Items& titleItems) {
    QStringList titles;
    for (QQuickItem* title : titleItems) titles.append(title->property("text").toString());
    return titles;
}

// The titles of the ranked results the notch's search gives for `query`, in order.
inline QStringList rankedTitlesFor(AppRoot& root, const std::string& query) {
    QStringList titles;
    for (const SearchResult& result : NotchSearch::results(query, root.notchData(), root.notchDirectory()).flat())
        titles.append(QString::fromStdString(result.title));
    return titles;
}

}  // namespace nimbril::testing
