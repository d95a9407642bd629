-- One shown link for format FONE, format code K1; none for FNONE.
INSERT INTO ect58 VALUES
  ('1', '1', 'FONE', 'K1', 1, 'הזמנות', 'prog1', 'T1', 1, 'trig', NULL, NULL, NULL, NULL, NULL);
INSERT INTO ect59 VALUES
  ('1', '1', 'FONE', 'K1', 1, 's1', 'd1', 'm1', NULL, NULL, NULL, NULL, NULL);
