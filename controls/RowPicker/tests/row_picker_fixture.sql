-- Tables for the list's row-limit and row-count cases, beside the demo
-- database: t30 has 30 rows, t10 10, t5 5, t_empty none, t_big 40,000;
-- t_nulls has a null shown field, a null key and padded values.
CREATE TABLE t30 (kod TEXT, teur TEXT, eteur TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
  INSERT INTO t30 SELECT printf('K%02d', i), printf('שורה %d', i), printf('row %d', i) FROM n;
CREATE TABLE t10 (kod TEXT, teur TEXT, eteur TEXT);
INSERT INTO t10 SELECT kod, teur, eteur FROM t30 LIMIT 10;
CREATE TABLE t5 (kod TEXT, teur TEXT, eteur TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5)
  INSERT INTO t5 SELECT printf('S%d', i), printf('שני %d', i), NULL FROM n;
CREATE TABLE t_empty (kod TEXT, teur TEXT, eteur TEXT);
CREATE TABLE t_big (kod TEXT, teur TEXT, eteur TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)
  INSERT INTO t_big SELECT printf('B%05d', i), printf('פריט %d', i), NULL FROM n;
CREATE TABLE t_nulls (kod TEXT, teur TEXT, eteur TEXT);
INSERT INTO t_nulls VALUES ('  N1  ', NULL, 'first'), (NULL, '  שם  ', '  second  '), ('N3', 'שלישי', NULL);
