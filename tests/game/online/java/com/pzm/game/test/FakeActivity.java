package com.pzm.game.test;

import com.pzm.game.PzmBridge;
import com.pzm.game.PzmHost;

/** An activity for the bridge test: answers fixed values, records the calls,
 *  and reports ad outcomes from a thread of its own, as ad SDKs do. */
public final class FakeActivity implements PzmHost {
    private final StringBuilder calls = new StringBuilder();

    public String calls() {
        return calls.toString();
    }

    private void record(String call) {
        if (calls.length() > 0) calls.append(';');
        calls.append(call);
    }

    @Override public String getUniqueId() { return "device-42"; }

    @Override public String currentDeviceLanguage() { throw new IllegalStateException("no locale"); }

    @Override public void showRewardAds(String receiverObject) {
        record("showRewardAds:" + receiverObject);
        Thread sdk = new Thread(() -> {
            PzmBridge.sendMessage(receiverObject, "onReward", "");
            PzmBridge.sendMessage(receiverObject, "adsClose", "视频");
        });
        sdk.start();
        try {
            sdk.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    @Override public void showInterstitialAds(String receiverObject) { record("showInterstitialAds:" + receiverObject); }

    @Override public void showBannerAds(int position) { record("showBannerAds:" + position); }

    @Override public void removeBannerAds() { record("removeBannerAds"); }

    @Override public void vibrate() { record("vibrate"); }

    @Override public void loadWebview(String addressAndTitle) { record("loadWebview:" + addressAndTitle); }
}
