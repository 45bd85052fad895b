package com.qarvo.main;

import static probe.Probe.record;

public class FrameworkHelper {
    public static String getClientId() { return record(); }
    public static String getServerUrl() { return record(); }
    public static String getCdnUrl() { return record(); }
    public static String getCdnManifestVerForTest() { return record(); }
    public static String getNeedPassAntiAddiction() { return record(); }
    public static String getFingerPointId() { return record(); }
    public static String getSdkClientVersion() { return record(); }
    public static String readTextFromClipboard() { return record(); }
    public static String getNotificationParam() { return record(); }
    public static String getBIParams() { return record(); }
    public static String getPackageSignature() { return record(); }
    public static String getLangType() { return record(); }

    public static boolean isWXAppInstalled() { record(); return true; }
    public static byte[] getFileData(String path) { record(path); return new byte[] {0, -1, 7}; }
    public static int getDisplayWidth() { record(); return 2400; }
    public static int getDisplayHeight() { record(); return 1080; }
    public static int isAllowedNotification() { record(); return 1; }
    public static long getDeviceAvailableSpace() { record(); return 5_000_000_001L; }
    public static int getScreenOrientation() { record(); return 2; }
    public static int getNotchSize() { record(); return 84; }

    public static void callSDKFunction(String json) { record(json); }
    public static void agreePrivacy() { record(); }
    public static void showYidunCaptcha() { record(); }
    public static void showYidunLiveDetect() { record(); }
    public static void surveySetNewUserInfo(int userId, String jwt) { record(userId, jwt); }
    public static void survey(String id, String name) { record(id, name); }
    public static void refreshSurveyInfo() { record(); }
    public static void jumpAppMarket() { record(); }
    public static void writeTextToClipboard(String text) { record(text); }
    public static void onRegister(int userId) { record(userId); }
    public static void onPay(int price) { record(price); }
    public static void onGunUp(long multiple) { record(multiple); }
    public static void onBankrupt() { record(); }
    public static void onCertificate() { record(); }
    public static void setUserInfo(long userId, String name, int level) { record(userId, name, level); }
    public static void requestNotificationPerm() { record(); }
    public static void requestStoragePerm() { record(); }
    public static void pushLocalNotification(int id, String json, long delay) { record(id, json, delay); }
    public static void cancelLocalNotification(int id) { record(id); }
    public static void openApp(String app) { record(app); }
    public static void openUrl(String url) { record(url); }
    public static void showCollectedThirdInfoBeforePrivacy() { record(); }
    public static void showAIHelp(String flag, String id, String name, int vip) { record(flag, id, name, vip); }
    public static void installAPK(String path) { record(path); }
    public static void doRestart() { record(); }
}
