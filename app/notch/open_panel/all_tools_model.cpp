#include "app/notch/open_panel/all_tools_model.h"

#include <algorithm>
#include <QVariantMap>

#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/all_tools_listing.h"
#include "app/notch/view_interactions.h"
#include "app/tools/tool_registry.h"

namespace nimbril {

AllToolsModel::AllToolsModel(ToolRegistry& tools, LayoutStore& layouts, NotchViewModel& model,
                             ViewInteractions& interactions, QObject* parent)
    : QObject(parent), m_tools(tools), m_layouts(layouts), m_model(model), m_interactions(&interactions) {
    m_registry = m_tools.subscribe([this] { refresh(); });
    m_layoutObserver = m_layouts.observe([this] { refresh(); });
    connect(&m_model, &NotchViewModel::allToolsQueryChanged, this, &AllToolsModel::refresh);
    refresh();
}

AllToolsModel::~AllToolsModel() = default;

QString AllToolsModel::query() const { return m_model.allToolsQuery(); }

void AllToolsModel::setQuery(const QString& query) {
    if (query != m_model.allToolsQuery()) m_model.setAllToolsQuery(query);
}

void AllToolsModel::refresh() {
    const QString query = m_model.allToolsQuery();
    const std::vector<AllToolsView::Section> listed = AllToolsView::listing(m_tools.descriptors(), query.toStdString());
    QVariantList sections;
    for (const AllToolsView::Section& section : listed) {
        QVariantList tools;
        for (const ToolDescriptor& tool : section.tools)
            tools.append(QVariantMap{{"id", QString::fromStdString(tool.id)},
                                     {"title", QString::fromStdString(tool.title)},
                                     {"icon", QString::fromStdString(tool.icon)},
                                     {"summary", QString::fromStdString(tool.summary)}});
        sections.append(QVariantMap{{"title", QString::fromStdString(section.title)}, {"tools", tools}});
    }
    QStringList kept;
    for (const std::string& id : m_layouts.layout().tools) kept.append(QString::fromStdString(id));

    if (query != m_query || m_noMatchText.isEmpty()) {
        m_query = query;
        m_noMatchText = QString::fromStdString(AllToolsView::noMatchText(query.toStdString()));
        emit queryChanged();
    }
    if (sections != m_sections) {
        m_sections = std::move(sections);
        m_firstToolID = listed.empty() ? QString() : QString::fromStdString(listed.front().tools.front().id);
        emit listingChanged();
    }
    if (kept != m_keptIDs) {
        m_keptIDs = std::move(kept);
        emit keptChanged();
    }
}

void AllToolsModel::shown() {
    if (m_interactions) m_interactions->setNeedsKeyboard(true);
}

void AllToolsModel::open(const QString& id) { m_model.openTool(id); }

void AllToolsModel::openFirst() {
    if (!m_firstToolID.isEmpty()) open(m_firstToolID);
}

void AllToolsModel::toggleKept(const QString& id) {
    const std::string tool = id.toStdString();
    NotchLayout layout = m_layouts.layout();
    if (std::find(layout.tools.begin(), layout.tools.end(), tool) != layout.tools.end())
        layout.removeTool(tool);
    else
        layout.addTool(tool);
    m_layouts.replace(std::move(layout));
}

}  // namespace nimbril
