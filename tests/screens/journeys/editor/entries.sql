-- Entries for the editor's journeys, for a clock pinned at Monday 2026-03-02 07:30:00 (Asia/Seoul).
-- Columns: memo, fileName, filePath, altimer, weekOn, year, month, day, hour24, minute, second, ampm, hour12,
--          sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour, offMinute, offSecond
UPDATE config SET tuto = 1;
-- 1: one shot on Thursday 5 March at 14:30.
INSERT INTO zarvid VALUES ('Dentist', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0);
-- 2: Mondays and Fridays at 06:45, kept without a date (its date fields 0).
INSERT INTO zarvid VALUES ('Gym', 'normal.ogg', 'mp3/normal.ogg', 1, 1, 0, 0, 0, 6, 45, 0, 0, 6, 0,1,0,0,0,1,0, 1, 0,0,0,0);
-- 3: a timer running until Tuesday 09:42:30, 1 day 2 hours 12 minutes 30 seconds from now.
INSERT INTO zarvid VALUES ('Pasta', 'normal.ogg', 'mp3/normal.ogg', 2, 0, 2026, 3, 3, 9, 42, 30, 0, 9, 0,0,0,0,0,0,0, 1, 0,0,0,0);
