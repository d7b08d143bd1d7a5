-- What a newcomer needs to try every road of the demo installation at once, written into its new
-- company database (before its first login brings it up to the program's version): the chart's
-- synthetic accounts that the registers' posting templates and the stock posting rules name, a
-- warehouse with its cost accounts and posting rules, a few items and counterparties.
-- Run by scripts/demo-dane.sh, which puts the year before the database's in place of @ROK_POPRZEDNI@.
-- One transaction: a failure leaves the database as the creation made it.
SET BAIL ON;

-- The chart: synthetic accounts under the root (ID 0); the VAT account with its two analytic
-- accounts (input and output VAT) that the registers' templates name. A union of literals is
-- of the longest literal's fixed length: its texts are trimmed, or they would be stored with
-- trailing blanks.
INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, ROZRACHUNKOWE, BILANSOWE,
                         DOZ_KSIEG, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, TRIM(k.NAZWA), TRIM(k.SYMBOL), TRIM(k.SYMBOL), k.SLOWNIK, k.ROZRACH, k.BILANS, 1, 'DEMO', CURRENT_TIMESTAMP
  FROM (
    SELECT '080' AS SYMBOL, 'Środki trwałe w budowie' AS NAZWA, 0 AS SLOWNIK, 0 AS ROZRACH, 1 AS BILANS FROM RDB$DATABASE
    UNION ALL SELECT '100', 'Kasa', 0, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT '130', 'Rachunek bieżący', 0, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT '201', 'Rozrachunki z odbiorcami', 2, 1, 1 FROM RDB$DATABASE
    UNION ALL SELECT '202', 'Rozrachunki z dostawcami', 2, 1, 1 FROM RDB$DATABASE
    UNION ALL SELECT '221', 'Rozrachunki z tytułu podatku VAT', 0, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT '300', 'Rozliczenie zakupu', 0, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT '310', 'Materiały', 0, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT '401', 'Zużycie materiałów i energii', 0, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT '402', 'Usługi obce', 0, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT '490', 'Rozliczenie kosztów', 0, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT '700', 'Przychody ze sprzedaży usług', 0, 0, 1 FROM RDB$DATABASE
    UNION ALL SELECT '730', 'Przychody ze sprzedaży towarów', 0, 0, 1 FROM RDB$DATABASE
  ) k
  WHERE NOT EXISTS (SELECT 1 FROM JV_PLANKONT p WHERE p.NAZWA_WYSWIETLANA = k.SYMBOL);

INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, ROZRACHUNKOWE, BILANSOWE,
                         DOZ_KSIEG, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1), s.ID, 0, TRIM(a.NAZWA), TRIM(a.SYMBOL), TRIM(a.NUMER), 0, 0, 1, 1, 'DEMO', CURRENT_TIMESTAMP
  FROM (
    SELECT '221-1' AS SYMBOL, '1' AS NUMER, 'VAT naliczony' AS NAZWA FROM RDB$DATABASE
    UNION ALL SELECT '221-2', '2', 'VAT należny' FROM RDB$DATABASE
  ) a
  JOIN JV_PLANKONT s ON s.NAZWA_WYSWIETLANA = '221'
  WHERE NOT EXISTS (SELECT 1 FROM JV_PLANKONT p WHERE p.NAZWA_WYSWIETLANA = a.SYMBOL);

-- Counterparties: two suppliers and a customer (synthetic names and tax numbers).
INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, NAZWA_JV, KOD_JV, KOD_POCZT, POCZTA, MIEJSCOWOSC, ULICA,
                        BUDYNEK, NIP, PLATNIK_VAT, WIDOCZNY, DODAL, DATA_DODANIA)
  VALUES (GEN_ID(GEN_KL_KONTAKT_ID, 1), 0, 1, 0, 'Hurtownia Kartka', 'Hurtownia Papiernicza Kartka Sp. z o.o.',
          'Hurtownia Papiernicza Kartka', '00001', '30-001', 'Kraków', 'Kraków', 'Papiernicza', '12', '5250000015', 1, 1,
          'DEMO', CURRENT_TIMESTAMP);
INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, NAZWA_JV, KOD_JV, KOD_POCZT, POCZTA, MIEJSCOWOSC, ULICA,
                        BUDYNEK, NIP, PLATNIK_VAT, WIDOCZNY, DODAL, DATA_DODANIA)
  VALUES (GEN_ID(GEN_KL_KONTAKT_ID, 1), 0, 1, 0, 'Paliwa Przykład', 'Stacja Paliw Przykład S.A.', 'Stacja Paliw Przykład',
          '00002', '40-001', 'Katowice', 'Katowice', 'Drogowa', '5', '6770000022', 1, 1, 'DEMO', CURRENT_TIMESTAMP);
INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, NAZWA_JV, KOD_JV, KOD_POCZT, POCZTA, MIEJSCOWOSC, ULICA,
                        BUDYNEK, NIP, PLATNIK_VAT, WIDOCZNY, DODAL, DATA_DODANIA)
  VALUES (GEN_ID(GEN_KL_KONTAKT_ID, 1), 0, 0, 1, 'Szkoła nr 1', 'Szkoła Podstawowa nr 1 w Przykładowie', 'Szkoła Podstawowa nr 1',
          '00003', '00-950', 'Przykładowo', 'Przykładowo', 'Szkolna', '3', '9510000038', 1, 1, 'DEMO', CURRENT_TIMESTAMP);

-- A warehouse that posts to the ledger, its month of December of the year before closed, so
-- that January is its first month; numbers given by the program.
INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_SERIA, CZY_JV, CZY_NUMERY_AUTO, BLOKADA_BO)
  VALUES (GEN_ID(GEN_KL_MAGAZYNY_ID, 1), '01', 'Magazyn główny', '@ROK_POPRZEDNI@-12-31', 0, 1, 1, 0);

-- Items in the basic material account, in units of the start data, coded by the item mask.
INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA, BLOKADA, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_KL_INDEKSY_ID, 1), 1, j.ID, TRIM(i.INDEKS), TRIM(i.NAZWA), 0, 'DEMO', CURRENT_TIMESTAMP
  FROM (
    SELECT '100-001-000001' AS INDEKS, 'Papier ksero A4' AS NAZWA, 'ryza' AS JM, 1 AS KOLEJ FROM RDB$DATABASE
    UNION ALL SELECT '100-001-000002', 'Toner do drukarki', 'szt.', 2 FROM RDB$DATABASE
    UNION ALL SELECT '100-002-000001', 'Olej napędowy', 'litr', 3 FROM RDB$DATABASE
    UNION ALL SELECT '100-003-000001', 'Cement portlandzki', 'kg', 4 FROM RDB$DATABASE
  ) i
  JOIN KL_JEDNOSTKI j ON j.SYMBOL = i.JM
  ORDER BY i.KOLEJ;

-- The cost accounts an issue and an inventory shortage of the warehouse take.
INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV)
  SELECT GEN_ID(GEN_XQ_KONTA_JV_ID, 1), m.ID, k.ID, p.ID
  FROM KL_MAGAZYNY m, XQ_KODY_DOK k, JV_PLANKONT p
  WHERE m.NR_MAGAZYNU = '01' AND k.ID IN (7, 10, 15) AND p.NAZWA_WYSWIETLANA = '401';

-- The posting rules of the stock documents: a receipt debits the materials and credits the
-- purchase settlement, an issue, a disposal and a shortage move the materials to their usage,
-- a surplus back.
INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA)
  SELECT GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), r.KOD, -1, -1, NULL, 1, r.WN, r.MA
  FROM (
    SELECT 1 AS KOD, '310' AS WN, '300' AS MA, 1 AS KOLEJ FROM RDB$DATABASE
    UNION ALL SELECT 7, '401', '310', 2 FROM RDB$DATABASE
    UNION ALL SELECT 10, '401', '310', 3 FROM RDB$DATABASE
    UNION ALL SELECT 14, '310', '401', 4 FROM RDB$DATABASE
    UNION ALL SELECT 15, '401', '310', 5 FROM RDB$DATABASE
  ) r
  ORDER BY r.KOLEJ;

-- The stock parameters: the ledger code of the posting run's documents (PK) and the account of
-- inventory differences.
UPDATE XQ_PARAMETRY SET ID_KODU_DOK_XQ = (SELECT ID FROM JV_KODY_DOK WHERE KOD = 'PK'),
                        ID_KONTA_JV_ODCHYLEN = (SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '401')
  WHERE ID = 1;

COMMIT;
