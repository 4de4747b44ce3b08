#include "app/settings/support/vesk_command_directory.h"

namespace nimbril {

VeskCommandRow VeskCommandRow::of(const VeskCommandStatus& status, const std::filesystem::path& link,
                                  bool onSearchPath) {
    using Kind = VeskCommandStatus::Kind;
    switch (status.kind) {
        case Kind::linked:
            if (onSearchPath) return {"On the PATH", Tone::green, {}, Action::remove};
            // Debian's ~/.profile puts ~/.local/bin on the PATH at login once the folder exists.
            return {"Linked", Tone::green,
                    "The link is at " + link.string() + ". " + link.parent_path().string() +
                        " joins the PATH at your next login; until then, type that full path.",
                    Action::remove};
        case Kind::notLinked:
            return {"Not on the PATH", Tone::secondary,
                    "Adds a link at " + link.string() +
                        ". The system asks for your password if that folder isn\u2019t yours to change.",
                    Action::add};
        case Kind::taken:
            return {"Name taken", Tone::orange,
                    "Something else is already called vesk, at " + status.path +
                        ", and Nimbril left it alone. Run Nimbril\u2019s by its full path instead.",
                    Action::copyPath};
        case Kind::unavailable:
            break;
    }
    return {"Not in this build", Tone::secondary,
            "A build from source includes the tool only when its build prerequisites are installed; "
            "scripts/build builds it then.",
            Action::none};
}

std::string buttonLabel(VeskCommandRow::Action action) {
    switch (action) {
        case VeskCommandRow::Action::add:
            return "Add to PATH";
        case VeskCommandRow::Action::remove:
            return "Remove";
        case VeskCommandRow::Action::copyPath:
            return "Copy Full Path";
        case VeskCommandRow::Action::none:
            break;
    }
    return {};
}

}  // namespace nimbril
