-- What the demo's station is shown beside demo_db.sql (which its tests read
-- as it stands): every city code with its English description, for the
-- English interface's fast-find list.
UPDATE kod_ir SET eteur = 'Rehovot' WHERE kod = '09';
