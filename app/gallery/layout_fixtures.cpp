#include "app/gallery/layout_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/gallery_tool.h"
#include "app/model/media_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"
#include "app/tools/tool_category.h"

namespace nimbril::LayoutFixtures {
namespace {

using Role = VeskAction::Role;

constexpr const char* kArtworkName = "nimbril-gallery-artwork.png";
constexpr int kArtworkPixels = 2 * kArtworkPoints;

VeskPayload sample(std::string id, VeskState state, std::string title, std::optional<std::string> subtitle,
                   std::string icon, LayoutContent content, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = std::move(id);
    payload.emittedAt = now;
    payload.state = state;
    payload.title = std::move(title);
    payload.subtitle = std::move(subtitle);
    payload.icon = std::move(icon);
    payload.content = std::move(content);
    return payload;
}

// A gradient square with a pale dot near a corner, at twice the point size.
QByteArray drawnArtwork() {
    QImage image(kArtworkPixels, kArtworkPixels, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    const double side = kArtworkPoints;
    // At −60° in a y-up square: from the upper left towards the lower right on screen.
    const double angle = -60 * std::numbers::pi / 180;
    const QPointF centre(side / 2, side / 2);
    const QPointF reach(std::cos(angle) * side / 2, -std::sin(angle) * side / 2);
    QLinearGradient gradient(centre - reach, centre + reach);
    gradient.setColorAt(0, QColor::fromRgbF(0.17f, 0.24f, 0.85f));
    gradient.setColorAt(0.5, QColor::fromRgbF(0.62f, 0.36f, 0.93f));
    gradient.setColorAt(1, QColor::fromRgbF(0.98f, 0.63f, 0.52f));
    painter.fillRect(QRectF(0, 0, side, side), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.85f));
    // (150, 150) in the y-up square is 44 points from the top.
    painter.drawEllipse(QRectF(150, side - 150 - 46, 46, 46));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool isWholeArtwork(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdString(file.string()), "png");
    const QImage image = reader.read();
    return !image.isNull() && image.width() == kArtworkPixels && image.height() == kArtworkPixels;
}

std::string fileURL(const std::filesystem::path& path) { return "file://" + path.string(); }

std::string categoryTitle(ToolCategory category) {
    switch (category) {
        case ToolCategory::image:
            return "Image";
        case ToolCategory::video:
            return "Video";
        case ToolCategory::pdf:
            return "PDF";
        case ToolCategory::developer:
            return "Developer";
        case ToolCategory::design:
            return "Design";
        case ToolCategory::everyday:
            break;
    }
    return "Everyday";
}

CatalogEntry entry(std::string id, std::string title, std::string icon, std::string summary, CatalogEntry::Kind kind,
                   std::string category) {
    CatalogEntry made;
    made.id = std::move(id);
    made.title = std::move(title);
    made.icon = std::move(icon);
    made.summary = std::move(summary);
    made.kind = kind;
    made.category = std::move(category);
    return made;
}

}  // namespace

VeskPayload song(double now) {
    MediaContent media;
    media.title = "Blue Hour";
    media.artist = "Lena Marlow";
    media.album = "Tidal";
    media.artwork = artworkURL();
    media.isPlaying = true;
    media.duration = 214;
    media.elapsed = 85;
    media.elapsedAt = now;
    media.app = "Music";
    VeskPayload payload =
        sample("builtin.nowplaying/current", VeskState::Running, "Blue Hour", std::nullopt, "music.note", media, now);
    payload.actions = {VeskAction::button("previous", "Previous", Role::Default, "backward.fill"),
                       VeskAction::button("playpause", "Pause", Role::Primary, "pause.fill"),
                       VeskAction::button("next", "Next", Role::Default, "forward.fill")};
    return payload;
}

VeskPayload weather(double now) {
    StatContent stat;
    stat.value = TypedValue::number(18, "°");
    return sample("builtin.weather/current", VeskState::Idle, "San Francisco", "Mostly sunny · H 21° L 13°",
                  "sun.max.fill", stat, now);
}

// The focus session lasts 25 minutes, so its start lies that long before its target.
VeskPayload timer(double remaining, double now) {
    CountdownContent countdown;
    countdown.target = now + remaining;
    countdown.startedAt = now + remaining - 1500;
    VeskPayload payload =
        sample("builtin.timer/focus", VeskState::Running, "Focus", "Break at 3:12 PM", "timer", countdown, now);
    payload.actions = {VeskAction::button("pause", "Pause", Role::Default, "pause.fill"),
                       VeskAction::button("add5", "+5 min", Role::Default, "plus"),
                       VeskAction::button("stop", "Stop", Role::Destructive, "stop.fill")};
    return payload;
}

VeskPayload battery(double now) {
    StatContent stat;
    stat.value = TypedValue::percent(0.82);
    return sample("builtin.battery/internal", VeskState::Idle, "Battery", "4h 12m left", "battery.75percent", stat,
                  now);
}

const VeskSource& timerSource() {
    static const VeskSource source{"builtin.timer", "Timer", "timer", IconTint::Orange};
    return source;
}

}  // namespace nimbril::LayoutFixtures

