#pragma once

#include <string>

namespace nimbril {

// What reading another program's text as the UTF-8 bytes it offers came to: the bytes, or why
// there are none, which tells whether another reading of the same text may still find some.
struct SelectionBytes {
    enum class Outcome {
        Read,
        // No program owns it: there is nothing to paste.
        NoOwner,
        // The owner answered that it offers no UTF-8 text; it may offer the text in another form.
        NotOffered,
        // Our own connection could not ask: another one may.
        NotAsked,
        // The owner did not answer in time, its text was longer than the limit, or it broke off a
        // transfer in parts: another reading would wait for it, or read it whole, again.
        NoAnswer,
        TooLong,
        BrokenOff,
    };
    Outcome outcome = Outcome::NotAsked;
    // With Read.
    std::string bytes;

    bool mayBeReadOtherwise() const { return outcome == Outcome::NotOffered || outcome == Outcome::NotAsked; }
};

}  // namespace nimbril
