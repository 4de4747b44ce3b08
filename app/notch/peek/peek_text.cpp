#include "app/notch/peek/peek_text.h"

#include <cmath>
#include <set>

#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/design/formatting.h"
#include "app/model/score_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"
#include "app/model/progress_content.h"
#include "app/model/text_cleaning.h"
#include "app/model/unicode_text.h"
#include "app/render/layouts/countdown/countdown_phrase.h"

namespace nimbril::PeekText {

namespace {

using Formatting::Density;

constexpr std::string_view kDot = " · ";
constexpr std::size_t kShortLimit = 15;

// General category Cc: C0, DEL and C1.
bool isControl(char32_t scalar) { return scalar < 0x20 || (scalar >= 0x7F && scalar <= 0x9F); }

bool sameIgnoringCase(std::string_view a, std::string_view b) { return lowercased(a) == lowercased(b); }

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return lowercased(text).find(lowercased(part)) != std::string::npos;
}

std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (const std::string& piece : pieces) {
        if (!out.empty()) out += separator;
        out += piece;
    }
    return out;
}

std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

// A phrase and a subtitle on one line, the subtitle alone when it already says the phrase.
std::optional<std::string> combined(std::optional<std::string> phrase, std::optional<std::string> subtitle) {
    phrase = nonEmpty(std::move(phrase));
    subtitle = nonEmpty(std::move(subtitle));
    if (!phrase) return subtitle;
    if (!subtitle) return phrase;
    if (containsIgnoringCase(*subtitle, *phrase)) return subtitle;
    return *phrase + std::string(kDot) + *subtitle;
}

std::optional<std::string> scorePhrase(const ScoreContent& score) {
    std::string scores;
    if (score.sides.size() >= 2) {
        scores = score.sides[0].score + " – " + score.sides[1].score;
    } else if (score.sides.size() == 1) {
        const ScoreSide& side = score.sides[0];
        const std::string name = side.short_ ? *side.short_ : uppercased(prefixCharacters(side.name, 3));
        scores = name + " " + side.score;
    }
    std::vector<std::string> parts;
    if (!scores.empty()) parts.push_back(scores);
    if (score.event) {
        if (!score.event->empty()) parts.push_back(*score.event);
    } else {
        std::vector<std::string> play;
        if (score.period && !score.period->empty()) play.push_back(*score.period);
        if (score.clock && !score.clock->empty()) play.push_back(*score.clock);
        if (!play.empty()) parts.push_back(joined(play, " "));
    }
    return joined(parts, kDot);
}

}  // namespace

std::string clean(std::string_view text) {
    const std::string visible = withoutDirectionOverrides(std::string(text));
    std::string out;
    bool gap = false;
    std::size_t pos = 0;
    while (pos < visible.size()) {
        const char32_t scalar = decodeUtf8OrReplacement(visible, pos);
        if (isWhiteSpace(scalar) || isControl(scalar)) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out += ' ';
        gap = false;
        appendUtf8(out, scalar);  // a broken byte comes out as U+FFFD, never copied raw
    }
    return std::string(trimmedWhiteSpace(out));
}

std::optional<std::string> shortText(std::string_view text) {
    std::string cleaned = clean(text);
    const std::size_t count = characterCount(cleaned);
    if (count < 1 || count >= kShortLimit) return std::nullopt;
    return cleaned;
}

std::vector<std::string> segments(const std::optional<std::string>& text) {
    std::vector<std::string> out;
    if (!text) return out;
    std::string_view rest = *text;
    while (true) {
        const std::size_t at = rest.find(kDot);
        std::string piece = clean(rest.substr(0, at));
        if (!piece.empty()) out.push_back(std::move(piece));
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + kDot.size());
    }
    return out;
}

PeekModel::Detail dropping(const PeekModel::Detail& detail, const std::optional<std::string>& status) {
    const auto* text = std::get_if<PeekModel::Detail::Text>(&detail.storage);
    if (!status || !text) return detail;
    std::vector<std::string> pieces = segments(text->text);
    if (pieces.empty() || !sameIgnoringCase(pieces.front(), *status)) return detail;
    pieces.erase(pieces.begin());
    if (pieces.empty()) return PeekModel::Detail::none();
    return PeekModel::Detail::text(joined(pieces, kDot));
}

