#pragma once

#include <string>

namespace nimbril {

// What reading another program's text, or another of its forms, came to: the bytes, or why there
// are none.
struct SelectionBytes {
    enum class Outcome {
        Read,
        // No program owns it: there is nothing to paste.
        NoOwner,
        // The owner gives it in no form that can be read: a text copy offers none of the forms of
        // a text, or only ones that do not convert.
        NotOffered,
        // Our own connection to the display could not ask.
        NotAsked,
        // The owner did not answer in time.
        NoAnswer,
        // It is longer than the limit.
        TooLong,
        // The owner stopped sending a transfer in parts for longer than it may take for a part.
        BrokenOff,
    };
    Outcome outcome = Outcome::NotAsked;
    // With Read.
    std::string bytes;
};

}  // namespace nimbril
