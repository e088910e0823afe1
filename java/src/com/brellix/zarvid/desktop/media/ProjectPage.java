package com.brellix.zarvid.desktop.media;

import java.util.List;

/** The project's web page, opened with the desktop's opener. */
public final class ProjectPage {
    /** "zarvid.projectPage" replaces it, e.g. for a fork's own page. */
    public static final String URL = "https://github.com/brellix/zarvid";

    private ProjectPage() {
    }

    public static String url() {
        String page = System.getProperty("zarvid.projectPage");
        return page != null && (page.startsWith("https://") || page.startsWith("http://")) ? page : URL;
    }

    /** The URL is one argument of xdg-open's, never part of a shell line. */
    public static List<String> command() {
        return List.of("xdg-open", url());
    }

    /** Waits for the opener, which hands the page to the browser and returns. */
    public static void open(CommandRunner runner, Reports reports) {
        if (runner.run(command()) == null) {
            reports.toast(MediaTexts.text(MediaTexts.NO_OPENER));
        }
    }
}
