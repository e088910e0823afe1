package com.brellix.zarvid.desktop;

import com.brellix.zarvid.BuildInfo;
import com.brellix.zarvid.CommandCode;
import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.desktop.media.MediaCommands;
import com.brellix.zarvid.desktop.media.PostedReports;
import com.brellix.zarvid.desktop.media.RingVolume;
import com.brellix.zarvid.desktop.media.SinkVolume;
import com.brellix.zarvid.desktop.media.Toasts;
import com.brellix.zarvid.desktop.service.AlarmDatabase;
import com.brellix.zarvid.desktop.service.AlarmScheduler;
import com.brellix.zarvid.desktop.service.AlarmService;
import com.brellix.zarvid.desktop.service.Autostart;
import com.brellix.zarvid.desktop.service.ClientRequests;
import com.brellix.zarvid.desktop.service.DesktopOutlet;
import com.brellix.zarvid.desktop.service.InstanceServer;
import com.brellix.zarvid.desktop.service.ServiceState;
import com.brellix.zarvid.desktop.service.ServiceTexts;
import com.brellix.zarvid.desktop.service.SystemWallClock;
import com.brellix.zarvid.desktop.service.WindowLifecycle;

import java.lang.System.Logger.Level;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Future;

/**
 * The Java part on the desktop, and where its pieces are made and joined: the
 * window state, the alarm service and its outlet, the media commands, the
 * ringing volume. Its state lives in the per-user folder ("zarvid.home", else
 * $XDG_DATA_HOME/zarvid): the alarm service's state in java/service.properties,
 * the newest command pairs in java/register.journal, a volume a ring raised in
 * java/volume-restore.properties. The activity state and ringing slot are the
 * alarm service's and last for one run: "zarvid.activity" and "zarvid.slot" set
 * them for this start only.
 */
public class DesktopHost implements ZarvidHost {
    /** Where earlier versions kept the activity state; no longer read. */
    public static final String STATE_FILE = "state.properties";
    public static final String JOURNAL_FILE = "register.journal";
    public static final String DATABASE = "databases/zarvid.sqlite";
    private static final System.Logger LOG = AppLog.get("host");

    private final Path folder;
    private final Desktop desktop;
    private final WindowState window;
    private final RingVolume volume;
    private final MediaCommands media;
    private final Toasts toasts;
    private final DesktopOutlet outlet;
    private final SystemWallClock clock = new SystemWallClock();
    private final AlarmDatabase database;
    private final ServiceTexts texts;
    private final AlarmService alarms;
    private final WindowLifecycle lifecycle;
    private final CommandJournal journal;
    // Counted down once the first screen has read the activity state (or the service stops).
    private final CountDownLatch mayRing = new CountDownLatch(1);
    private Future<?> starting;
    private boolean stopped;
    private AlarmScheduler scheduler;
    private InstanceServer instance;

    /** On the desktop program's own window, tools and notices. */
    public DesktopHost(Path home) {
        this(home, Desktop.system());
    }

    public DesktopHost(Path home, Desktop desktop) {
        this.desktop = desktop;
        folder = home.resolve("java");
        window = new WindowState(desktop.window(), desktop.glThread());
        volume = new RingVolume(new SinkVolume(desktop.soundServer(), folder), desktop.players());
        toasts = new Toasts(window, desktop.notifier(), desktop.overlay(), desktop.glThread());
        media = new MediaCommands(new PostedReports(toasts), desktop.programs(), volume, home, this::quitService);
        texts = ServiceTexts.fromEnvironment();
        Autostart autostart = new Autostart(Autostart.defaultFolder(), System.getProperty("zarvid.program"));
        outlet = new DesktopOutlet(texts, autostart, window, desktop.notifier(), desktop.endApp(), volume::restore);
        database = new AlarmDatabase(home.resolve(DATABASE));
        alarms = new AlarmService(clock, database, new ServiceState(folder), outlet, texts);
        alarms.showState(parse(System.getProperty("zarvid.activity"), 0), parse(System.getProperty("zarvid.slot"), 0));
        lifecycle = new WindowLifecycle(window, alarms, outlet);
        journal = new CommandJournal(folder.resolve(JOURNAL_FILE));
    }

    public AlarmService alarms() {
        return alarms;
    }

    public DesktopOutlet outlet() {
        return outlet;
    }

    public WindowState window() {
        return window;
    }

    public WindowLifecycle lifecycle() {
        return lifecycle;
    }

    public MediaCommands media() {
        return media;
    }

    /**
     * Starts the service on a thread of its own and returns at once: it
     * re-arms from the database and listens for later starts of the program on
     * the socket the desktop program names ("zarvid.socket"), then, once the
     * first screen has been chosen (firstScreenChosen()), starts the wake-ups.
     * Once, at the start of the desktop program.
     *
     * Why the first screen need not wait: it reads only the activity state and
     * slot, which the constructor took from the command line. A ring that the
     * service's first check finds comes after the first screen has read them, so
     * it reaches the core as every ring of a running app does: the activity state
     * changes, DesktopOutlet.ring() asks WindowState.requestFront(), which finds
     * the window shown (it counts as shown from before the first screen, see
     * WindowLifecycle.windowOpened) and queues the bring-to-front with
     * EngineRenderer.queueEvent; the core's JavaEvents wakes the frame loop and
     * runs the queue on the GL thread before the next frame, and the foreground
     * hook reads the activity state again and posts the ringing screen (a
     * window that starts hidden opens for it once closed, as for any ring).
     * Before the first check nothing rings, so nothing is missed: an entry due
     * meanwhile is late by a fraction of a second and rings at that check
     * (AlarmService.RING_LATE_LIMIT). Commands the core sends meanwhile (an entry armed after a save) wait
     * in AlarmService for its start, and the window's closing waits for it too
     * (WindowLifecycle.windowClosed asks what is armed). A second start of the
     * program finds the lock taken and retries its socket for some seconds,
     * which covers the few hundred milliseconds until it listens.
     */
    public synchronized void startService() {
        if (starting != null) {
            return;
        }
        alarms.expectStart();
        ExecutorService starter = DaemonThreads.single("zarvid-service-start");
        starting = starter.submit(this::runService);
        starter.shutdown();
    }

