package org.tideshell;

import android.app.Activity;

public class Player {
    public static Activity currentActivity = new Activity();
}
