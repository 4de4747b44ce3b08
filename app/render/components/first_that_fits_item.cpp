#include "app/render/components/first_that_fits_item.h"

#include "app/render/components/first_that_fits.h"

namespace nimbril {

FirstThatFitsItem::FirstThatFitsItem(QQuickItem* parent) : ArrangingItem(parent) {}

void FirstThatFitsItem::updatePolish() {
    // Hidden candidates count too: only the chosen one is shown.
    std::vector<QQuickItem*> candidates;
    std::vector<double> widths;
    for (QQuickItem* child : childItems()) {
        if (child->implicitWidth() <= 0 && child->implicitHeight() <= 0) continue;
        candidates.push_back(child);
        widths.push_back(child->implicitWidth());
    }
    const auto index = firstThatFits(widths, width());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        QQuickItem* child = candidates[i];
        const bool shown = index && *index == i;
        child->setVisible(shown);
        if (!shown) continue;
        child->setPosition({0, 0});
        child->setSize({width(), child->implicitHeight()});
    }
    setImplicitWidth(widths.empty() ? 0 : widths.front());
    setImplicitHeight(index ? candidates[*index]->implicitHeight() : 0);
    const int chosen = index ? int(*index) : -1;
    if (chosen != m_chosen) {
        m_chosen = chosen;
        emit chosenChanged();
    }
}

}  // namespace nimbril
