package probe;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.function.UnaryOperator;
import java.util.stream.Collectors;

/** Writes down the calls of the SDK's classes, and shows the tests what crosses the bridge. */
public class Probe {
    private static final StringBuilder calls = new StringBuilder();
    private static final List<WeakReference<Object>> watched = new ArrayList<>();
    private static UnaryOperator<String> answer = method -> "from " + method;

    public Probe() { watch(this); }

    /** Makes the engine's bridge in code of this class loader, as an app makes it in its own. */
    public static native void openBridge();

    /** Notes a call of the calling method, and gives the text that it should answer with. */
    public static String record(Object... args) {
        String method = new Throwable().getStackTrace()[1].getMethodName();
        String list = Arrays.stream(args).map(String::valueOf).collect(Collectors.joining(","));
        calls.append(method + "(" + list.replaceAll("\\s", "") + ")");
        return answer.apply(method);
    }

    /** Answers as the SDK does: from a thread of its own, which is over before this returns. */
    public static void replyFromThread(String message) throws InterruptedException {
        Thread replier = new Thread(() -> org.tideshell.Player.sendMessage("Framework4Orvex", "OnJavaMessage", message));
        replier.start();
        replier.join();
    }

    public static String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    public static void answerWith(String text) { answer = method -> text; }

    public static String echo(String text) { return watch(text); }
    public static byte[] echo(byte[] bytes) { return watch(bytes); }
    public static boolean not(boolean value) { return !value; }
    public static boolean isProbe(Probe probe) { return probe != null; }
    public static String loneSurrogates() { return "\uDC1Fx\uD83D"; }

    public static String codePoints(String text) {
        if (text == null) return "null";
        return text.codePoints().mapToObj(Integer::toHexString).collect(Collectors.joining(" "));
    }

    public static String fail() { throw watch(new IllegalStateException("坏了")); }

    public static void failMutely() {
        throw new RuntimeException() {
            @Override
            public String toString() { throw new UnsupportedOperationException(); }
        };
    }

    /** How many of the objects that have crossed the bridge are still held by somebody. */
    public static int survivors() {
        System.gc();
        return (int) watched.stream().filter(reference -> reference.get() != null).count();
    }

    private static <T> T watch(T object) {
        watched.add(new WeakReference<>(object));
        return object;
    }
}
