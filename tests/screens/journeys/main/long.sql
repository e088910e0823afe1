-- Ten thousand entries for a clock pinned at Monday 2026-03-02 07:30:00: the ten kinds of mixed.sql in
-- turn, each memo numbered by its rowid ("Dentist 1", "Vitamins 2", ..., "Old meeting 10000").
UPDATE config SET tuto = 1;
CREATE TEMP TABLE kinds AS SELECT * FROM zarvid WHERE 0;
INSERT INTO kinds VALUES ('Dentist', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO kinds VALUES ('Vitamins', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 99, 99, 8, 0, 0, 0, 8, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO kinds VALUES ('Gym', 'normal.ogg', 'mp3/normal.ogg', 1, 1, 0, 0, 0, 6, 45, 0, 0, 6, 0,1,0,0,0,1,0, 1, 0,0,0,0);
INSERT INTO kinds VALUES ('Stretch', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 99, 99, 99, 5, 0, 0, 99, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO kinds VALUES ('Rent', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 99, 25, 9, 0, 0, 0, 9, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO kinds VALUES ('Invoices', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 99, 98, 17, 0, 0, 1, 5, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO kinds VALUES ('Birthday', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 7, 14, 10, 0, 0, 0, 10, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO kinds VALUES ('Pasta', 'normal.ogg', 'mp3/normal.ogg', 2, 0, 2026, 3, 2, 7, 42, 30, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO kinds VALUES ('Laundry', 'normal.ogg', 'mp3/normal.ogg', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,0,0,0,0,0,0, 0, 1,2,3,4);
INSERT INTO kinds VALUES ('Old meeting', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 10, 11, 0, 0, 0, 11, 0,0,0,0,0,0,0, 0, 0,0,0,0);
WITH RECURSIVE round(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM round WHERE n < 999)
INSERT INTO zarvid
SELECT memo || ' ' || (10 * n + kinds.rowid), fileName, filePath, altimer, weekOn, year, month, day, hour24, minute, second,
       ampm, hour12, sun, mon, tue, wed, thu, fri, sat, onoff, offDay, offHour, offMinute, offSecond
FROM round, kinds ORDER BY n, kinds.rowid;
