#include "app/gallery/scenario_builders.h"

#include <memory>

#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/call_tool_scenarios.h"
#include "app/gallery/clipboard_scenarios.h"
#include "app/gallery/clock_scenarios.h"
#include "app/gallery/countdown_scenarios.h"
#include "app/gallery/design_tool_scenarios.h"
#include "app/gallery/dev_tool_scenarios.h"
#include "app/gallery/extension_tool_scenarios.h"
#include "app/gallery/file_scenarios.h"
#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/keep_awake_scenarios.h"
#include "app/gallery/layout_scenarios.h"
#include "app/gallery/list_scenarios.h"
#include "app/gallery/month_scenarios.h"
#include "app/gallery/other_card_scenarios.h"
#include "app/gallery/peek_scenarios.h"
#include "app/gallery/pipeline_scenarios.h"
#include "app/gallery/progress_scenarios.h"
#include "app/gallery/promo_scenarios.h"
#include "app/gallery/sales_total_scenarios.h"
#include "app/gallery/score_scenarios.h"
#include "app/gallery/search_scenarios.h"
#include "app/gallery/session_scenarios.h"
#include "app/gallery/shelf_scenarios.h"
#include "app/gallery/shortcuts_scenarios.h"
#include "app/gallery/storyboard_scenarios.h"
#include "app/gallery/sound_scenarios.h"
#include "app/gallery/timer_scenarios.h"
#include "app/gallery/usage_scenarios.h"
#include "app/gallery/writing_scenarios.h"

// Each builder joins here as the views its scenarios draw are built.
namespace nimbril::ScenarioBuilders {
namespace {

// The sample files in the gallery's folder of this process's temporary folder.
GallerySamples samples(SampleFiles files) {
    if (files == SampleFiles::absent) return GallerySamples::absent();
    return GallerySamples(GalleryTempFolder::environmentRoot(), GalleryLibraries::imageCodec());
}

std::shared_ptr<GallerySamples> sharedSamples(SampleFiles files) {
    return std::make_shared<GallerySamples>(samples(files));
}

}  // namespace

std::vector<Scenario> peek(double now) { return PeekScenarios::build(now); }
std::vector<Scenario> progress(double now) { return ProgressScenarios::build(now); }
std::vector<Scenario> session(double now) { return SessionScenarios::build(now); }
std::vector<Scenario> list(double now) { return ListScenarios::build(now); }
std::vector<Scenario> pipeline(double now) { return PipelineScenarios::build(now); }
std::vector<Scenario> score(double now) { return ScoreScenarios::build(now); }
std::vector<Scenario> countdown(double now) { return CountdownScenarios::build(now); }
std::vector<Scenario> layout(double now) { return LayoutScenarios::build(now); }
std::vector<Scenario> search(double now) { return SearchScenarios::build(now); }
std::vector<Scenario> extensionTools(double now) { return ExtensionToolScenarios::build(now); }
std::vector<Scenario> devTools(double now) {
    return DevToolScenarios::build(now, GalleryTempFolder::environmentRoot());
}
std::vector<Scenario> callTools() { return CallToolScenarios::build(); }
std::vector<Scenario> timer(double now) { return TimerScenarios::build(now); }
std::vector<Scenario> clock(double now) { return ClockScenarios::build(now); }
std::vector<Scenario> shortcuts(double now) { return ShortcutsScenarios::build(now); }
std::vector<Scenario> keepAwake(double now) { return KeepAwakeScenarios::build(now); }
std::vector<Scenario> files(double /*now*/) {
    return FileScenarios::build(
        std::make_shared<GallerySamples>(GalleryTempFolder::environmentRoot(), GalleryLibraries::imageCodec()),
        GalleryLibraries::pdfEngine());
}
std::vector<Scenario> designTools(double now) {
    return DesignToolScenarios::build(now, GalleryTempFolder::environmentRoot());
}
std::vector<Scenario> ambient(double now) { return AmbientScenarios::build(now); }
std::vector<Scenario> usage(double now) { return UsageScenarios::build(now); }
std::vector<Scenario> sound(double now) { return SoundScenarios::build(now); }
std::vector<Scenario> shelf(double now, SampleFiles files) { return ShelfScenarios::build(now, samples(files)); }
std::vector<Scenario> clipboardHistory(double now, SampleFiles files) {
    return ClipboardScenarios::build(now, samples(files));
}
std::vector<Scenario> writing(double now) { return WritingScenarios::build(now); }
std::vector<Scenario> month(double now) { return MonthScenarios::build(now); }
std::vector<Scenario> salesTotal(double now) { return SalesTotalScenarios::build(now); }
std::vector<Scenario> otherCards(double now, SampleFiles files) {
    return OtherCardScenarios::build(now, samples(files));
}
std::vector<Scenario> promo(double now, SampleFiles files) {
    return PromoScenarios::build(now, PromoPack::Place::fromEnvironment(), sharedSamples(files));
}
std::vector<Scenario> storyboard(double now, SampleFiles files) {
    return StoryboardScenarios::build(
        now, PromoPack::Place::fromEnvironment(), [now, files] { return promo(now, files); }, sharedSamples(files));
}

std::vector<Scenario> shelf(double now) { return shelf(now, SampleFiles::made); }
std::vector<Scenario> clipboardHistory(double now) { return clipboardHistory(now, SampleFiles::made); }
std::vector<Scenario> otherCards(double now) { return otherCards(now, SampleFiles::made); }
std::vector<Scenario> promo(double now) { return promo(now, SampleFiles::made); }
std::vector<Scenario> storyboard(double now) { return storyboard(now, SampleFiles::made); }

}  // namespace nimbril::ScenarioBuilders
