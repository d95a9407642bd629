-- Fast find's tests: a code table of 30 items of concern 1, company 1.
CREATE TABLE kod_parit (conc TEXT, hevra TEXT, kod TEXT, teur TEXT, eteur TEXT);
INSERT INTO kod_parit WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) SELECT '1', '1', printf('P%02d', i), 'פריט ' || i, 'Item ' || i FROM n;
-- A code table keyed by date (kept as 'YYYY-MM-DD').
CREATE TABLE kod_taarich (conc TEXT, hevra TEXT, kod TEXT, teur TEXT, eteur TEXT);
INSERT INTO kod_taarich VALUES
  ('1', '1', '2020-01-15', 'ינואר', 'January'),
  ('1', '1', '2020-02-01', 'פברואר', 'February'),
  ('1', '1', '2020-03-10', 'מרץ', 'March');
