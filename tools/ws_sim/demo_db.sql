-- The stand-in web service's demo database: a small Hebrew host database
-- for concern 1, company 1, with the code tables, lookup definitions and
-- links of the demo screen's format DEMO01. Each statement ends with a ";"
-- at the end of its line.

-- The service itself: its name, the secondary database, the users that may
-- connect (to which database), and the where-clauses it gives by function.
CREATE TABLE ws_service (name TEXT PRIMARY KEY, value TEXT);
INSERT INTO ws_service VALUES ('service_name', 'ws_sim demo'), ('secondary_db', 'veltra_sec');
CREATE TABLE ws_users (dbase TEXT, user_name TEXT, password TEXT);
INSERT INTO ws_users VALUES ('veltra', 'demo', 'demo123'), ('veltra_sec', 'demo', 'demo123');
CREATE TABLE ws_where (function_name TEXT PRIMARY KEY, where_str TEXT);
INSERT INTO ws_where VALUES ('get_open_cities', 'sagur = 0');

-- The users' databases, as the login's web-service probe reads them.
CREATE TABLE KOV_1 (USER_NAME TEXT, Dbase TEXT);
INSERT INTO KOV_1 VALUES ('demo', 'veltra');

-- Code tables: code, description, English description, closed flag.
CREATE TABLE kod_ir (conc TEXT, hevra TEXT, kod TEXT, teur TEXT, eteur TEXT, sagur INTEGER DEFAULT 0);
INSERT INTO kod_ir VALUES
  ('1', '1', '01', 'ירושלים', 'Jerusalem', 0),
  ('1', '1', '02', 'תל אביב', 'Tel Aviv', 0),
  ('1', '1', '03', 'חיפה', 'Haifa', 0),
  ('1', '1', '04', 'באר שבע', 'Beer Sheva', 0),
  ('1', '1', '05', 'אילת', 'Eilat', 0),
  ('1', '1', '06', 'נצרת', 'Nazareth', 0),
  ('1', '1', '07', 'טבריה', 'Tiberias', 0),
  ('1', '1', '08', 'עכו', 'Acre', 1),
  ('1', '1', '09', 'רחובות', NULL, 0),
  ('1', '1', '10', 'מודיעין', 'Modiin', 0);
CREATE TABLE kod_mahlaka (conc TEXT, hevra TEXT, kod TEXT, teur TEXT, eteur TEXT, sagur INTEGER DEFAULT 0);
INSERT INTO kod_mahlaka VALUES
  ('1', '1', '100', 'הנהלת חשבונות', 'Accounts', 0),
  ('1', '1', '200', 'מכירות', 'Sales', 0),
  ('1', '1', '300', 'רכש', 'Purchasing', 0),
  ('1', '1', '400', 'מחסן', 'Store', 0);
CREATE TABLE ect_sugim (conc TEXT, hevra TEXT, sug TEXT, kod TEXT, teur TEXT, eteur TEXT, sagur INTEGER DEFAULT 0);
INSERT INTO ect_sugim VALUES
  ('1', '1', 'LAKOACH', 'A', 'לקוח פרטי', 'Private', 0),
  ('1', '1', 'LAKOACH', 'B', 'לקוח עסקי', 'Business', 0),
  ('1', '1', 'LAKOACH', 'C', 'מוסד', 'Institution', 0);

-- Lookup definitions of the fields of a format (ect57, ect23, ect571); the
-- demo's order screen (format ORD01) looks its city code up in kod_ir.
CREATE TABLE ect57 (format TEXT, makor_sade TEXT, seder INTEGER, sade TEXT, tavla_iturit TEXT, sug_iturit TEXT,
                    where_str TEXT, key_1 TEXT, key_2 TEXT, key_3 TEXT);
INSERT INTO ect57 VALUES
  ('DEMO01', '0', 1, 'kod_ir', 'kod_ir', 'KOD', NULL, 'kod', NULL, NULL),
  ('DEMO01', '0', 2, 'sug_lakoach', 'LAKOACH', 'SUG', NULL, 'kod', NULL, NULL),
  ('DEMO01', '0', 3, 'mahlaka', 'kod_mahlaka', 'OTHER', 'sagur = 0', 'kod', NULL, NULL),
  ('DEMO01', '0', 4, 'hearot', NULL, 'KOD', NULL, NULL, NULL, NULL),
  ('ORD01', '0', 1, 'kod_ir', 'kod_ir', 'KOD', NULL, 'kod', NULL, NULL);
