package com.vorkane.tumbleroo;

/** The host's base activity: shows the full-screen advertisement when the game asks for it. */
public class HostActivity {
    public static void showInterstitialAd() {
        HostLog.record("showInterstitialAd");
    }
}
