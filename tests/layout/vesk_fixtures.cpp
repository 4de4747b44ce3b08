#include "tests/layout/vesk_fixtures.h"

namespace nimbril::fixtures {

LayoutContent stat() {
    return StatContent{TypedValue::number(1), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
}

LayoutContent note(std::string text) {
    NoteContent content;
    content.text = std::move(text);
    return content;
}

LayoutContent checklist(std::vector<bool> done) {
    ChecklistContent content;
    for (std::size_t i = 0; i < done.size(); ++i) {
        ChecklistItem item;
        item.id = "item" + std::to_string(i);
        item.title = "Item " + std::to_string(i);
        item.done = done[i];
        content.items.push_back(std::move(item));
    }
    return content;
}

LayoutContent list() {
    ListContent content;
    ListItem item;
    item.id = "one";
    item.title = "One";
    content.items.push_back(std::move(item));
    return content;
}

LayoutContent month() { return MonthContent{}; }

LayoutContent media() {
    MediaContent content;
    content.title = "Song";
    return content;
}

LayoutContent files() {
    FilesContent content;
    content.files = {"/tmp/a.txt"};
    return content;
}

LayoutContent meter(std::size_t meters) {
    MeterContent content;
    for (std::size_t i = 0; i < meters; ++i) {
        Meter gauge;
        gauge.label = "Meter " + std::to_string(i);
        gauge.fraction = 0.5;
        content.meters.push_back(std::move(gauge));
    }
    return content;
}

LayoutContent progress(std::optional<std::size_t> stages) {
    ProgressContent content;
    if (stages) {
        content.stages.emplace();
        for (std::size_t i = 0; i < *stages; ++i) {
            Stage stage;
            stage.name = "Stage " + std::to_string(i);
            content.stages->push_back(std::move(stage));
        }
    }
    return content;
}

CardBuilder::CardBuilder(std::string id, std::string source) {
    m_vesk.payload.id = std::move(id);
    m_vesk.payload.title = m_vesk.payload.id;
    m_vesk.payload.state = VeskState::Running;
    m_vesk.payload.content = stat();
    m_vesk.source.id = source;
    m_vesk.source.title = std::move(source);
}

CardBuilder& CardBuilder::state(VeskState state) {
    m_vesk.payload.state = state;
    return *this;
}
CardBuilder& CardBuilder::acknowledged(bool value) {
    m_vesk.isAcknowledged = value;
    return *this;
}
CardBuilder& CardBuilder::loud(double until) {
    m_vesk.loudUntil = until;
    return *this;
}
CardBuilder& CardBuilder::stale(bool value) {
    m_vesk.isStale = value;
    return *this;
}
CardBuilder& CardBuilder::changedAt(double seconds) {
    m_vesk.stateChangedAt = seconds;
    return *this;
}
CardBuilder& CardBuilder::arrival(std::int64_t number) {
    m_vesk.arrival = number;
    return *this;
}
CardBuilder& CardBuilder::title(std::string text) {
    m_vesk.payload.title = std::move(text);
    return *this;
}
CardBuilder& CardBuilder::sourceTitle(std::string text) {
    m_vesk.source.title = std::move(text);
    return *this;
}
CardBuilder& CardBuilder::icon(std::string name) {
    m_vesk.payload.icon = std::move(name);
    return *this;
}
CardBuilder& CardBuilder::sourceIcon(std::string name) {
    m_vesk.source.icon = std::move(name);
    return *this;
}
CardBuilder& CardBuilder::content(LayoutContent content) {
    m_vesk.payload.content = std::move(content);
    return *this;
}

std::vector<std::string> ids(const std::vector<VeskPtr>& vesks) {
    std::vector<std::string> result;
    for (const VeskPtr& vesk : vesks) result.push_back(vesk->payload.id);
    return result;
}

}  // namespace nimbril::fixtures
