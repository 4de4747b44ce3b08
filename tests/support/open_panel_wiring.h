#pragma once

#include "app/notch/open_panel/open_panel_presenter.h"
#include "tests/support/notch_data_wiring.h"

namespace nimbril {

// The ports of a test's open panel over its data and what `wiring` connected.
inline OpenPanelPresenter::Ports openPanelPorts(NotchData& data, NotchDataWiring& wiring, NotchViewModel& model,
                                                Scheduler& scheduler, ViewInteractions& interactions,
                                                TitleWidth titleWidth = {}) {
    return {.data = data,
            .directory = wiring.directory,
            .shelf = wiring.shelf,
            .sessions = wiring.sessions,
            .model = model,
            .scheduler = scheduler,
            .interactions = interactions,
            .titleWidth = std::move(titleWidth)};
}

}  // namespace nimbril
