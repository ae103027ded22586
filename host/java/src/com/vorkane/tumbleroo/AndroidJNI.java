package com.vorkane.tumbleroo;

/** The bridge into the game library: the host's callbacks and the natives that drive the game. */
public final class AndroidJNI {
    private AndroidJNI() {}

    // Host-to-game callbacks.
    public static native void saveShareCallback();
    /** Percentage of the screen height left to the game, as decimal text. */
    public static native void ScaleMyView(String percent);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();

    // Driving the game: surface size in pixels, frames of dt seconds, life cycle, input.
    public static native void nativeInit(int widthPixels, int heightPixels);
    public static native void nativeRender(float dt);
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeTouchBegan(int id, float x, float y);
    public static native void nativeTouchMoved(int id, float x, float y);
    public static native void nativeTouchEnded(int id, float x, float y);
    public static native void nativeBackKey();
    public static native void nativeShutdown();

    // Queries for tests and tools.
    /** Replaces the running scene with the registered scene of that class at once; false if unknown. */
    public static native boolean nativeRunScene(String className);
    /** Class name of the running scene's layer ("" when none is known). */
    public static native String nativeRunningSceneName();
    /** Y scale of the running scene's layer (its first child); 0 when there is none. */
    public static native float nativeRunningLayerScaleY();
    /** Draw calls of the last frame (-1 without a renderer). */
    public static native int nativeDrawCalls();
    /** A boolean of the game's settings store. */
    public static native boolean nativeGetBoolSetting(String key);
    /** Calls one host-bridge operation of the game by name, with an argument for those that take one. */
    public static native void nativeBridgeCall(String operation, int argument);
}