CREATE TABLE ect23 (format TEXT, makor_sade TEXT, seder INTEGER, sade TEXT, tavla_sade TEXT);
INSERT INTO ect23 VALUES
  ('DEMO01', '0', 1, 'kod_ir', 'lakoach.kod_ir'),
  ('DEMO01', '0', 2, 'sug_lakoach', 'lakoach.sug'),
  ('DEMO01', '0', 3, 'mahlaka', 'lakoach.mahlaka'),
  ('DEMO01', '0', 4, 'hearot', 'lakoach.hearot'),
  ('ORD01', '0', 1, 'kod_ir', 'kod_ir');
CREATE TABLE ect571 (format TEXT, seder INTEGER, sade TEXT);
INSERT INTO ect571 VALUES ('DEMO01', 1, 'teur_ir'), ('DEMO01', 1, 'eteur_ir');

-- Lookup definitions of a query's parameters (ect87).
CREATE TABLE ect87 (conc TEXT, hevra TEXT, user_name TEXT, knisa TEXT, mis_sheilta TEXT, mis_ratz INTEGER,
                    tavla_iturit TEXT, sug_iturit TEXT, where_str TEXT, key_iturit TEXT, teur_sade TEXT);
INSERT INTO ect87 VALUES
  ('0', '0', ' ', '00011', '1', 1, 'kod_ir', 'KOD', NULL, 'kod', 'עיר'),
  ('1', '1', ' ', '00011', '1', 2, 'LAKOACH', 'SUG', NULL, 'kod', 'סוג לקוח'),
  ('1', '1', 'demo', '00011', '1', 3, 'kod_mahlaka', 'OTHER', 'sagur = 0', 'kod', 'מחלקה');

-- Links of a format (ect58) and their field mappings (ect59).
CREATE TABLE ect58 (conc TEXT, hevra TEXT, format TEXT, kod_format TEXT, link_seder INTEGER, teur TEXT,
                    prog_to_run TEXT, format_yaad TEXT, show_link INTEGER, triger_by_sade TEXT,
                    op_field_1 TEXT, op_field_2 TEXT, op_field_3 TEXT, op_field_4 TEXT, op_field_5 TEXT);
INSERT INTO ect58 VALUES
  ('1', '1', 'DEMO01', '0', 1, 'כרטיס לקוח', 'lak001', 'LAK01', 1, 'kod_lakoach', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'DEMO01', '0', 2, 'הזמנות', 'hzm001', 'HZM01', 1, 'kod_lakoach', NULL, NULL, NULL, NULL, NULL),
  ('0', '0', 'DEMO01', '0', 3, 'יתרות', 'ytr001', 'YTR01', 0, 'kod_lakoach', NULL, NULL, NULL, NULL, NULL),
  -- The demo's order screen: its orders of the same city, and the
  -- customer's card.
  ('0', '0', 'ORD01', '0', 1, 'הזמנות העיר', '00011', 'ORD01', 1, 'kod_ir', NULL, NULL, NULL, NULL, NULL),
  ('0', '0', 'ORD01', '0', 2, 'כרטיס לקוח', '00012', 'LAK01', 1, 'cust_name', NULL, NULL, NULL, NULL, NULL);
CREATE TABLE ect59 (conc TEXT, hevra TEXT, format TEXT, kod_format TEXT, link_seder INTEGER, sade_makor TEXT,
                    sade_yaad TEXT, mechdal TEXT, op_field_1 TEXT, op_field_2 TEXT, op_field_3 TEXT,
                    op_field_4 TEXT, op_field_5 TEXT);
INSERT INTO ect59 VALUES
  ('1', '1', 'DEMO01', '0', 1, 'kod_lakoach', 'kod', '', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'DEMO01', '0', 1, 'shem', 'shem_lakoach', '', NULL, NULL, NULL, NULL, NULL),
  ('1', '1', 'DEMO01', '0', 2, 'kod_lakoach', 'lakoach', '', NULL, NULL, NULL, NULL, NULL),
  ('0', '0', 'DEMO01', '0', 3, 'kod_lakoach', 'kod', '0', NULL, NULL, NULL, NULL, NULL),
  ('0', '0', 'ORD01', '0', 1, 'kod_ir', 'kod_ir', '', NULL, NULL, NULL, NULL, NULL),
  ('0', '0', 'ORD01', '0', 2, 'cust_name', 'shem', '', NULL, NULL, NULL, NULL, NULL),
  ('0', '0', 'ORD01', '0', 2, 'ord_no', 'hazmana', '', NULL, NULL, NULL, NULL, NULL);
