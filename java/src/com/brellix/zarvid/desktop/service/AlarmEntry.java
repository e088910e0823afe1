package com.brellix.zarvid.desktop.service;

/** What the service needs of one alarm record: its moment fields, switch and memo. */
public final class AlarmEntry {
    public static final int ALARM = 1;
    public static final int TIMER = 2;

    public final int rowid;
    public final String memo;
    public final int altimer;
    public final int weekOn;
    public final int year;
    public final int month;
    public final int day;
    public final int hour24;
    public final int minute;
    public final int second;
    /** Sunday first, 1 = rings that day. */
    private final int[] weekdays;
    public final int onoff;

    public AlarmEntry(int rowid, String memo, int altimer, int weekOn, int year, int month, int day, int hour24,
            int minute, int second, int[] weekdays, int onoff) {
        if (weekdays.length != 7) {
            throw new IllegalArgumentException("seven weekday flags, not " + weekdays.length);
        }
        this.rowid = rowid;
        this.memo = memo == null ? "" : memo;
        this.altimer = altimer;
        this.weekOn = weekOn;
        this.year = year;
        this.month = month;
        this.day = day;
        this.hour24 = hour24;
        this.minute = minute;
        this.second = second;
        this.weekdays = weekdays.clone();
        this.onoff = onoff;
    }

    public boolean switchedOn() {
        return onoff == 1;
    }

    public boolean isTimer() {
        return altimer == TIMER;
    }

    /** The layout the core's calendar takes. */
    int[] packed() {
        int[] packed = new int[15];
        packed[0] = altimer;
        packed[1] = weekOn;
        packed[2] = year;
        packed[3] = month;
        packed[4] = day;
        packed[5] = hour24;
        packed[6] = minute;
        packed[7] = second;
        System.arraycopy(weekdays, 0, packed, 8, 7);
        return packed;
    }
}
