// The input script played by the headless runner: one command a line, '#' starts a comment.
//
// Coordinates are design-space points of the current design resolution (origin bottom-left);
// durations are seconds of virtual time. The commands:
//   wait SECONDS                     run frames for that long
//   tap X Y                          touch began, one frame, touch ended, one frame
//   drag X1 Y1 X2 Y2 SECONDS         began at the start, a move every frame along the line, ended
//   path SECONDS X1 Y1 X2 Y2 ...     the same along a polyline (two points or more)
//   down X Y / move X Y / up X Y     one touch event, no frame
//   back                             the back key, no frame
//   banner N                         the host reports the share N (native ScaleMyView with "N")
//   background / foreground          the application is sent to the background / brought back
//   screenshot NAME                  NAME.png of the last frame, in the screenshots folder
//   monkey N SECONDS                 N random taps, drags and back presses spread over SECONDS
//   quit                             end the run here
#pragma once

#include <string>
#include <vector>

namespace desktop {

enum class CommandKind { Wait, Tap, Drag, Path, Down, Move, Up, Back, Banner, Background, Foreground, Screenshot, Monkey, Quit };

struct Command {
    CommandKind kind;
    int line = 0;                // 1-based line in the script
    std::vector<double> numbers; // the numeric arguments in script order
    std::string text;            // the screenshot name
};

struct ParsedScript {
    std::vector<Command> commands;
    std::string error;  // "NAME:LINE: message"; empty when every line was understood
};

// Parses a whole script; name is used in the error message. Stops at the first bad line.
ParsedScript parseScript(const std::string& content, const std::string& name);

// The command's script word ("tap", "monkey", ...).
const char* commandName(CommandKind kind);

}  // namespace desktop
