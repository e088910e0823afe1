-- Three alarms ahead of a clock pinned at Monday 2026-03-02 07:30:00, the help overlay dismissed.
-- Columns: memo, fileName, filePath, altimer, weekOn, year, month, day, hour24, minute, second, ampm, hour12,
--          sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour, offMinute, offSecond
UPDATE config SET tuto = 1;
INSERT INTO zarvid VALUES ('Dentist', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Vitamins', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 99, 99, 8, 0, 0, 0, 8, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Gym', 'normal.ogg', 'mp3/normal.ogg', 1, 1, 0, 0, 0, 6, 45, 0, 0, 6, 0,1,0,0,0,1,0, 1, 0,0,0,0);