std::optional<std::string> itemLine(const ListItem& item) {
    std::optional<std::string> value;
    if (item.value) value = Formatting::string(*item.value, Density::regular);
    return combined(std::move(value), item.subtitle);
}

std::optional<std::string> secondLine(const VeskPayload& payload, double now) {
    std::optional<std::string> phrase;
    if (const auto* countdown = payload.content.as<CountdownContent>()) {
        if (!countdown->showsSeconds.value_or(false) && !countdown->pausedRemaining) {
            phrase = countdownPhrase(countdown->target - now, Density::regular, true,
                                     countdown->endsAtTarget.value_or(false));
        }
    } else if (const auto* score = payload.content.as<ScoreContent>()) {
        phrase = scorePhrase(*score);
    } else if (const auto* stat = payload.content.as<StatContent>()) {
        phrase = Formatting::string(stat->value, Density::regular);
    }
    return combined(std::move(phrase), payload.subtitle);
}

namespace {

// At this multiple of the reference a change reads as "11×" rather than as a percentage.
constexpr double kMultipleFrom = 9;

std::optional<PeekModel::Status> statChange(const StatContent& stat) {
    const std::optional<double> delta = stat.delta();
    if (!delta || !stat.reference || !std::isfinite(*delta)) return std::nullopt;
    const std::optional<double> base = stat.reference->numericValue();
    if (!base || *base == 0) return std::nullopt;
    const double ratio = std::fabs(*delta / *base);
    if (!std::isfinite(ratio)) return std::nullopt;
    std::string text = ratio < kMultipleFrom ? Formatting::string(TypedValue::percent(ratio, 0), Density::regular)
                                             : Formatting::number(ratio + 1, std::string("×"), 0, Density::compact);
    const bool upIsGood = stat.upIsGood.value_or(true);
    if (*delta > 0) {
        return PeekModel::Status{std::move(text), upIsGood ? Tone::Positive : Tone::Critical, "arrow.up.right"};
    }
    if (*delta < 0) {
        return PeekModel::Status{std::move(text), upIsGood ? Tone::Critical : Tone::Positive, "arrow.down.right"};
    }
    return PeekModel::Status{std::move(text), Tone::Neutral, "arrow.right"};
}

std::optional<PeekModel::Status> checked(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::optional<std::string> word = shortText(*text);
    if (!word) return std::nullopt;
    return PeekModel::Status{std::move(*word), Tone::Positive, "checkmark"};
}

std::optional<PeekModel::Status> success(const Vesk& vesk, const ListItem* item) {
    if (item) {
        const TypedValue::Text* text = item->value ? item->value->as<TypedValue::Text>() : nullptr;
        return text ? checked(text->value) : std::nullopt;
    }
    const LayoutContent& content = vesk.payload.content;
    if (const auto* stat = content.as<StatContent>()) return statChange(*stat);
    if (const auto* progress = content.as<ProgressContent>()) return checked(progress->step);
    if (content.as<SessionContent>()) return PeekModel::Status{"Done", Tone::Positive, "checkmark"};
    return std::nullopt;
}

// Drops a trailing ":", "·" or "-" (and the space before it) from the prose before a command.
std::string withoutTrailingPunctuation(std::string prose) {
    for (;;) {
        if (prose.ends_with(":") || prose.ends_with("-")) {
            prose.pop_back();
        } else if (prose.ends_with("·")) {
            prose.resize(prose.size() - std::string_view("·").size());
        } else {
            return prose;
        }
        prose = clean(prose);
    }
}

const TypedValue* peekedValue(const Vesk& vesk, const ListItem* item) {
    if (item) return item->value ? &*item->value : nullptr;
    const auto* stat = vesk.payload.content.as<StatContent>();
    return stat ? &stat->value : nullptr;
}

}  // namespace

