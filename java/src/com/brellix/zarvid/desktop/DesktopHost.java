package com.brellix.zarvid.desktop;

import com.brellix.zarvid.CommandCode;
import com.brellix.zarvid.BuildInfo;
import com.brellix.zarvid.ZarvidHost;
import com.brellix.zarvid.desktop.media.MediaCommands;
import com.brellix.zarvid.desktop.media.SinkVolume;
import com.brellix.zarvid.desktop.media.Toasts;
import com.brellix.zarvid.desktop.service.AlarmDatabase;
import com.brellix.zarvid.desktop.service.AlarmScheduler;
import com.brellix.zarvid.desktop.service.AlarmService;
import com.brellix.zarvid.desktop.service.Autostart;
import com.brellix.zarvid.desktop.service.DesktopOutlet;
import com.brellix.zarvid.desktop.service.InstanceServer;
import com.brellix.zarvid.desktop.service.ServiceState;
import com.brellix.zarvid.desktop.service.ServiceTexts;
import com.brellix.zarvid.desktop.service.SystemWallClock;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;

/**
 * The Java part on the desktop. Its state lives in the per-user folder
 * ("zarvid.home", else $XDG_DATA_HOME/zarvid): the alarm service's state in
 * java/service.properties, the command pairs in java/register.journal. The
 * activity state and ringing slot are the alarm service's and last for one run:
 * "zarvid.activity" and "zarvid.slot" set them for this start only.
 */
public class DesktopHost implements ZarvidHost {
    /** Where earlier versions kept the activity state; no longer read. */
    public static final String STATE_FILE = "state.properties";
    public static final String JOURNAL_FILE = "register.journal";
    public static final String DATABASE = "databases/zarvid.sqlite";

    private final Path folder;
    private final ServiceTexts texts = ServiceTexts.fromEnvironment();
    private final DesktopOutlet outlet;
    private final SystemWallClock clock;
    private final AlarmService alarms;
    private Thread starter;
    private boolean firstScreen;
    private boolean stopped;
    private AlarmScheduler scheduler;
    private InstanceServer instance;

    public DesktopHost() {
        this(defaultFolder());
    }

    public DesktopHost(Path home) {
        folder = home.resolve("java");
        outlet = new DesktopOutlet(texts, new Autostart(Autostart.defaultFolder(), System.getProperty("zarvid.program")));
        clock = new SystemWallClock();
        alarms = new AlarmService(clock, new AlarmDatabase(home.resolve(DATABASE)), new ServiceState(folder), outlet,
                texts);
        alarms.showState(parse(System.getProperty("zarvid.activity"), 0), parse(System.getProperty("zarvid.slot"), 0));
    }

    public AlarmService alarms() {
        return alarms;
    }

    public DesktopOutlet outlet() {
        return outlet;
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
     * changes, DesktopOutlet.ring() asks DesktopWindow.requestFront(), which finds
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
        if (starter != null) {
            return;
        }
        alarms.expectStart();
        starter = new Thread(new Runnable() {
            @Override
            public void run() {
                runService();
            }
        }, "zarvid-service-start");
        starter.setDaemon(true);
        starter.start();
    }

    /** The GL thread: the first screen has read the activity state; the service's checks may ring from now on. */
    public synchronized void firstScreenChosen() {
        firstScreen = true;
        notifyAll();
    }

    private void runService() {
        try {
            alarms.start();
        } catch (RuntimeException | LinkageError e) {
            // The wake-ups still start: each check reads the records again.
            e.printStackTrace();
        }
        InstanceServer server = instanceServer();
        if (server != null) {
            server.start();
        }
        synchronized (this) {
            instance = server;
            while (!firstScreen && !stopped) {
                try {
                    wait();
                } catch (InterruptedException e) {
                    return;
                }
            }
            if (stopped) {
                if (server != null) {
                    server.stop();
                }
                instance = null;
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
        return new InstanceServer(Paths.get(socket), new InstanceServer.Commands() {
            @Override
            public void show() {
                DesktopWindow.requestFront();
            }

            @Override
            public void quit() {
                quitService();
            }
        });
    }

    /** Blocks until the service's start thread has finished (the build's training run). */
    public void awaitService() throws InterruptedException {
        Thread running;
        synchronized (this) {
            running = starter;
        }
        if (running != null) {
            running.join();
        }
    }

    /** Ends the service for good (until the next start): the window closes and the process ends. */
    public void quitService() {
        DesktopWindow.requestQuit();
        if (DesktopWindow.isShown()) {
            com.brellix.zarvid.zarvid.postEnd();
        }
    }

    public synchronized void stopService() {
        stopped = true;
        notifyAll();
        if (instance != null) {
            instance.stop();
            instance = null;
        }
        if (scheduler != null) {
            scheduler.stop();
            scheduler = null;
        }
    }

    public Path folder() {
        return folder;
    }

    public static Path defaultFolder() {
        String home = System.getProperty("zarvid.home");
        if (home != null && !home.isEmpty()) {
            return Paths.get(home);
        }
        String data = System.getenv("XDG_DATA_HOME");
        if (data != null && !data.isEmpty()) {
            return Paths.get(data, "zarvid");
        }
        return Paths.get(System.getProperty("user.home"), ".local", "share", "zarvid");
    }

    @Override
    public int getCurrentActivity() {
        return alarms.activity();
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
    public synchronized void setVolumeRestore() {
        MediaCommands.restoreVolume();
    }

    @Override
    public void onToast(String text) {
        Toasts.show(text);
    }

    @Override
    public String getVersion() {
        return BuildInfo.VERSION;
    }

    /**
     * Arms (1) and disarms (0) entries, snoozes the ringing one for 5 (2) or 10
     * (3) minutes, and raises the window when the ringing screen is up (7); the
     * media codes go to their own handler. Every pair goes to the journal first.
     */
    @Override
    public void register(int rowid, int code) {
        journal(rowid, code);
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
            case CommandCode.RINGING_SHOWN:
                alarms.ringingScreenShown();
                DesktopWindow.raiseForRinging();
                break;
            default:
                if (!MediaCommands.handle(rowid, code)) {
                    System.err.println("zarvid: unknown command " + code + " for entry " + rowid);
                }
                break;
        }
    }

    /** One line per command pair: milliseconds since the epoch, rowid, code. */
    private synchronized void journal(int rowid, int code) {
        String line = System.currentTimeMillis() + " " + rowid + " " + code + "\n";
        try {
            Files.createDirectories(folder);
            Files.write(folder.resolve(JOURNAL_FILE), line.getBytes(StandardCharsets.UTF_8),
                    StandardOpenOption.CREATE, StandardOpenOption.APPEND, StandardOpenOption.WRITE);
        } catch (IOException e) {
            System.err.println("zarvid: cannot write the command journal: " + e.getMessage());
        }
    }

    /** Puts back a volume that a ring raised when the app ended without its restore (a crash). */
    @Override
    public void request() {
        // The core asks at every start, on the GL thread before its first screen: without a
        // restore pending (nearly always) the media part is not even loaded.
        if (getCurrentActivity() == 0 && Files.exists(folder.resolve(SinkVolume.FILE))) {
            MediaCommands.restoreVolume();
        }
    }

    @Override
    public void functionMp3() {
        MediaCommands.soundLists();
    }

    @Override
    public void functionRec() {
        MediaCommands.record();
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
