#pragma once

#include "app/model/layout_content.h"
#include "app/model/store/vesk.h"

#include <memory>
#include <string>
#include <vector>

namespace nimbril::fixtures {

// Card contents by layout, with just what the layout rules look at.
LayoutContent stat();
LayoutContent note(std::string text);
LayoutContent checklist(std::vector<bool> done);
LayoutContent list();
LayoutContent month();
LayoutContent media();
LayoutContent files();
LayoutContent meter(std::size_t meters);
LayoutContent progress(std::optional<std::size_t> stages);

// A live card, built up field by field: card("src/a", "src").state(VeskState::Running).
class CardBuilder {
public:
    CardBuilder(std::string id, std::string source);

    CardBuilder& state(VeskState state);
    CardBuilder& acknowledged(bool value = true);
    CardBuilder& loud(double until = 1e12);
    CardBuilder& stale(bool value = true);
    CardBuilder& changedAt(double seconds);
    CardBuilder& arrival(std::int64_t number);
    CardBuilder& title(std::string text);
    CardBuilder& sourceTitle(std::string text);
    CardBuilder& icon(std::string name);
    CardBuilder& sourceIcon(std::string name);
    CardBuilder& content(LayoutContent content);

    operator VeskPtr() const { return std::make_shared<const Vesk>(m_vesk); }
    const Vesk& vesk() const { return m_vesk; }

private:
    Vesk m_vesk;
};

inline CardBuilder card(std::string id, std::string source) { return CardBuilder(std::move(id), std::move(source)); }

std::vector<std::string> ids(const std::vector<VeskPtr>& vesks);

}  // namespace nimbril::fixtures
