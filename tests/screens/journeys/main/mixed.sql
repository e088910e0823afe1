-- One entry of every kind, for a clock pinned at Monday 2026-03-02 07:30:00.
-- Columns: memo, fileName, filePath, altimer, weekOn, year, month, day, hour24, minute, second, ampm, hour12,
--          sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour, offMinute, offSecond
UPDATE config SET tuto = 1;
INSERT INTO zarvid VALUES ('Dentist', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Vitamins', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 99, 99, 8, 0, 0, 0, 8, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Gym', 'normal.ogg', 'mp3/normal.ogg', 1, 1, 0, 0, 0, 6, 45, 0, 0, 6, 0,1,0,0,0,1,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Stretch', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 99, 99, 99, 5, 0, 0, 99, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Rent', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 99, 25, 9, 0, 0, 0, 9, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Invoices', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 99, 98, 17, 0, 0, 1, 5, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Birthday', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 7, 14, 10, 0, 0, 0, 10, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Pasta', 'normal.ogg', 'mp3/normal.ogg', 2, 0, 2026, 3, 2, 7, 42, 30, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Laundry', 'normal.ogg', 'mp3/normal.ogg', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,0,0,0,0,0,0, 0, 1,2,3,4);
INSERT INTO zarvid VALUES ('Old meeting', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 10, 11, 0, 0, 0, 11, 0,0,0,0,0,0,0, 0, 0,0,0,0);
