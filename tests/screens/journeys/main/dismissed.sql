-- The help overlay was dismissed at an earlier start.
UPDATE config SET tuto = 1;