    /** The GL thread: the first screen has read the activity state; the service's checks may ring from now on. */
    public void firstScreenChosen() {
        mayRing.countDown();
    }

    private void runService() {
        try {
            alarms.start();
        } catch (RuntimeException | LinkageError e) {
            // The wake-ups still start: each check reads the records again.
            LOG.log(Level.ERROR, "the alarm service's start failed", e);
        }
        InstanceServer server = instanceServer();
        if (server != null) {
            server.start();
        }
        synchronized (this) {
            instance = server;
        }
        try {
            mayRing.await();
        } catch (InterruptedException e) {
            return;
        }
        synchronized (this) {
            if (stopped) {
                if (instance != null) {
                    instance.stop();
                    instance = null;
                }
                return;
            }
            scheduler = new AlarmScheduler(alarms, clock);
            scheduler.start();
        }
    }

    private InstanceServer instanceServer() {
        String socket = System.getProperty("zarvid.socket");
        if (socket == null || socket.isEmpty()) {
            return null;
        }
        InstanceServer server = new InstanceServer(Paths.get(socket), new InstanceServer.Commands() {
            @Override
            public void show() {
                window.requestFront();
            }

            @Override
            public void quit() {
                quitService();
            }
        });
        // The command line's list, skip, snooze and dismiss.
        ClientRequests.serve(server, alarms, database, texts);
        return server;
    }

    /** Blocks until the service's start thread has finished (the build's training run). */
    public void awaitService() throws InterruptedException, ExecutionException {
        Future<?> running;
        synchronized (this) {
            running = starting;
        }
        if (running != null) {
            running.get();
        }
    }

    /** Ends the service for good (until the next start): the window closes and the process ends. */
    public void quitService() {
        window.requestQuit();
        if (window.isShown()) {
            desktop.endApp().run();
        }
    }

    public void stopService() {
        synchronized (this) {
            stopped = true;
            if (instance != null) {
                instance.stop();
                instance = null;
            }
            if (scheduler != null) {
                scheduler.stop();
                scheduler = null;
            }
        }
        mayRing.countDown();
    }

    public Path folder() {
        return folder;
    }

    @Override
    public int getCurrentActivity() {
        return alarms.activity();
    }

    @Override
    public int getRingFadeSeconds() {
        return media.ringSettings().fadeSeconds();
    }

    @Override
    public int getCurrentSlot() {
        return alarms.slot();
    }

    /** Sets what rings for this run; the next return to the foreground sees it, a new start does not. */
    public void setRinging(int newActivity, int newSlot) {
        alarms.showState(newActivity, newSlot);
    }

    /** The ringing screen ends the app right after this; the ring itself ends with the window. */
    @Override
    public void setVolumeRestore() {
        volume.restore();
    }

    @Override
    public void onToast(String text) {
        toasts.show(text);
    }

    @Override
    public String getVersion() {
        return BuildInfo.VERSION;
    }

    /**
     * Arms and disarms entries, snoozes the ringing one, raises the window when
     * the ringing screen is up, and has the ring's notice say when the ring cannot
     * be heard; the media codes go to the media commands.
     * Every pair goes to the journal first.
     */
    @Override
    public void register(int rowid, int code) {
        journal.append(rowid, code);
        switch (code) {
            case CommandCode.DISARM:
                alarms.disarm(rowid);
                break;
            case CommandCode.ARM:
                alarms.arm(rowid);
                break;
            case CommandCode.SNOOZE_SHORT:
                alarms.snooze(rowid, AlarmService.SNOOZE_SHORT_MINUTES);
                break;
            case CommandCode.SNOOZE_LONG:
                alarms.snooze(rowid, AlarmService.SNOOZE_LONG_MINUTES);
                break;
            case CommandCode.RINGING_UNHEARD:
                alarms.ringUnheard(rowid);
                break;
            case CommandCode.RINGING_SHOWN:
                alarms.ringingScreenShown();
                window.raiseForRinging();
                break;
            default:
                if (!media.handle(rowid, code)) {
                    LOG.log(Level.WARNING, "unknown command " + code + " for entry " + rowid);
                }
                break;
        }
    }

    /** Puts back a volume that a ring raised when the app ended without its restore (a crash). */
    @Override
    public void request() {
        // The core asks at every start, on the GL thread before its first screen: without a
        // restore pending (nearly always) nothing more is done.
        if (getCurrentActivity() == 0 && volume.restorePending()) {
            volume.restore();
        }
    }

    @Override
    public void functionMp3() {
        media.soundLists();
    }

    @Override
    public void functionRec() {
        media.record();
    }

    private static int parse(String text, int fallback) {
        if (text == null) {
            return fallback;
        }
        try {
            return Integer.parseInt(text.trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }
}
