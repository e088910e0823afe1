-- One entry of every kind and every sound, as the editor and the switches leave them; the clock of the tests
-- that read it stands at Monday 2026-03-02 07:30:00.
INSERT INTO zarvid VALUES ('Dentist', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 5, 14, 30, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Birthday', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 99, 3, 1, 8, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Rent', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 99, 31, 9, 15, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Payday', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 99, 98, 18, 0, 0, 1, 6, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Wake up', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 99, 6, 45, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Stretch', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 2, 99, 20, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Gym', 'normal.ogg', 'mp3/normal.ogg', 1, 1, 2026, 3, 2, 19, 0, 0, 1, 7, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Nap', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 99, 13, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Tea', 'normal.ogg', 'mp3/normal.ogg', 2, 0, 2026, 3, 2, 7, 45, 30, 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Pasta', 'normal.ogg', 'mp3/normal.ogg', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4);
INSERT INTO zarvid VALUES ('Voice', 'rec1.m4a', '/sdcard/.tovilo_alarm/rec1.m4a', 1, 0, 2026, 4, 1, 7, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Song', 'song.mp3', '/sdcard/Music/song.mp3', 1, 0, 2026, 3, 99, 21, 10, 0, 1, 9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
INSERT INTO zarvid VALUES ('Quote''s "mark"', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 12, 24, 0, 5, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
