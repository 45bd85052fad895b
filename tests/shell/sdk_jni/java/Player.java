package org.tideshell;

import android.app.Activity;

public class Player {
    public static Activity currentActivity = new Activity();

    /** Delivers a text to a method of a scene object, on the engine's main thread. */
    public static native void sendMessage(String objectName, String methodName, String message);
}
