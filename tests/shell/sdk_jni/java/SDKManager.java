package com.qarvo.libs.sdk;

import static probe.Probe.record;

public class SDKManager {
    public static String getDeviceId() { return record(); }
    public static String getOaid() { return record(); }
    public static String getAdTraceNamespace() { return record(); }
    public static String getAdTraceAid() { return record(); }
    public static String getTypeName(String type) { return record(type); }
    public static void setAppLogEnabled(int enable) { record(enable); }
}
