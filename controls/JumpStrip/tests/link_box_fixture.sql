-- Link definitions beside the demo database's. Format F1, format code K1:
-- link 1 with three mappings (padded values), link 2 not shown, link 3;
-- besides them link 4 of format code 0 (company 0) and link 1 of format
-- code 0, which K1 redefines. Format F2, format code K2: 30 shown links.
INSERT INTO ect58 VALUES
  ('1', '1', 'F1', 'K1', 1, '  teur ', '  prog', 'T1', 1, 'trig ', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'F1', 'K1', 2, 'נסתר', 'prog2', 'T2', 0, 'trig', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'F1', 'K1', 3, 'שלישי', 'prog3', 'T3', 1, 'trig', NULL, NULL, NULL, NULL, NULL),
  ('0', '0', 'F1', '0', 4, 'כללי', 'prog4', 'T4', 1, 'trig', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'F1', '0', 1, 'ישן', 'prog0', 'T0', 1, 'trig', NULL, NULL, NULL, NULL, NULL);
INSERT INTO ect59 VALUES
  ('1', '1', 'F1', 'K1', 1, ' s1', 'd1 ', 'm1', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'F1', 'K1', 1, 's2', 'd2', 'm2', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'F1', 'K1', 1, 's3', 'd3', 'm3', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'F1', 'K1', 2, 'a', 'b', 'c', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'F1', 'K1', 3, 'x', 'y', NULL, NULL, NULL, NULL, NULL, NULL),
  ('0', '0', 'F1', '0', 4, 'g', 'h', 'i', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'F1', '0', 1, 'o', 'p', 'q', NULL, NULL, NULL, NULL, NULL);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
  INSERT INTO ect58 SELECT '1', '1', 'F2', 'K2', i, printf('קישור %d', i), printf('p%02d', i), 'T', 1, 't',
                           NULL, NULL, NULL, NULL, NULL FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
  INSERT INTO ect59 SELECT '1', '1', 'F2', 'K2', i, 's', 'd', 'm', NULL, NULL, NULL, NULL, NULL FROM n;