namespace nimbril {

// What the layout editor offers in a render: the built-in sources with the words their
// descriptors and category titles use on Linux, the extensions, the gallery's tools and three
// tools no gallery tool provides.
std::vector<CatalogEntry> LayoutFixtures::catalog() {
    using Kind = CatalogEntry::Kind;
    const auto builtin = [](std::string id, std::string title, std::string icon, std::string summary,
                            std::string category) {
        return entry(std::move(id), std::move(title), std::move(icon), std::move(summary), Kind::builtin,
                     std::move(category));
    };
    const auto extension = [](std::string id, std::string title, std::string icon, std::string summary) {
        return entry(std::move(id), std::move(title), std::move(icon), std::move(summary), Kind::extension,
                     "Extensions");
    };
    std::vector<CatalogEntry> entries = {
        builtin("builtin.timer", "Timer", "timer", "Countdowns, focus sessions and a stopwatch.", "Time"),
        builtin("builtin.nowplaying", "Now Playing", "music.note",
                "What’s playing in Music, Spotify or your browser, with controls.", "Media"),
        builtin("builtin.calendar", "Calendar", "calendar",
                "Your next meeting from the Calendar app, with a Join button for Zoom, Meet and Teams.",
                "Productivity"),
        builtin("builtin.weather", "Weather", "cloud.sun.fill",
                "The temperature now, today’s high and low, and the next few hours.", "Computer"),
        builtin("builtin.battery", "Battery", "battery.75percent",
                "Tells you when the battery runs low, and when it starts charging.", "Computer"),
        builtin("builtin.system", "System", "cpu", "CPU, memory and disk, with the app to blame when one runs hot.",
                "Computer"),
        builtin("builtin.clock", "World Clock", "globe", "The time in up to four places.", "Time"),
        builtin("builtin.shortcuts", "Shortcuts", "square.stack.3d.up.fill",
                "Run your shortcuts: Focus, Home scenes, any workflow.", "Productivity"),
        builtin("builtin.clipboardhistory", "Clipboard History", "list.clipboard",
                "What you copied lately, one click from copying it again, and the tool for it.", "Productivity"),
        extension("dev.nimbril.claude-code", "Claude Code", "terminal.fill",
                  "Each Claude Code session and whether it’s running, waiting on you, stuck, or done."),
        extension("dev.nimbril.codex", "Codex", "chevron.left.forwardslash.chevron.right",
                  "Each Codex CLI session and whether it’s running, waiting on you, or done."),
        extension("dev.nimbril.github", "GitHub", "arrow.triangle.pull",
                  "What needs you on GitHub, and your pull requests from open to shipped."),
        extension("dev.nimbril.stripe", "Stripe", "creditcard.fill",
                  "Revenue today against yesterday by this time, each sale as it happens."),
        extension("dev.nimbril.vercel", "Vercel", "triangle.fill",
                  "Your deploys as they build, with time left and why one failed."),
        extension("dev.nimbril.markets", "Markets", "chart.line.uptrend.xyaxis",
                  "Your watchlist, live: crypto and stocks."),
    };
    entries[2].permission = "Calendar";
    entries[12].needsSetup = true;
    entries[12].missing = {"Restricted key"};
    entries[13].needsSetup = true;
    entries[13].missing = {"Access token"};
    for (const auto& tool : GalleryTool::all()) {
        const ToolDescriptor& declared = tool->descriptor();
        entries.push_back(entry(declared.id, declared.title, declared.icon, declared.summary, Kind::tool,
                                categoryTitle(declared.category)));
    }
    entries.push_back(entry("gallery.jwt", "JWT", "key.horizontal", "Decode a token and check when it expires.",
                            Kind::tool, "Developer"));
    entries.push_back(entry("gallery.uuid", "UUID", "number", "Make UUIDs, one or many.", Kind::tool, "Developer"));
    entries.push_back(
        entry("gallery.video", "Video", "film", "Convert, trim and compress a video.", Kind::tool, "Video"));
    return entries;
}

}  // namespace nimbril

namespace nimbril::LayoutFixtures {

std::string artworkURL(const std::optional<std::string>& temporaryRoot) {
    auto folder = GalleryTempFolder::ensure(temporaryRoot);
    const std::filesystem::path root = temporaryRoot && !temporaryRoot->empty() ? *temporaryRoot : "/tmp";
    if (!folder.ok()) return fileURL(root / kArtworkName);
    const std::filesystem::path file = folder.value() / kArtworkName;
    if (isWholeArtwork(file)) return fileURL(file);
    const QByteArray bytes = drawnArtwork();
    // A cover that cannot be written leaves the card its placeholder; the run goes on.
    (void)GalleryTempFolder::write(temporaryRoot, kArtworkName, std::string_view(bytes.constData(), bytes.size()));
    return fileURL(file);
}

std::string artworkURL() {
    const char* tmp = std::getenv("TMPDIR");
    return artworkURL(tmp ? std::optional<std::string>(tmp) : std::nullopt);
}

}  // namespace nimbril::LayoutFixtures
