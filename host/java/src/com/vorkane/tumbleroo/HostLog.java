package com.vorkane.tumbleroo;

import java.util.ArrayList;
import java.util.List;

/** Every call the game library made into the host classes, as "method" or "method arg", in order. */
public final class HostLog {
    private static final List<String> calls = new ArrayList<>();

    private HostLog() {}

    static synchronized void record(String call) {
        calls.add(call);
        System.out.println("host call: " + call);
    }

    /** A copy of the calls so far. */
    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clear() {
        calls.clear();
    }
}
