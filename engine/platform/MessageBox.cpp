/*
 * Holds one process-wide handler behind a mutex and passes each message to it, or to the log when
 * none is set.
 */
#include "engine/platform/MessageBox.h"

#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::mutex& handlerMutex() {
    static std::mutex mutex;
    return mutex;
}
MessageBoxHandler& handlerSlot() {
    static MessageBoxHandler handler;
    return handler;
}
}  // namespace

void setMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard<std::mutex> lock(handlerMutex());
    handlerSlot() = std::move(handler);
}

void messageBox(const std::string& text, const std::string& title) {
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        // The handler runs on a copy, outside the lock, so a box that stays open blocks no other
        // thread and the handler may itself call these functions.
        handler = handlerSlot();
    }
    if (handler) {
        handler(text, title);
    } else {
        log("message box: %s: %s", title.c_str(), text.c_str());
    }
}

}  // namespace engine
