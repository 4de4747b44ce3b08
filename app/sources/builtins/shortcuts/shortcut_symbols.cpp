#include "app/sources/builtins/shortcuts/shortcut_symbols.h"

#include <array>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "app/base/utf8.h"
#include "app/model/unicode_text.h"

namespace nimbril::ShortcutSymbols {
namespace {

struct Row {
    std::initializer_list<std::string_view> keywords;
    std::string_view symbol;
};

const std::array<Row, 44>& table() {
    static const std::array<Row, 44> rows{{
        {{"do not disturb", "dnd", "focus", "sleep mode"}, "moon.fill"},
        {{"dark mode", "light mode", "appearance"}, "circle.lefthalf.filled"},
        {{"light", "lights", "lamp", "lamps"}, "lightbulb.fill"},
        {{"morning", "wake", "sunrise"}, "sunrise.fill"},
        {{"night", "evening", "bedtime", "goodnight"}, "moon.stars.fill"},
        {{"home", "house", "scene"}, "house.fill"},
        {{"garage", "door", "gate"}, "door.garage.closed"},
        {{"thermostat", "heat", "heating", "temperature", "ac"}, "thermometer.medium"},
        {{"music", "playlist", "spotify", "song"}, "music.note"},
        {{"podcast", "podcasts"}, "mic.fill"},
        {{"timer", "pomodoro"}, "timer"},
        {{"alarm"}, "alarm.fill"},
        {{"coffee", "tea", "break"}, "cup.and.saucer.fill"},
        {{"email", "mail", "inbox"}, "envelope.fill"},
        {{"message", "messages", "sms", "imessage"}, "message.fill"},
        {{"call", "phone"}, "phone.fill"},
        {{"meeting", "zoom", "calendar", "event"}, "calendar"},
        {{"todo", "task", "tasks", "reminder", "reminders"}, "checklist"},
        {{"note", "notes", "journal", "log"}, "note.text"},
        {{"screenshot", "screen recording", "record"}, "camera.viewfinder"},
        {{"photo", "photos", "image", "images", "resize"}, "photo"},
        {{"clipboard", "copy", "paste"}, "doc.on.clipboard"},
        {{"translate", "translation"}, "character.bubble"},
        {{"weather", "forecast"}, "cloud.sun.fill"},
        {{"wifi", "vpn", "network"}, "wifi"},
        {{"bluetooth", "airpods", "headphones"}, "headphones"},
        {{"volume", "sound", "mute", "audio"}, "speaker.wave.2.fill"},
        {{"battery", "power", "charge"}, "bolt.fill"},
        {{"backup", "sync"}, "arrow.triangle.2.circlepath"},
        {{"deploy", "ship", "release"}, "shippingbox.fill"},
        {{"build", "compile"}, "hammer.fill"},
        {{"terminal", "shell", "script", "ssh"}, "terminal.fill"},
        {{"clean", "trash", "empty"}, "trash"},
        {{"lock"}, "lock.fill"},
        {{"car", "drive", "commute"}, "car.fill"},
        {{"location", "leave", "arrive"}, "location.fill"},
        {{"tv", "movie", "movies"}, "tv"},
        {{"game", "gaming"}, "gamecontroller.fill"},
        {{"read", "book", "books"}, "book.fill"},
        {{"walk", "workout", "gym"}, "figure.walk"},
        {{"print", "printer"}, "printer.fill"},
        {{"share"}, "square.and.arrow.up"},
        {{"search", "find"}, "magnifyingglass"},
        {{"link", "url"}, "link"},
    }};
    return rows;
}

// The words of a lower-cased name: the runs of letters and digits (a combining mark stays with
// its letter).
std::set<std::string, std::less<>> wordsOf(std::string_view text) {
    std::set<std::string, std::less<>> words;
    std::string word;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t c = decodeUtf8(text, at);
        if (c != kInvalidCodePoint && isAlphanumericScalar(c)) {
            word.append(text.substr(start, at - start));
            continue;
        }
        if (!word.empty()) words.insert(std::exchange(word, {}));
    }
    if (!word.empty()) words.insert(word);
    return words;
}

}  // namespace

std::string symbol(std::string_view name) {
    const std::string lowered = lowercased(name);
    const auto words = wordsOf(lowered);
    for (const Row& row : table())
        for (const std::string_view keyword : row.keywords) {
            const bool phrase = keyword.find(' ') != std::string_view::npos;
            if (phrase ? lowered.find(keyword) != std::string::npos : words.contains(keyword))
                return std::string(row.symbol);
        }
    return std::string(kDefault);
}

}  // namespace nimbril::ShortcutSymbols
