#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A code field holds its text exactly as the tool gave it and shows the first part of it in an
// editor, whose document keeps every line break (LF, CR, CRLF, U+2029) as a break of its own
// (U+2029 in its raw text) and whose plain text reads U+00A0 as a space and U+2028 as a line feed.
// These rules keep the two apart: what the editor must show of the text, and how one edit made in
// the editor goes into the text, touching only the characters the edit touched. Texts are UTF-16,
// as the editor's are; every function is linear in the lengths it is given.
namespace nimbril::HeldText {

// How much of `text` an editor holding at most `limit` characters takes: no cut between the two
// characters of a CRLF or of a surrogate pair.
std::size_t headLength(std::u16string_view text, std::size_t limit);

// Whether the editor's raw text `shown` shows exactly the first `length` characters of `text`.
bool shows(std::u16string_view text, std::size_t length, std::u16string_view shown);

// What was typed or pasted into the editor (a part of its raw text), as the field holds it: each
// line break of the editor's (a new paragraph, or a line separator from Shift+Return) a line feed.
std::u16string typed(std::u16string_view raw);

struct Edit {
    // The whole text after the edit.
    std::u16string text;
    // How much of it the editor now shows.
    std::size_t shownLength = 0;

    friend bool operator==(const Edit&, const Edit&) = default;
};

// The text after the edit that turned the editor's raw text `before`, which showed the first
// `shownLength` characters of `text`, into `after`, with the cursor at `cursor` once it was made.
// The edit is the one part that changed; where more than one part of equal characters could have,
// the one that ends at the cursor. What went in is taken as typed, unless it was `pasted`: the
// text a paste put in as the clipboard gave it, which goes in as it is, every character and line
// ending kept, when the part that changed shows it. None when `before` did not show that part of
// `text`.
std::optional<Edit> edited(std::u16string_view text, std::size_t shownLength, std::u16string_view before,
                           std::u16string_view after, std::size_t cursor,
                           std::optional<std::u16string_view> pasted = std::nullopt);

// The characters of `text`, [from, to), that a paste over the editor's characters `from` to `to`
// of its raw text `shown`, which showed the first `shownLength` characters of `text`, replaces.
// None when `shown` did not show that part of `text`.
struct Span {
    std::size_t from = 0;
    std::size_t to = 0;

    friend bool operator==(const Span&, const Span&) = default;
};
std::optional<Span> heldSpan(std::u16string_view text, std::size_t shownLength, std::u16string_view shown,
                             std::size_t from, std::size_t to);

// The text after `pasted`, as the clipboard gave it, went over the editor's characters `from` to
// `to` of its raw text `shown`, which showed the first `shownLength` characters of `text`: the
// editor itself is not given it, so a paste of megabytes is laid out only as far as it shows.
// None when `shown` did not show that part of `text`.
std::optional<Edit> pastedOver(std::u16string_view text, std::size_t shownLength, std::u16string_view shown,
                               std::size_t from, std::size_t to, std::u16string_view pasted);

// What a paste over the whole text leaves in the field: `pasted` as the clipboard gave it when the
// editor's raw text `raw` shows it, else `raw` as typed.
std::u16string replacedWhole(std::u16string_view raw, std::optional<std::u16string_view> pasted);

}  // namespace nimbril::HeldText
