#pragma once

#include <array>
#include <string_view>

namespace nimbril::fixtures {

// One realistic payload per layout a producer may send, as producers write them.
struct PayloadFixture {
    std::string_view layout;
    std::string_view json;
};

inline constexpr std::array<PayloadFixture, 11> kPayloads = {{
    {"stat", R"({"v":1,"id":"dev.nimbril.stripe/revenue-today","seq":42,"emittedAt":"2025-01-31T09:30:00.250Z",
      "staleAfter":1738319400000,"relay":"allow","state":"running","title":"Revenue today","subtitle":"Stripe · live",
      "icon":"creditcard.fill","layout":"stat",
      "data":{"value":{"type":"currency","amount":1247.5,"currency":"EUR"},"reference":{"type":"currency","amount":1180,"currency":"EUR"},
              "series":[980,1010,1045,1100,1090,1130,1180,1210,1195,1230,1247.5],"period":"Today","upIsGood":true},
      "facts":[{"label":"Orders","value":38},{"label":"Refunds","value":{"type":"currency","amount":-42,"currency":"EUR"}},
               {"label":"Conversion","value":{"type":"percent","value":0.042,"precision":1}}],
      "actions":[{"id":"open","label":"Open dashboard","role":"primary","url":"https://dashboard.stripe.example/today"}],
      "url":"https://dashboard.stripe.example","short":"€1.2k"})"},
    {"progress",
     R"({"id":"dev.nimbril.vercel/deploy-web","seq":7,"state":"running","title":"Deploying web","subtitle":"main · 3f2a9c1",
      "icon":"triangle.fill","layout":"progress",
      "data":{"fraction":0.46,"step":"Building","stepIndex":2,"stepCount":4,"startedAt":"2025-01-31T09:28:10Z","eta":"2025-01-31T09:33:00Z",
              "stages":[{"name":"Queued","state":"success","startedAt":1738315690,"endedAt":1738315700},
                        {"name":"Build","state":"running","detail":"next build","startedAt":1738315700},
                        {"name":"Checks","state":"idle"},{"name":"Promote","state":"idle","url":"https://vercel.example/p/1"}]},
      "facts":[{"label":"Branch","value":"main"},{"label":"Elapsed","value":{"type":"duration","seconds":110}}],
      "actions":[{"id":"cancel","label":"Cancel","role":"destructive","confirm":true},{"id":"logs","label":"Logs","url":"https://vercel.example/logs"}]})"},
    {"session",
     R"({"id":"dev.nimbril.claude-code/api-refactor","seq":12,"state":"attention","title":"API refactor","subtitle":"Wants to run: npm test",
      "icon":"terminal.fill","layout":"session","data":{"startedAt":"2025-01-31T09:02:00.000Z","agent":"Claude Code","showsSeconds":false},
      "facts":[{"label":"Files","value":14},{"label":"Tokens","value":{"type":"number","value":182000,"unit":"tok"}}],
      "actions":[{"id":"allow","label":"Allow","role":"primary"},{"id":"deny","label":"Deny","role":"destructive"},
                 {"id":"reply","label":"Reply","input":"text","placeholder":"Tell Claude…"},
                 {"id":"always","label":"Always allow","quick":true}]})"},
    {"list",
     R"({"id":"dev.nimbril.github/prs","seq":3,"title":"Pull requests","icon":"arrow.triangle.pull","layout":"list",
      "data":{"items":[{"id":"101","title":"Fix login redirect","subtitle":"ana · 2 approvals","state":"success","url":"https://github.example/pr/101"},
                       {"id":"102","title":"Bump deps","state":"failure","value":{"type":"text","value":"CI red"},
                        "actions":[{"id":"rerun","label":"Re-run"},{"id":"open","label":"Open","url":"https://github.example/pr/102"}]},
                       {"id":"103","title":"New onboarding copy","state":"attention","icon":"text.bubble"},
                       {"id":"104","title":"Refactor store","value":3}],
              "total":12},
      "facts":[{"label":"Open","value":12}]})"},
    {"score",
     R"({"id":"dev.nimbril.football/match","seq":88,"state":"running","title":"Arsenal v Chelsea","icon":"soccerball","layout":"score",
      "data":{"sides":[{"name":"Arsenal","short":"ARS","score":2,"active":true},{"name":"Chelsea","short":"CHE","score":"1"}],
              "period":"2nd half","clock":"67'","event":"Goal: Saka 64'"},
      "actions":[{"id":"mute","label":"Mute match","quick":true}]})"},
    {"countdown",
     R"({"id":"dev.nimbril.timer/focus","seq":5,"state":"running","title":"Focus","icon":"timer","layout":"countdown",
      "data":{"target":"2025-01-31T10:00:00Z","startedAt":"2025-01-31T09:35:00Z","showsSeconds":true,"endsAtTarget":true},
      "actions":[{"id":"pause","label":"Pause","role":"primary"},{"id":"stop","label":"Stop","role":"destructive"}],"quiet":true})"},
    {"media",
     R"({"id":"nowplaying","seq":2,"state":"running","title":"Now playing","icon":"music.note","layout":"media",
      "data":{"title":"Teardrop","artist":"Massive Attack","album":"Mezzanine","artwork":"https://art.example/mezzanine/600x600.jpg",
              "isPlaying":true,"duration":330.5,"elapsed":94.2,"elapsedAt":1738315800,"app":"Spotify"},
      "actions":[{"id":"previous","label":"Previous","icon":"backward.fill"},{"id":"toggle","label":"Pause","icon":"pause.fill","on":true},
                 {"id":"next","label":"Next","icon":"forward.fill"}]})"},
    {"meter",
     R"({"id":"dev.nimbril.usage/claude","seq":9,"state":"idle","title":"Claude usage","icon":"gauge","layout":"meter",
      "data":{"meters":[{"label":"Session","fraction":0.62,"resetsAt":"2025-01-31T12:00:00Z","used":{"type":"number","value":62,"unit":"%"},"level":"normal"},
                        {"label":"Week","fraction":0.81,"resetsAt":"2025-02-03T00:00:00Z","level":"warning"},
                        {"label":"Opus","fraction":0.95,"used":{"type":"currency","amount":47.5,"currency":"USD"},
                         "limit":{"type":"currency","amount":50,"currency":"USD"},"level":"critical"}]},
      "facts":[{"label":"Plan","value":"Max"}]})"},
    {"checklist", R"({"id":"checklist","seq":4,"title":"Today","icon":"checklist","layout":"checklist",
      "data":{"items":[{"id":"1","title":"Reply to Ana","done":true},{"id":"2","title":"Review PR 102","subtitle":"before standup"},
                       {"id":"3","title":"Book flights","done":false},{"id":"4","title":"Water the plants"}],
              "addable":true,"editable":true,"placeholder":"Add a task"}})"},
    {"note", R"({"id":"notes/scratch","seq":1,"title":"Scratch","icon":"note.text","layout":"note",
      "data":{"text":"## Standup\n- shipped login fix\n- reviewing deps bump\n\n#later ask about the onboarding copy\n• call the bank",
              "editable":true,"placeholder":"Write something"}})"},
    {"month", R"({"id":"dev.nimbril.calendar/month","seq":6,"title":"January","icon":"calendar","layout":"month",
      "data":{"month":"2025-01-01","today":"2025-01-31","counts":{"2025-01-06":2,"2025-01-14":1,"2025-01-31":3},
              "events":[{"id":"e1","title":"Standup","start":"2025-01-31T09:45:00Z","end":"2025-01-31T10:00:00Z",
                         "color":"#4F8EF7","join":"https://meet.example/abc-defg-hij"},
                        {"id":"e2","title":"Lunch with Ana","start":"2025-01-31T12:30:00Z","end":"2025-01-31T13:30:00Z"},
                        {"id":"e3","title":"Release day","start":"2025-01-31T00:00:00Z","end":"2025-02-01T00:00:00Z","isAllDay":true}],
              "firstWeekday":2}})"},
}};

}  // namespace nimbril::fixtures
