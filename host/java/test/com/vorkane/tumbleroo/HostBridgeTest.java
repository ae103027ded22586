package com.vorkane.tumbleroo;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Loads the real game library into this JVM and drives it on virtual time.
 *
 * Usage: HostBridgeTest LIBRARY [with-host|no-host]. In no-host mode the classpath lacks the host
 * activity classes, and every call from the game must be a quiet no-op.
 */
public final class HostBridgeTest {
    private static final float FRAME = 1.0f / 60.0f;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        if (args.length < 1) {
            System.err.println("usage: HostBridgeTest LIBRARY [with-host|no-host]");
            System.exit(2);
        }
        System.load(args[0]);
        boolean withHost = args.length < 2 || args[1].equals("with-host");

        AndroidJNI.nativeInit(1024, 768);
        if (withHost) {
            startUpCallsHost();
        } else {
            check(!classExists("com.vorkane.tumbleroo.tumbleroo"), "host activity class must be absent");
        }
        surfaceRecreatedKeepsTheGame();
        splashStaysWithoutHomeScene();
        bannerShareAnimatesRunningScene();
        advertisingVideoCallbacksWriteSetting();
        if (withHost) {
            everyBridgeOperationReachesHost();
        } else {
            bridgeCallsAreNoOpsWithoutHost();
        }
        AndroidJNI.nativeShutdown();

        if (!failures.isEmpty()) {
            for (String f : failures) System.err.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("HostBridgeTest passed (" + (withHost ? "with" : "without") + " host)");
    }

    private static void startUpCallsHost() {
        List<String> calls = HostLog.calls();
        checkEquals(Arrays.asList("call_multilang 10", "hideMore"), calls.subList(0, Math.min(2, calls.size())),
                "start-up host calls");
    }

    private static void surfaceRecreatedKeepsTheGame() {
        int before = HostLog.calls().size();
        AndroidJNI.nativeInit(1280, 720);
        checkEquals(before, HostLog.calls().size(), "host calls after the surface was re-created");
        checkEquals("SplashScreen", AndroidJNI.nativeRunningSceneName(), "scene after the surface was re-created");
    }

    private static void splashStaysWithoutHomeScene() {
        checkEquals("SplashScreen", AndroidJNI.nativeRunningSceneName(), "first scene");
        // No window in a JVM: the frame is drawn by the software renderer.
        frames(FRAME);
        check(AndroidJNI.nativeDrawCalls() >= 1, "the splash picture is drawn: " + AndroidJNI.nativeDrawCalls());
        // In the background the splash's timer stands still.
        AndroidJNI.nativePause();
        frames(2.0f);
        AndroidJNI.nativeResume();
        checkEquals("SplashScreen", AndroidJNI.nativeRunningSceneName(), "scene after the background");
        frames(1.2f);
        String name = AndroidJNI.nativeRunningSceneName();
        // Until the home scene is part of the library the splash stays; once it is, it is running.
        check(name.equals("SplashScreen") || name.equals("Main_screen"), "scene after the splash: " + name);
    }

    private static void bannerShareAnimatesRunningScene() throws InterruptedException {
        check(AndroidJNI.nativeRunScene("TemplateScene"), "TemplateScene is registered");
        frames(0.1f);
        checkNear(1.0f, AndroidJNI.nativeRunningLayerScaleY(), "scale before the banner");
        // The host reports its share from its own thread.
        Thread host = new Thread(() -> AndroidJNI.ScaleMyView("90"));
        host.start();
        host.join();
        frames(0.25f);
        float mid = AndroidJNI.nativeRunningLayerScaleY();
        check(mid < 0.999f && mid > 0.911f, "half way through the animation: " + mid);
        frames(0.35f);
        checkNear(0.91f, AndroidJNI.nativeRunningLayerScaleY(), "scale after 0.5 s");
    }

    private static void advertisingVideoCallbacksWriteSetting() {
        AndroidJNI.isAdColonyAdAvailable();
        check(AndroidJNI.nativeGetBoolSetting("isAdColonyAdAvailable"), "ad available stored as true");
        AndroidJNI.AdColonyVideoShown();
        check(!AndroidJNI.nativeGetBoolSetting("isAdColonyAdAvailable"), "video shown stored as false");
        AndroidJNI.saveShareCallback();
    }

    private static final String[][] OPERATIONS = {
        // operation, argument, expected host calls
        {"LoadZUKPromotion", "0", ""},
        {"Initialize_AdmobBanner", "0", ""},
        {"ShowAdmobBanner", "1", ""},
        {"My_LanguageCodeIs", "7", "call_multilang 7"},
        {"ZUKPromotion_ShowMoreButton", "0", "showMore"},
        {"ZUKPromotion_HideMoreButton", "0", "hideMore"},
        {"ZUKPromotion_ShowHomeScreenPopup", "1", "mainScreenTrue"},
        {"ZUKPromotion_ShowHomeScreenPopup", "0", "mainScreenFalse"},
        {"ShowFullScreenAd", "0", "showInterstitialAd"},
        {"HostActivityGetInstance", "0", "getInstance"},
    };

    private static void everyBridgeOperationReachesHost() {
        for (String[] op : OPERATIONS) {
            HostLog.clear();
            AndroidJNI.nativeBridgeCall(op[0], Integer.parseInt(op[1]));
            List<String> expected = op[2].isEmpty() ? List.of() : List.of(op[2]);
            checkEquals(expected, HostLog.calls(), op[0] + "(" + op[1] + ")");
        }
    }

    private static void bridgeCallsAreNoOpsWithoutHost() {
        for (String[] op : OPERATIONS) AndroidJNI.nativeBridgeCall(op[0], Integer.parseInt(op[1]));
        frames(0.1f);
        checkEquals(List.of(), HostLog.calls(), "host calls without host classes");
    }

    private static void frames(float seconds) {
        int n = Math.round(seconds / FRAME);
        for (int i = 0; i < n; i++) AndroidJNI.nativeRender(FRAME);
    }

    private static boolean classExists(String name) {
        try {
            Class.forName(name);
            return true;
        } catch (ClassNotFoundException e) {
            return false;
        }
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        if (!expected.equals(actual)) failures.add(what + ": expected " + expected + ", got " + actual);
    }

    private static void checkNear(float expected, float actual, String what) {
        if (Math.abs(expected - actual) > 1e-4f) failures.add(what + ": expected " + expected + ", got " + actual);
    }
}
