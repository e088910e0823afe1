-- The empty database the app ships and copies into place on first start.
-- Statements read the alarm table by position: keep exactly these 25 columns
-- in this order, and no column aliasing the rowid.
CREATE TABLE zarvid (
    memo TEXT,
    fileName TEXT,
    filePath TEXT,
    altimer INTEGER,
    weekOn INTEGER,
    year INTEGER,
    month INTEGER,
    day INTEGER,
    hour24 INTEGER,
    minute INTEGER,
    second INTEGER,
    ampm INTEGER,
    hour12 INTEGER,
    sun INTEGER,
    mon INTEGER,
    tue INTEGER,
    wed INTEGER,
    thu INTEGER,
    fri INTEGER,
    sat INTEGER,
    onoff INTEGER,
    offDay INTEGER,
    offHour INTEGER,
    offMinute INTEGER,
    offSecond INTEGER
);

-- The settings: exactly one row, read and written without a condition.
CREATE TABLE config (
    character TEXT,
    tuto INTEGER,
    review INTEGER
);
INSERT INTO config (character, tuto, review) VALUES ('', 0, 0);

-- The stable UIDs that calendar files name the entries by; a file made
-- before this table gets it at its first calendar export or import.
CREATE TABLE calendarLink (
    uid TEXT,
    entry INTEGER
);
