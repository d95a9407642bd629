-- One link for format FLNK, format code K2: the program of menu node 00012,
-- triggered by S1, passing S1 to T1 (default d1) and S2 to T2 (default a
-- date).
INSERT INTO ect58 VALUES
  ('1', '1', 'FLNK', 'K2', 1, 'הזמנות הלקוח', '00012', 'T1', 1, 'S1', NULL, NULL, NULL, NULL, NULL);
INSERT INTO ect59 VALUES
  ('1', '1', 'FLNK', 'K2', 1, 'S1', 'T1', 'd1', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'FLNK', 'K2', 1, 'S2', 'T2', '2024-01-01', NULL, NULL, NULL, NULL, NULL);
