// The notch's search runs on every draw of its page and on every key, with no index: it scores
// every card in the panel, what is inside them, every tool, catalog entry and directory listing
// afresh. Over 30 panel cards of 20 items each, 25 tools, 60 catalog entries and 300 directory
// listings, one search should stay under 2 ms for queries of 1, 3 and 8 characters.
//   build/bench/search_bench
#include "app/base/icu_calendar.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/search/notch_search.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/tool_registry.h"
#include "tests/support/notch_data_wiring.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace nimbril {
namespace {

constexpr int kCards = 30;
constexpr int kItems = 20;
constexpr int kTools = 25;
constexpr int kEntries = 60;
constexpr int kListings = 300;

const char* const kWords[] = {"invoice", "report", "deploy", "meeting", "coffee", "review", "release", "budget",
                              "design",  "summer", "weekly", "backup",  "server", "travel", "orders",  "pixel"};

std::string words(int seed, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += kWords[(seed * 7 + i * 3) % std::size(kWords)];
    }
    return text + " " + std::to_string(seed);
}

LayoutContent content(int card) {
    switch (card % 4) {
        case 0: {
            ListContent list;
            for (int i = 0; i < kItems; ++i) {
                ListItem item;
                item.id = std::to_string(i);
                item.title = words(card * kItems + i, 3);
                item.subtitle = words(i, 2);
                list.items.push_back(item);
            }
            return list;
        }
        case 1: {
            ChecklistContent checklist;
            checklist.addable = true;
            for (int i = 0; i < kItems; ++i) checklist.items.push_back({std::to_string(i), words(card + i, 2), {}, {}});
            return checklist;
        }
        case 2: {
            NoteContent note;
            note.editable = true;
            for (int i = 0; i < kItems; ++i) note.text += words(card * 3 + i, 4) + "\n";
            return note;
        }
        default: {
            ClipsContent clips;
            for (int i = 0; i < kItems; ++i) {
                ClipItem clip;
                clip.id = std::to_string(i);
                clip.preview = words(card + i * 5, 5);
                clips.clips.push_back(clip);
            }
            return clips;
        }
    }
}

struct Bench {
    Bench() {
        NotchLayout layout;
        for (int card = 0; card < kCards; ++card) {
            VeskPayload payload;
            payload.id = "card-" + std::to_string(card);
            payload.state = VeskState::Idle;
            payload.title = words(card, 2);
            payload.content = content(card);
            VeskAction open;
            open.id = "open";
            open.label = "Open " + words(card, 1);
            payload.actions = {open};
            store.receive(VeskUpdate{payload}, {"bench." + std::to_string(card), "Bench", std::nullopt, std::nullopt});
            layout.panel.push_back({payload.id, PanelSize::Row, {}});
            clock.advance(0.001);
        }
        layouts.setLayout(layout);
        std::vector<ToolDescriptor> descriptors;
        for (int i = 0; i < kTools; ++i) {
            ToolDescriptor tool;
            tool.id = "tool" + std::to_string(i);
            tool.title = words(i * 11, 1);
            tool.icon = "wrench";
            tool.summary = words(i, 5);
            descriptors.push_back(tool);
        }
        tools = ToolRegistry(descriptors);
        dataWiring.catalog.entries = [] {
            std::vector<CatalogEntry> entries;
            for (int i = 0; i < kEntries; ++i) {
                CatalogEntry entry;
                entry.id = "entry." + std::to_string(i);
                entry.title = words(i * 5, 2);
                entry.summary = words(i, 6);
                entry.kind = i % 3 == 0 ? CatalogEntry::Kind::extension : CatalogEntry::Kind::builtin;
                entry.category = "Productivity";
                if (i % 7 == 0) entry.missing = {"Account"};
                entries.push_back(entry);
            }
            return entries;
        };
        dataWiring.directory.listings = [] {
            std::vector<DirectoryListing> listings;
            for (int i = 0; i < kListings; ++i) {
                DirectoryListing listing;
                listing.id = "listing." + std::to_string(i);
                listing.title = words(i * 13, 2);
                listing.author = "Author " + std::to_string(i);
                listing.repo = "owner" + std::to_string(i) + "/" + words(i, 1);
                listing.description = words(i * 2, 8);
                listing.categories = std::vector<std::string>{"Productivity"};
                listings.push_back(listing);
            }
            return listings;
        };
    }

    ManualClock clock{1736330400.0};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC")};
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools;
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
};

void BM_SearchResults(benchmark::State& state, const char* query) {
    Bench bench;
    std::size_t found = 0;
    for (auto _ : state) {
        const SearchResults results = NotchSearch::results(query, bench.data, bench.dataWiring.directory);
        found = results.flat().size();
        benchmark::DoNotOptimize(found);
    }
    if (found == 0) state.SkipWithError("the query found nothing");
    state.counters["results"] = static_cast<double>(found);
}

BENCHMARK_CAPTURE(BM_SearchResults, one_character, "r")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchResults, three_characters, "rev")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchResults, eight_characters, "weekly r")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
