#include "app/render/layouts/month/month_views_qml.h"

#include <QQmlEngine>

#include <limits>

#include "app/design/qt_colors.h"
#include "app/model/layout_content.h"
#include "app/render/components/link_opener.h"
#include "app/render/components/web_link.h"
#include "app/render/layouts/month/month_agenda.h"
#include "app/render/layouts/month/month_cells.h"
#include "app/render/layouts/month/month_titles.h"
#include "app/render/qml_module.h"

namespace nimbril {

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

const MonthContent* monthContent(const VeskValue& vesk) {
    return vesk.get() ? vesk.get()->payload.content.as<MonthContent>() : nullptr;
}

// The card's month, or the month after it.
std::optional<MonthContent> shown(const VeskValue& vesk, bool next, const Calendar& calendar) {
    const MonthContent* content = monthContent(vesk);
    if (!content) return std::nullopt;
    return next ? content->following(calendar) : std::optional(*content);
}

std::size_t limitOf(int limit) { return limit < 0 ? std::numeric_limits<std::size_t>::max() : std::size_t(limit); }

}  // namespace

MonthViewsQml* MonthViewsQml::create(QQmlEngine*, QJSEngine*) {
    static MonthViewsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

bool MonthViewsQml::hasFollowing(const VeskValue& vesk) const {
    return shown(vesk, true, Calendar::current()).has_value();
}

QString MonthViewsQml::monthTitle(const VeskValue& vesk, bool next) const {
    const Calendar calendar = Calendar::current();
    const auto content = shown(vesk, next, calendar);
    return content ? qText(MonthTitles::monthTitle(*content, calendar)) : QString();
}

bool MonthViewsQml::showsTodayButton(const VeskValue& vesk) const {
    const MonthContent* content = monthContent(vesk);
    return content && MonthTitles::showsTodayButton(*content);
}

QStringList MonthViewsQml::weekdays(const VeskValue& vesk) const {
    const MonthContent* content = monthContent(vesk);
    QStringList letters;
    if (!content) return letters;
    for (const std::string& letter : content->weekdaySymbols(Calendar::current())) letters.append(qText(letter));
    return letters;
}

QVariantList MonthViewsQml::grid(const VeskValue& vesk, bool next) const {
    const Calendar calendar = Calendar::current();
    const auto content = shown(vesk, next, calendar);
    QVariantList rows;
    if (!content) return rows;
    for (const auto& week : MonthCells::grid(*content, calendar)) {
        QVariantList row;
        for (const MonthCells::DayCell& cell : week) {
            row.append(QVariant::fromValue(MonthDayValue{.key = qText(cell.key),
                                                         .number = qText(cell.number),
                                                         .inMonth = cell.inMonth,
                                                         .isToday = cell.isToday,
                                                         .isSelected = cell.isSelected,
                                                         .hasEvents = cell.count > 0,
                                                         .spoken = qText(cell.spoken)}));
        }
        rows.append(QVariant(row));
    }
    return rows;
}

QVariantList MonthViewsQml::thisWeek(const VeskValue& vesk) const {
    const MonthContent* content = monthContent(vesk);
    QVariantList strip;
    if (!content) return strip;
    for (const MonthCells::StripDay& day : MonthCells::thisWeek(*content, Calendar::current())) {
        strip.append(QVariant::fromValue(MonthStripDayValue{
            .key = qText(day.key), .letter = qText(day.letter), .isToday = day.isToday, .hasEvents = day.hasEvents}));
    }
    return strip;
}

QString MonthViewsQml::glance(const VeskValue& vesk) const {
    const MonthContent* content = monthContent(vesk);
    return content ? qText(MonthTitles::todayGlance(*content, Calendar::current())) : QStringLiteral("0");
}

MonthViewsQml::Trailing MonthViewsQml::trailing(const VeskValue& vesk) const {
    const MonthContent* content = monthContent(vesk);
    // Not a month card: the following month, which asks nothing of the card's events.
    if (!content) return Following;
    if (content->notice) return Notice;
    return content->datesOnly ? Following : Agenda;
}

QString MonthViewsQml::dayTitle(const VeskValue& vesk) const {
    const MonthContent* content = monthContent(vesk);
    return content ? qText(MonthTitles::dayTitle(*content, Calendar::current())) : QString();
}

QVariantList MonthViewsQml::events(const VeskValue& vesk, int limit) const {
    const MonthContent* content = monthContent(vesk);
    QVariantList lines;
    if (!content) return lines;
    const Calendar calendar = Calendar::current();
    const std::size_t shownCount = MonthAgenda::cut(content->events.size(), limitOf(limit)).shown;
    for (std::size_t i = 0; i < shownCount; ++i) {
        const MonthEvent& event = content->events[i];
        lines.append(QVariant::fromValue(MonthEventValue{.id = qText(event.id),
                                                         .title = qText(event.title),
                                                         .time = qText(MonthTitles::eventTime(event, calendar)),
                                                         .color = toQColor(MonthAgenda::eventColor(event)),
                                                         .join = qText(event.join.value_or("")),
                                                         .action = ActionValue(MonthAgenda::eventAction(event))}));
    }
    return lines;
}

int MonthViewsQml::moreCount(const VeskValue& vesk, int limit) const {
    const MonthContent* content = monthContent(vesk);
    return content ? int(MonthAgenda::cut(content->events.size(), limitOf(limit)).more) : 0;
}

QString MonthViewsQml::moreText(const VeskValue& vesk, int count) const {
    return qText(MonthAgenda::moreText(std::size_t(std::max(count, 0)), isCalendarCard(vesk)));
}

bool MonthViewsQml::isCalendarCard(const VeskValue& vesk) const {
    return vesk.get() && MonthAgenda::isCalendarCard(*vesk.get());
}

MonthNoticeValue MonthViewsQml::notice(const VeskValue& vesk) const {
    MonthNoticeValue shown;
    const MonthContent* content = monthContent(vesk);
    if (!content || !content->notice) return shown;
    const MonthNotice& notice = *content->notice;
    shown.text = qText(notice.text);
    shown.hasDetail = notice.detail.has_value();
    shown.detail = qText(notice.detail.value_or(""));
    for (const VeskAction& action : notice.actions) shown.actions.append(QVariant::fromValue(ActionValue(action)));
    return shown;
}

ActionValue MonthViewsQml::action(const QString& id) const {
    return ActionValue(MonthAgenda::panelAction(id.toStdString()));
}

ActionValue MonthViewsQml::calendarAction() const { return ActionValue(MonthAgenda::calendarAction()); }

void MonthViewsQml::join(const QString& url) const {
    const std::string link = url.toStdString();
    if (isWebLink(link)) QmlModule::services().links.openURL(link);
}

}  // namespace nimbril
