#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/design/tone.h"
#include "app/layout/notch_layout.h"
#include "app/model/icon_tint.h"
#include "app/model/store/vesk.h"
#include "app/model/vesk_action.h"
#include "app/model/vesk_state.h"

namespace nimbril {

// What a peek says about one card, or one item of a list card: the band that drops out of the
// closed notch. Rebuilt from its inputs every time the peek draws.
struct PeekModel {
    struct Source {
        std::string name;
        std::string icon;
        std::optional<IconTint> tint;
        friend bool operator==(const Source&, const Source&) = default;
    };

    struct Status {
        std::string text;
        Tone tone = Tone::Neutral;
        std::optional<std::string> symbol;
        friend bool operator==(const Status&, const Status&) = default;
    };

    // The figure or mark before the headline.
    struct Lead {
        struct None {
            friend bool operator==(const None&, const None&) = default;
        };
        struct Amount {
            std::string text;
            Tone tone = Tone::Neutral;
            friend bool operator==(const Amount&, const Amount&) = default;
        };
        struct Number {
            std::string text;
            std::optional<std::string> caption;
            friend bool operator==(const Number&, const Number&) = default;
        };
        struct Pip {
            std::string icon;
            std::optional<IconTint> tint;
            friend bool operator==(const Pip&, const Pip&) = default;
        };
        struct Mark {
            VeskState state = VeskState::Idle;
            friend bool operator==(const Mark&, const Mark&) = default;
        };
        std::variant<None, Amount, Number, Pip, Mark> storage;
        friend bool operator==(const Lead&, const Lead&) = default;
    };

    // The line under the headline: plain text, or one line of code with its context.
    struct Detail {
        struct None {
            friend bool operator==(const None&, const None&) = default;
        };
        struct Text {
            std::string text;
            friend bool operator==(const Text&, const Text&) = default;
        };
        struct Code {
            std::string code;
            std::optional<std::string> context;
            friend bool operator==(const Code&, const Code&) = default;
        };
        std::variant<None, Text, Code> storage;

        static Detail none() { return {None{}}; }
        static Detail text(std::string text) { return {Text{std::move(text)}}; }
        static Detail code(std::string code, std::optional<std::string> context) {
            return {Code{std::move(code), std::move(context)}};
        }
        friend bool operator==(const Detail&, const Detail&) = default;
    };

    // A second figure taken from another card of the same source.
    struct Aside {
        std::string value;
        std::string caption;
        std::optional<std::vector<double>> series;
        friend bool operator==(const Aside&, const Aside&) = default;
    };

    Source source;
    std::optional<Status> status;
    Lead lead;
    std::string headline;
    Detail detail = Detail::none();
    std::optional<Aside> aside;
    std::optional<std::vector<double>> series;
    Tone seriesTone = Tone::Neutral;
    std::optional<VeskAction> primary;
    std::optional<VeskAction> secondary;

    // What the peek says about `vesk`, or about its list item `itemID`. `others` are the
    // other cards of the moment (for the aside), `pip` the pet's card when there is one;
    // `now` is seconds since 1970.
    static PeekModel make(const Vesk& vesk, const std::optional<std::string>& itemID, const NotchLayout& layout,
                          const std::vector<Vesk>& others, const Vesk* pip, double now);

    // The peek's two buttons from the candidate actions: a second one only while the card
    // needs the person; `choices` lets a plain action be that second one.
    struct Buttons {
        std::optional<VeskAction> primary;
        std::optional<VeskAction> secondary;
        friend bool operator==(const Buttons&, const Buttons&) = default;
    };
    static Buttons buttons(const std::vector<VeskAction>& actions, VeskState state, bool choices);

    friend bool operator==(const PeekModel&, const PeekModel&) = default;
};

}  // namespace nimbril
