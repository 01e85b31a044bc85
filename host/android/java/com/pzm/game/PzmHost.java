package com.pzm.game;

/**
 * What the game calls on the app's current activity (host::AndroidHost looks
 * the methods up by these names and signatures). Ad outcomes go back through
 * PzmBridge.sendMessage to the receiver object: "onReward" (rewarded video)
 * or "interstitialAdShow" (interstitial) first, then "adsClose" once, or
 * "noRewardAds" when no ad could be shown.
 */
public interface PzmHost {
    String getUniqueId();

    String currentDeviceLanguage();

    void showRewardAds(String receiverObject);

    void showInterstitialAds(String receiverObject);

    void showBannerAds(int position);

    void removeBannerAds();

    void vibrate();

    /** "address,title": shows the page in a web view. */
    void loadWebview(String addressAndTitle);
}
