package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.desktop.AppLog;
import com.brellix.zarvid.desktop.DaemonThreads;
import com.brellix.zarvid.desktop.SessionBus;

import java.lang.System.Logger.Level;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.Optional;
import java.util.concurrent.Executor;
import java.util.function.Consumer;
import java.util.function.Supplier;
import javax.swing.SwingUtilities;

/**
 * The character picture chosen in the desktop's own file chooser, through its
 * portal on the session bus, where one runs; where none answers, the caller's
 * own chooser instead (said once in the log). The dialog is waited for on a
 * thread of its own; the file chosen is handed over on the given executor.
 */
public final class PortalChooser {
    public static final String[] TITLE = {"캐릭터 그림 고르기", "Choose a character picture", "キャラクターの画像を選ぶ"};
    public static final List<String> PICTURES = List.of("*.png", "*.jpg", "*.jpeg", "*.PNG", "*.JPG", "*.JPEG");
    private static final System.Logger LOG = AppLog.get("media");
    private static final PortalChooser SYSTEM = new PortalChooser(SessionBus::user, SwingUtilities::invokeLater);

    private final Supplier<Optional<SessionBus>> bus;
    private final Executor deliver;
    private volatile boolean saidNoPortal;

    /** bus: asked at each choice; deliver: where the chosen file and the fallback run. */
    public PortalChooser(Supplier<Optional<SessionBus>> bus, Executor deliver) {
        this.bus = bus;
        this.deliver = deliver;
    }

    /**
     * On the user's session bus; the picture and the fallback on Swing's thread. startFolder may
     * be null (the desktop's choice). Returns at once.
     */
    public static void choosePicture(Path startFolder, Consumer<Path> onChosen, Runnable fallback) {
        SYSTEM.choose(startFolder, onChosen, fallback);
    }

    /** Returns at once. Cancelling gives nothing; startFolder may be null (the desktop's choice). */
    public void choose(Path startFolder, Consumer<Path> onChosen, Runnable fallback) {
        Thread waiting = DaemonThreads.named("zarvid-file-chooser").newThread(() -> {
            Optional<SessionBus> connection = bus.get();
            String failure = SessionBus.userFailure();
            String[] why = {"no session bus" + (failure == null ? "" : ": " + failure)};
            Optional<List<String>> chosen = connection.flatMap(server -> server.openFile(MediaTexts.text(TITLE),
                    "PNG, JPEG", PICTURES, startFolder == null ? null : startFolder.toString(), why));
            if (chosen.isEmpty()) {
                if (!saidNoPortal) {
                    saidNoPortal = true;
                    LOG.log(Level.INFO, "no file chooser portal (" + why[0] + "): the program's own chooser opens");
                }
                deliver.execute(fallback);
                return;
            }
            if (!chosen.get().isEmpty()) {
                Path file = Paths.get(chosen.get().get(0));
                deliver.execute(() -> onChosen.accept(file));
            }
        });
        waiting.start();
    }
}
