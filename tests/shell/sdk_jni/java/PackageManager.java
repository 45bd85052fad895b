package android.content.pm;

public class PackageManager {
    public PackageInfo getPackageInfo(String name, int flags) {
        PackageInfo info = new PackageInfo();
        info.versionName = "8.16 of " + name + ", flags " + flags;
        return info;
    }
}
