-- The overlay dismissed and the review prompt rated; at Monday 2026-03-02 07:30 two one-shot alarms
-- lie ahead: "Gym" on Tuesday at 07:30 and "Call" on Tuesday at 09:00.
UPDATE config SET tuto = 1, review = 1;
INSERT INTO zarvid VALUES ('Gym', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 3, 7, 30, 0, 0, 7, 0,0,0,0,0,0,0, 1, 0,0,0,0);
INSERT INTO zarvid VALUES ('Call', 'normal.ogg', 'mp3/normal.ogg', 1, 0, 2026, 3, 3, 9, 0, 0, 0, 9, 0,0,0,0,0,0,0, 1, 0,0,0,0);
