package com.vorkane.tumbleroo;

/** The host activity: language code, more-apps button and home-screen hooks called by the game. */
public class tumbleroo extends HostActivity {
    private static final tumbleroo instance = new tumbleroo();

    public static tumbleroo getInstance() {
        HostLog.record("getInstance");
        return instance;
    }

    public static void call_multilang(String code) {
        HostLog.record("call_multilang " + code);
    }

    public static tumbleroo showMore() {
        HostLog.record("showMore");
        return instance;
    }

    public static tumbleroo hideMore() {
        HostLog.record("hideMore");
        return instance;
    }

    public static tumbleroo mainScreenTrue() {
        HostLog.record("mainScreenTrue");
        return instance;
    }

    public static tumbleroo mainScreenFalse() {
        HostLog.record("mainScreenFalse");
        return instance;
    }
}
