-- The overlay dismissed and the review prompt rated: the journeys start on the plain list.
UPDATE config SET tuto = 1, review = 1;
