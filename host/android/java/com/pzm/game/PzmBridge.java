package com.pzm.game;

/**
 * The way back from the app's Java side into the game: a callback for a named
 * scene object, such as ("GameExchange", "onReward", ""). Safe from any
 * thread; the game queues it and delivers it on its own main thread at the
 * start of the next frame. Registered by the game's native library when it
 * loads (host::RegisterBridgeNatives).
 */
public final class PzmBridge {
    private PzmBridge() {}

    public static native void sendMessage(String object, String method, String arg);
}
