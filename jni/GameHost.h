// The entry points a host uses to drive the game library, and the installation of the host the game
// calls when no JVM is present (the desktop host and its headless runner; Classes/NativeHost.h).
//
// The JVM bridge (jni/) calls the same functions from its native methods, so both hosts share one
// code path. All functions must be called on the game thread except the host-to-game callbacks
// (onScaleMyView, onSaveShare, onAdAvailable, onAdVideoShown), which may come from any thread.
#pragma once

#include "Classes/NativeHost.h"

namespace tumbleroo {

// Installs the host (Classes/NativeHost.h) used when the library was not loaded by a JVM (not
// owned; null removes it).
void setNativeHost(NativeHost* host);

// Renderer initialisation with the drawing surface's size in pixels. The first call creates the
// application and launches the game; later calls (a surface re-created) only update the frame size.
void initRenderer(int widthPixels, int heightPixels);
// Runs one frame of dt seconds (the host's clock or virtual time).
void renderFrame(float dt);
// The application goes to the background / comes back.
void pause();
void resume();
// Touches at window pixels (top-left origin).
void touchBegan(int id, float x, float y);
void touchMoved(int id, float x, float y);
void touchEnded(int id, float x, float y);
void touchCancelled(int id, float x, float y);
// The platform's back key.
void backKey();

// Host-to-game callbacks (the AndroidJNI native methods call these).
void onSaveShare();
void onScaleMyView(const char* text);
void onAdAvailable();
void onAdVideoShown();

// Shuts the game down (tests, host exit): releases scenes and stops services.
void shutdown();

}  // namespace tumbleroo
