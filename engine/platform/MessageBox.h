// The platform message box.
//
// The host installs a handler that shows the box; without one the message is only logged. The
// handler may be installed, and messageBox() called, from any thread (host callbacks use it).
#pragma once

#include <functional>
#include <string>

namespace engine {

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;

// Installs the host's handler (an empty function removes it).
void setMessageBoxHandler(MessageBoxHandler handler);

// Shows text under title through the host's handler, or logs "message box: TITLE: TEXT" without one.
void messageBox(const std::string& text, const std::string& title);

}  // namespace engine
