-- What rings at Monday 2016-02-29 14:05:00: an alarm with a memo (rowid 1) and a timer
-- without one (rowid 2). The help overlay was dismissed at an earlier start. Both are switched
-- off, so that once the ringing screen has ended the alarm service has nothing armed and the
-- program ends too (the screen reads the ringing entry whatever its switch says).
-- Columns: memo, fileName, filePath, altimer, weekOn, year, month, day, hour24, minute, second, ampm, hour12,
--          sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour, offMinute, offSecond
UPDATE config SET tuto = 1;
INSERT INTO zarvid VALUES ('Morning run', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2016, 2, 29, 14, 5, 0, 1, 2, 0,0,0,0,0,0,0, 0, 0,0,0,0);
INSERT INTO zarvid VALUES ('', 'gone.mp3', '/sdcard/Music/gone.mp3', 2, 0, 2016, 2, 29, 14, 5, 0, 1, 2, 0,0,0,0,0,0,0, 0, 0,0,0,0);