std::optional<PeekModel::Status> status(const Vesk& vesk, const ListItem* item, VeskState state) {
    switch (state) {
        case VeskState::Attention:
            return PeekModel::Status{"Needs you", Tone::Warning, std::nullopt};
        case VeskState::Stalled:
            return PeekModel::Status{"Stuck", Tone::Warning, "pause.fill"};
        case VeskState::Failure:
            return PeekModel::Status{"Failed", Tone::Critical, "xmark"};
        case VeskState::Success:
            return success(vesk, item);
        default:
            return std::nullopt;
    }
}

std::optional<Question> question(std::string_view text) {
    using Run = Formatting::InlineRun;
    const std::vector<Run> runs = Formatting::renderInlineCode(text);
    std::size_t firstCode = runs.size();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].kind == Run::Kind::code) {
            firstCode = i;
            break;
        }
    }
    if (firstCode == runs.size()) return std::nullopt;
    std::vector<std::string> codeTexts;
    for (std::size_t i = firstCode; i < runs.size(); ++i) {
        if (runs[i].kind != Run::Kind::code) return std::nullopt;  // a question ends with its command
        codeTexts.push_back(runs[i].text);
    }
    std::vector<std::string> lines;
    const std::string code = joined(codeTexts, " ");
    std::size_t start = 0;
    while (start <= code.size()) {
        const std::size_t end = std::min(code.find('\n', start), code.size());
        std::string line = clean(std::string_view(code).substr(start, end - start));
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    if (lines.empty()) return std::nullopt;
    Question result;
    result.code = lines.size() >= 2 ? lines.front() + " …" : lines.front();
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < firstCode; ++i) plain.push_back(runs[i].text);
    std::string prose = withoutTrailingPunctuation(clean(joined(plain, " ")));
    if (!prose.empty()) result.prose = std::move(prose);
    return result;
}

std::optional<std::string> context(const Vesk& vesk, const std::string& title, const ListItem* item) {
    if (title.empty()) return std::nullopt;
    if (!item && vesk.payload.content.as<SessionContent>()) return "in " + title;
    return title;
}

std::optional<PeekModel::Lead> amount(const Vesk& vesk, const ListItem* item, VeskState state) {
    const TypedValue* value = peekedValue(vesk, item);
    const TypedValue::Currency* money = value ? value->as<TypedValue::Currency>() : nullptr;
    if (!money || !std::isfinite(money->amount)) return std::nullopt;
    std::string text = Formatting::string(*value, Density::regular);
    if (item && state == VeskState::Success && money->amount > 0) text = "+" + text;
    const Tone tone = state == VeskState::Failure ? Tone::Critical : Tone::Positive;
    return PeekModel::Lead{PeekModel::Lead::Amount{std::move(text), tone}};
}

std::optional<std::string> number(const TypedValue& value) {
    switch (value.kind()) {
        case TypedValue::Kind::Number:
        case TypedValue::Kind::Percent:
        case TypedValue::Kind::Duration:
            break;
        default:
            return std::nullopt;
    }
    const std::optional<double> figure = value.numericValue();
    if (!figure || !std::isfinite(*figure)) return std::nullopt;
    return Formatting::string(value, Density::regular);
}

std::optional<std::vector<double>> series(const std::optional<std::vector<double>>& values) {
    if (!values) return std::nullopt;
    std::vector<double> kept;
    std::set<double> distinct;
    for (double value : *values) {
        if (!std::isfinite(value)) continue;
        kept.push_back(value);
        distinct.insert(value);
    }
    if (kept.size() < 2 || distinct.size() < 2) return std::nullopt;
    return kept;
}

std::optional<PeekModel::Aside> aside(const std::vector<Vesk>& others, const Vesk& vesk) {
    std::optional<PeekModel::Aside> first;
    for (const Vesk& other : others) {
        if (other.source.id != vesk.source.id || other.payload.id == vesk.payload.id) continue;
        const auto* stat = other.payload.content.as<StatContent>();
        const auto* money = stat ? stat->value.as<TypedValue::Currency>() : nullptr;
        if (!money || !std::isfinite(money->amount)) continue;
        PeekModel::Aside candidate{Formatting::string(stat->value, Density::regular), clean(other.payload.title),
                                   series(stat->series)};
        if (candidate.series) return candidate;
        if (!first) first = std::move(candidate);
    }
    return first;
}

}  // namespace nimbril::PeekText
