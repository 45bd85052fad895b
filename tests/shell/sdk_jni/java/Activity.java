package android.app;

import android.content.pm.PackageManager;

public class Activity {
    public PackageManager getPackageManager() { return new PackageManager(); }
    public String getPackageName() { return "com.example.game"; }
}
