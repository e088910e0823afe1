package com.brellix.zarvid.desktop.media;

import java.awt.BorderLayout;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import javax.swing.BorderFactory;
import javax.swing.JButton;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.SwingConstants;
import javax.swing.SwingUtilities;
import javax.swing.Timer;
import javax.swing.WindowConstants;

/**
 * A small always-on-top window with the elapsed time and a Stop button, which
 * has the focus so that Return or Space stops too. Closing it stops as well.
 */
public final class StopWindow implements StopControl {
    private JFrame frame;
    private Timer ticker;

    /** A window when the desktop has a display, else no control at all. */
    public static StopControl forDesktop() {
        return DesktopSession.hasDisplay() ? new StopWindow() : StopControl.NONE;
    }

    @Override
    public void open(Runnable onStop) {
        long started = System.nanoTime();
        SwingUtilities.invokeLater(() -> {
            DesktopLook.use();
            frame = new JFrame("Zarvid");
            frame.setDefaultCloseOperation(WindowConstants.DO_NOTHING_ON_CLOSE);
            frame.setAlwaysOnTop(true);
            JLabel caption = new JLabel(MediaTexts.text(MediaTexts.RECORDING), SwingConstants.CENTER);
            JLabel elapsed = new JLabel("00:00", SwingConstants.CENTER);
            elapsed.setFont(elapsed.getFont().deriveFont(Font.BOLD, 28f));
            JButton stop = new JButton(MediaTexts.text(MediaTexts.STOP));
            stop.addActionListener(event -> onStop.run());
            frame.addWindowListener(new WindowAdapter() {
                @Override
                public void windowClosing(WindowEvent event) {
                    onStop.run();
                }
            });
            JPanel panel = new JPanel(new BorderLayout(8, 8));
            panel.setBorder(BorderFactory.createEmptyBorder(12, 16, 12, 16));
            panel.add(caption, BorderLayout.NORTH);
            panel.add(elapsed, BorderLayout.CENTER);
            panel.add(stop, BorderLayout.SOUTH);
            frame.setContentPane(panel);
            frame.getRootPane().setDefaultButton(stop);
            frame.pack();
            frame.setMinimumSize(new Dimension(240, 150));
            frame.setLocationByPlatform(true);
            ticker = new Timer(250, event -> {
                long seconds = (System.nanoTime() - started) / 1_000_000_000L;
                elapsed.setText(String.format("%02d:%02d", seconds / 60, seconds % 60));
            });
            ticker.start();
            frame.setVisible(true);
            stop.requestFocusInWindow();
        });
    }

    @Override
    public void close() {
        SwingUtilities.invokeLater(() -> {
            if (ticker != null) {
                ticker.stop();
            }
            if (frame != null) {
                frame.dispose();
            }
        });
    }
}
