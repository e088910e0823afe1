package com.brellix.zarvid.desktop.media;

import com.brellix.zarvid.BuildInfo;
import com.brellix.zarvid.desktop.service.WakeTimer;

import java.awt.BorderLayout;
import javax.swing.JCheckBox;
import javax.swing.JOptionPane;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.JTextArea;
import javax.swing.SwingUtilities;

/** The control button's box: the version, the licences, the gentle start, and Quit. */
public final class ControlBox {
    private ControlBox() {
    }

    /** The version and licence lines as the box shows them. */
    public static String text() {
        return "Zarvid " + BuildInfo.VERSION + "\n\n"
                + "Fonts: GodoM, a subset of Noto Sans CJK KR (Adobe), and the bitmap fonts made from it:\n"
                + "SIL Open Font License 1.1.\n"
                + "SDL2, SDL2_image and SDL2_mixer: zlib licence. FreeType: FreeType License.\n"
                + "SQLite: public domain. Boost: Boost Software License 1.0. libcurl: curl licence.\n"
                + "pugixml and nlohmann-json: MIT licence. OpenJDK: GPL 2 with the Classpath Exception.\n\n"
                + (WakeTimer.wakesMachine().orElse(true) ? "" : MediaTexts.text(MediaTexts.NO_WAKE_FROM_SUSPEND) + "\n")
                + MediaTexts.text(MediaTexts.QUIT_NOTE);
    }

    /** Without a display the version goes out as a toast; Quit runs quit for good. */
    public static void show(Reports reports, Runnable quit, RingSettings settings) {
        if (!DesktopSession.hasDisplay()) {
            reports.toast("Zarvid " + BuildInfo.VERSION);
            return;
        }
        SwingUtilities.invokeLater(() -> {
            DesktopLook.use();
            JTextArea area = new JTextArea(text(), 10, 60);
            area.setEditable(false);
            area.setLineWrap(true);
            area.setWrapStyleWord(true);
            JCheckBox gentle = new JCheckBox(MediaTexts.text(MediaTexts.GENTLE_START), settings.gentleStart());
            gentle.addActionListener(event -> settings.setGentleStart(gentle.isSelected()));
            JPanel content = new JPanel(new BorderLayout(0, 8));
            content.add(new JScrollPane(area), BorderLayout.CENTER);
            content.add(gentle, BorderLayout.SOUTH);
            Object[] options = {MediaTexts.text(MediaTexts.CLOSE), MediaTexts.text(MediaTexts.QUIT)};
            int chosen = JOptionPane.showOptionDialog(null, content, "Zarvid",
                    JOptionPane.DEFAULT_OPTION, JOptionPane.INFORMATION_MESSAGE, null, options, options[0]);
            if (chosen == 1) {
                quit.run();
            }
        });
    }
}
