#pragma once

#include <string_view>

namespace nimbril {

// A transport command for a player.
enum class MediaCommand { play, pause, playPause, next, previous };

// The method of the MPRIS Player interface that carries the command.
constexpr std::string_view mprisMethod(MediaCommand command) {
    switch (command) {
        case MediaCommand::play:
            return "Play";
        case MediaCommand::pause:
            return "Pause";
        case MediaCommand::playPause:
            return "PlayPause";
        case MediaCommand::next:
            return "Next";
        case MediaCommand::previous:
            return "Previous";
    }
    return "PlayPause";
}

}  // namespace nimbril
