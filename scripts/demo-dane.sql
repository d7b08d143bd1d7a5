-- What a newcomer needs to try every road of the demo installation at once, written into its new
-- company database once it stands at the program's version: the chart of a budgetary unit (the
-- synthetic accounts the registers' posting templates and the stock posting rules name, the
-- settlement accounts with the counterparties' analytic accounts marked receivable or payable,
-- the accounts bound to the budget classification, the funds, the result and the off-balance
-- plan and commitment accounts), the classification's chapter, income paragraphs and cost
-- positions, the interest table, the company's bank with its account, the transfer parameters,
-- a warehouse with cost accounts and posting rules for every kind of stock document, a few items
-- and counterparties. What a person enters in the windows, written as those windows write it.
-- Run by scripts/demo-dane.sh, which puts the year before the database's in place of @ROK_POPRZEDNI@.
-- One transaction: a failure leaves the database as the creation made it.
SET BAIL ON;

-- The chart: synthetic accounts under the root (ID 0), the settlement accounts keeping the
-- counterparties' analytic accounts (receivables on 201, payables on 202, as the interest list and
-- the overdue lists find them), the current account keeping the bank's; 980 to 999 off the
-- balance; the VAT account with its two analytic accounts (input and output VAT) that the
-- registers' templates name. A union of literals is
-- of the longest literal's fixed length: its texts are trimmed, or they would be stored with
-- trailing blanks.
INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, ROZRACHUNKOWE, BILANSOWE,
                         DOZ_KSIEG, NALEZ_ZOB, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1), 0, 1, TRIM(k.NAZWA), TRIM(k.SYMBOL), TRIM(k.SYMBOL), k.SLOWNIK, k.ROZRACH, k.BILANS, 1, k.NZ,
         'DEMO', CURRENT_TIMESTAMP
  FROM (
    SELECT '011' AS SYMBOL, 'Środki trwałe' AS NAZWA, 0 AS SLOWNIK, 0 AS ROZRACH, 1 AS BILANS, 0 AS NZ FROM RDB$DATABASE
    UNION ALL SELECT '013', 'Pozostałe środki trwałe', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '020', 'Wartości niematerialne i prawne', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '071', 'Umorzenie środków trwałych i wartości niematerialnych', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '072', 'Umorzenie pozostałych środków trwałych', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '080', 'Środki trwałe w budowie', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '100', 'Kasa', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '130', 'Rachunek bieżący', 1, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '201', 'Rozrachunki z odbiorcami', 2, 1, 1, 1 FROM RDB$DATABASE
    UNION ALL SELECT '202', 'Rozrachunki z dostawcami', 2, 1, 1, 2 FROM RDB$DATABASE
    UNION ALL SELECT '221', 'Rozrachunki z tytułu podatku VAT', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '222', 'Rozliczenie dochodów budżetowych', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '223', 'Rozliczenie wydatków budżetowych', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '229', 'Pozostałe rozrachunki publicznoprawne', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '231', 'Rozrachunki z tytułu wynagrodzeń', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '234', 'Pozostałe rozrachunki z pracownikami', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '240', 'Pozostałe rozrachunki', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '300', 'Rozliczenie zakupu', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '310', 'Materiały', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '400', 'Amortyzacja', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '401', 'Zużycie materiałów i energii', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '402', 'Usługi obce', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '404', 'Wynagrodzenia', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '490', 'Rozliczenie kosztów', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '700', 'Przychody ze sprzedaży usług', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '720', 'Przychody z tytułu dochodów budżetowych', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '730', 'Przychody ze sprzedaży towarów', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '750', 'Przychody finansowe', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '751', 'Koszty finansowe', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '760', 'Pozostałe przychody operacyjne', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '761', 'Pozostałe koszty operacyjne', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '800', 'Fundusz jednostki', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '810', 'Dotacje budżetowe oraz środki z budżetu na inwestycje', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '855', 'Fundusz mienia zlikwidowanych jednostek', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '860', 'Wynik finansowy', 0, 0, 1, 0 FROM RDB$DATABASE
    UNION ALL SELECT '980', 'Plan finansowy wydatków budżetowych', 0, 0, 0, 0 FROM RDB$DATABASE
    UNION ALL SELECT '998', 'Zaangażowanie wydatków budżetowych roku bieżącego', 0, 0, 0, 0 FROM RDB$DATABASE
    UNION ALL SELECT '999', 'Zaangażowanie wydatków budżetowych przyszłych lat', 0, 0, 0, 0 FROM RDB$DATABASE
  ) k
  WHERE NOT EXISTS (SELECT 1 FROM JV_PLANKONT p WHERE p.NAZWA_WYSWIETLANA = k.SYMBOL);

INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, ROZRACHUNKOWE, BILANSOWE,
                         DOZ_KSIEG, NALEZ_ZOB, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1), s.ID, 0, TRIM(a.NAZWA), TRIM(a.SYMBOL), TRIM(a.NUMER), 0, 0, 1, 1, 0, 'DEMO', CURRENT_TIMESTAMP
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

-- The counterparties' analytic accounts on the settlement accounts, made as the chart makes them
-- for a counterparty code typed under 201 or 202: the code as the account's symbol part, bound
-- to the counterparty, its name and the synthetic's flags (receivable, payable) taken over.
INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, SLOWNIK_NALEZY, SLOWNIK_ID,
                         ROZRACHUNKOWE, BLOKADA, BILANSOWE, WALUTOWE, BO_NARASTAJACO, SALDO_DWUSTRONNE, NALEZ_ZOB, DOZ_KSIEG,
                         DATA_ZALOZENIA, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1), s.ID, 0, k.NAZWA_JV, s.NUMER || '-' || k.KOD_JV, '', 0, s.SLOWNIK_RODZAJ, k.ID,
         s.ROZRACHUNKOWE, s.BLOKADA, s.BILANSOWE, s.WALUTOWE, s.BO_NARASTAJACO, s.SALDO_DWUSTRONNE, s.NALEZ_ZOB, 1,
         CURRENT_DATE, 'DEMO', CURRENT_DATE
  FROM KL_KONTAKT k
  JOIN JV_PLANKONT s ON s.SYNTETYCZNE = 1 AND s.NUMER = IIF(k.ODBIORCA = 1, '201', '202')
  WHERE k.KOD_JV IN ('00001', '00002', '00003')
  ORDER BY k.KOD_JV;

-- The ledger settings of a budgetary unit: the receivables and payables accounts, the budget
-- classification shown in the account and posting editors.
UPDATE JV_PARAMETRY SET ID_KONTO_NAL = (SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201'),
                        ID_KONTO_ZOB = (SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '202'),
                        POKAZ_PARAGRAF = 1
  WHERE ID = 0;

-- The budget classification the unit works in: its chapter, the income paragraphs it collects
-- and the cost positions of the expenditure paragraphs it spends on.
INSERT INTO JV_DZIAL (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA)
  VALUES (GEN_ID(GEN_JV_DZIAL_ID, 1), '90017', 'Zakłady gospodarki komunalnej', 'DEMO', CURRENT_DATE);
INSERT INTO JV_PARAGRAFY (ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_JV_PARAGRAFY_ID, 1), TRIM(p.KOD), TRIM(p.NAZWA), 'DEMO', CURRENT_DATE
  FROM (
    SELECT '0830' AS KOD, 'Wpływy z usług' AS NAZWA, 1 AS KOLEJ FROM RDB$DATABASE
    UNION ALL SELECT '0970', 'Wpływy z różnych dochodów', 2 FROM RDB$DATABASE
  ) p
  WHERE NOT EXISTS (SELECT 1 FROM JV_PARAGRAFY x WHERE x.KOD_JV = p.KOD)
  ORDER BY p.KOLEJ;
INSERT INTO JV_PARAGRAFY_KOSZT (ID, PARAGRAF_ID, KOD_JV, NAZWA, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_JV_PARAGRAFY_KOSZT_ID, 1), p.ID, TRIM(k.KOD), TRIM(k.NAZWA), 'DEMO', CURRENT_DATE
  FROM (
    SELECT '4010' AS PAR, '01' AS KOD, 'Wynagrodzenia pracowników obsługi' AS NAZWA, 1 AS KOLEJ FROM RDB$DATABASE
    UNION ALL SELECT '4210', '01', 'Materiały biurowe', 2 FROM RDB$DATABASE
    UNION ALL SELECT '4210', '02', 'Paliwo', 3 FROM RDB$DATABASE
    UNION ALL SELECT '4260', '01', 'Energia elektryczna', 4 FROM RDB$DATABASE
    UNION ALL SELECT '4300', '01', 'Usługi pocztowe i telekomunikacyjne', 5 FROM RDB$DATABASE
    UNION ALL SELECT '4300', '02', 'Wywóz nieczystości', 6 FROM RDB$DATABASE
    UNION ALL SELECT '0830', '01', 'Opłaty za usługi komunalne', 7 FROM RDB$DATABASE
  ) k
  JOIN JV_PARAGRAFY p ON p.KOD_JV = k.PAR
  ORDER BY k.KOLEJ;

-- The company's bank: its account number (NRB), the bank file's format and a day's orders grouped.
INSERT INTO KL_BANKI (ID, KONTO, KOD_JV, NAZWA, OPIS, ADRES, PROCEDURA, GRUPOWANIE, DODAL, DATA_DODANIA)
  VALUES (GEN_ID(GEN_KL_BANKI_ID, 1), '41116022020000000061919046', '01', 'Bank Przykładowy', 'Rachunek bieżący jednostki',
          'ul. Bankowa 1, 00-950 Przykładowo', 1, 0, 'DEMO', CURRENT_DATE);

-- The analytic accounts the budget classification binds: the current account's per chapter and
-- paragraph (its first one the bank's own, which the transfers post to), the costs', the income
-- account's and the plan's and commitments' off the balance. The symbol is the synthetic's
-- number, the chapter and the paragraph with its cost position.
INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, SLOWNIK_RODZAJ, SLOWNIK_NALEZY, SLOWNIK_ID,
                         ROZRACHUNKOWE, BLOKADA, BILANSOWE, WALUTOWE, BO_NARASTAJACO, SALDO_DWUSTRONNE, NALEZ_ZOB, DOZ_KSIEG,
                         DZIAL_ID, PARAGRAF_ID, PARAGRAF_KOSZT_ID, DATA_ZALOZENIA, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_JV_PLANKONT_ID, 1), s.ID, 0, TRIM(a.NAZWA),
         s.NUMER || '-' || IIF(a.PAR = '', a.KOD, '90017-' || a.PAR || a.KOSZT), IIF(a.PAR = '', a.KOD, '90017-' || a.PAR || a.KOSZT),
         0, s.SLOWNIK_RODZAJ, IIF(a.PAR = '', (SELECT MIN(ID) FROM KL_BANKI WHERE KOD_JV = a.KOD), NULL),
         s.ROZRACHUNKOWE, 0, s.BILANSOWE, 0, 0, 0, 0, 1,
         IIF(a.PAR = '', NULL, d.ID), p.ID, k.ID, CURRENT_DATE, 'DEMO', CURRENT_DATE
  FROM (
    SELECT '130' AS SYNT, '01' AS KOD, '' AS PAR, '' AS KOSZT, 'Bank Przykładowy' AS NAZWA, 1 AS KOLEJ FROM RDB$DATABASE
    UNION ALL SELECT '130', '', '0830', '01', 'Dochody z usług komunalnych', 2 FROM RDB$DATABASE
    UNION ALL SELECT '130', '', '4010', '01', 'Wydatki na wynagrodzenia', 3 FROM RDB$DATABASE
    UNION ALL SELECT '130', '', '4210', '01', 'Wydatki na materiały biurowe', 4 FROM RDB$DATABASE
    UNION ALL SELECT '130', '', '4210', '02', 'Wydatki na paliwo', 5 FROM RDB$DATABASE
    UNION ALL SELECT '130', '', '4300', '01', 'Wydatki na usługi pocztowe', 6 FROM RDB$DATABASE
    UNION ALL SELECT '401', '', '4210', '01', 'Zużycie materiałów biurowych', 7 FROM RDB$DATABASE
    UNION ALL SELECT '401', '', '4210', '02', 'Zużycie paliwa', 8 FROM RDB$DATABASE
    UNION ALL SELECT '401', '', '4260', '01', 'Zużycie energii elektrycznej', 9 FROM RDB$DATABASE
    UNION ALL SELECT '402', '', '4300', '01', 'Usługi pocztowe i telekomunikacyjne', 10 FROM RDB$DATABASE
    UNION ALL SELECT '402', '', '4300', '02', 'Wywóz nieczystości', 11 FROM RDB$DATABASE
    UNION ALL SELECT '404', '', '4010', '01', 'Wynagrodzenia pracowników obsługi', 12 FROM RDB$DATABASE
    UNION ALL SELECT '720', '', '0830', '01', 'Dochody z usług komunalnych', 13 FROM RDB$DATABASE
    UNION ALL SELECT '980', '', '4010', '01', 'Plan - wynagrodzenia', 14 FROM RDB$DATABASE
    UNION ALL SELECT '980', '', '4210', '01', 'Plan - materiały biurowe', 15 FROM RDB$DATABASE
    UNION ALL SELECT '980', '', '4210', '02', 'Plan - paliwo', 16 FROM RDB$DATABASE
    UNION ALL SELECT '980', '', '4300', '01', 'Plan - usługi pocztowe', 17 FROM RDB$DATABASE
    UNION ALL SELECT '998', '', '4210', '01', 'Zaangażowanie - materiały biurowe', 18 FROM RDB$DATABASE
    UNION ALL SELECT '998', '', '4300', '01', 'Zaangażowanie - usługi pocztowe', 19 FROM RDB$DATABASE
  ) a
  JOIN JV_PLANKONT s ON s.SYNTETYCZNE = 1 AND s.NUMER = a.SYNT
  LEFT JOIN JV_DZIAL d ON d.KOD_JV = '90017'
  LEFT JOIN JV_PARAGRAFY p ON p.KOD_JV = a.PAR
  LEFT JOIN JV_PARAGRAFY_KOSZT k ON k.PARAGRAF_ID = p.ID AND k.KOD_JV = a.KOSZT
  ORDER BY a.KOLEJ;

-- The interest table: the statutory rate for late payment, from its last change on.
INSERT INTO JV_ODSETKI (ID, DATA_OD, DATA_DO, STAWKA, OPIS, DODAL, DATA_DODANIA)
  VALUES (GEN_ID(GEN_JV_ODSETKI_ID, 1), '2023-10-05', '2099-12-31', 12.25, 'Odsetki ustawowe za opóźnienie', 'DEMO', CURRENT_DATE);

-- The transfer parameters: executed transfers are posted to the ledger in documents of the bank
-- bank transfer's code (PB).
UPDATE RE_PARAMETRY SET KSIEGOWAC_PRZELEWY = 1, ID_KODU_DOK_PRZELEWU = (SELECT MIN(ID) FROM JV_KODY_DOK WHERE KOD = 'PB')
  WHERE ID = 1;

-- A warehouse that posts to the ledger, its month of December of the year before closed, so
-- that January is its first month; numbers given by the program.
INSERT INTO KL_MAGAZYNY (ID, NR_MAGAZYNU, NAZWA_MAGAZYNU, DATA_ZAMKNIECIA, CZY_SERIA, CZY_JV, CZY_NUMERY_AUTO, BLOKADA_BO)
  VALUES (GEN_ID(GEN_KL_MAGAZYNY_ID, 1), '01', 'Magazyn główny', '@ROK_POPRZEDNI@-12-31', 0, 1, 1, 0);

-- Items in units of the start data, coded by the item mask; the stock parameters keep no material
-- accounts, so each item has the material account "00" a new item gets.
INSERT INTO KL_INDEKSY (ID, ID_KM, ID_MIARY, INDEKS, NAZWA, BLOKADA, DODAL, DATA_DODANIA)
  SELECT GEN_ID(GEN_KL_INDEKSY_ID, 1), 0, j.ID, TRIM(i.INDEKS), TRIM(i.NAZWA), 0, 'DEMO', CURRENT_TIMESTAMP
  FROM (
    SELECT '100-001-000001' AS INDEKS, 'Papier ksero A4' AS NAZWA, 'ryza' AS JM, 1 AS KOLEJ FROM RDB$DATABASE
    UNION ALL SELECT '100-001-000002', 'Toner do drukarki', 'szt.', 2 FROM RDB$DATABASE
    UNION ALL SELECT '100-002-000001', 'Olej napędowy', 'litr', 3 FROM RDB$DATABASE
    UNION ALL SELECT '100-003-000001', 'Cement portlandzki', 'kg', 4 FROM RDB$DATABASE
  ) i
  JOIN KL_JEDNOSTKI j ON j.SYMBOL = i.JM
  ORDER BY i.KOLEJ;

-- The cost accounts of the warehouse, one for every kind of document its document tree offers
-- (the opening balance takes none): receipts against the purchase settlement, an internal
-- receipt against the cost settlement, issues, disposals, shortages, surpluses, returns and
-- rounding against the usage of materials, an issue outside against other operating costs, the
-- transfers between warehouses against the materials themselves.
INSERT INTO XQ_KONTA_JV (ID, ID_MAGAZYNU, ID_KODU_DOK, ID_KONTA_JV)
  SELECT GEN_ID(GEN_XQ_KONTA_JV_ID, 1), m.ID, k.ID, p.ID
  FROM (
    SELECT 'PZ' AS KOD, '300' AS KONTO, 1 AS KOLEJ FROM RDB$DATABASE
    UNION ALL SELECT 'PW', '490', 2 FROM RDB$DATABASE
    UNION ALL SELECT 'RW', '401', 3 FROM RDB$DATABASE
    UNION ALL SELECT 'WZ', '761', 4 FROM RDB$DATABASE
    UNION ALL SELECT 'LN', '401', 5 FROM RDB$DATABASE
    UNION ALL SELECT 'P+', '401', 6 FROM RDB$DATABASE
    UNION ALL SELECT 'P-', '401', 7 FROM RDB$DATABASE
    UNION ALL SELECT 'ZW', '401', 8 FROM RDB$DATABASE
    UNION ALL SELECT 'RZa', '401', 9 FROM RDB$DATABASE
    UNION ALL SELECT 'M-', '310', 10 FROM RDB$DATABASE
    UNION ALL SELECT 'M+', '310', 11 FROM RDB$DATABASE
  ) r
  JOIN XQ_KODY_DOK k ON k.KOD = r.KOD
  JOIN JV_PLANKONT p ON p.NAZWA_WYSWIETLANA = r.KONTO
  JOIN KL_MAGAZYNY m ON m.NR_MAGAZYNU = '01'
  ORDER BY r.KOLEJ;

-- The posting rules of the stock documents, for every warehouse and material account: a receipt
-- debits the materials and credits the purchase settlement, an internal receipt the cost
-- settlement; an issue, a disposal and a shortage move the materials to their usage, an issue
-- outside to other operating costs; a surplus, a return and a rounding back; a transfer out moves
-- the materials from the warehouse to the receiving one (both on 310), which posts its transfer
-- in with it.
INSERT INTO XQ_TAB_DEKRETY (ID, ID_KODU_DOK, ID_MAGAZYNU, ID_KM, KTO_BADANE, ZNAK, KTO_WN, KTO_MA)
  SELECT GEN_ID(GEN_XQ_TAB_DEKRETY_ID, 1), k.ID, -1, -1, NULL, 1, r.WN, r.MA
  FROM (
    SELECT 'PZ' AS KOD, '310' AS WN, '300' AS MA, 1 AS KOLEJ FROM RDB$DATABASE
    UNION ALL SELECT 'PW', '310', '490', 2 FROM RDB$DATABASE
    UNION ALL SELECT 'RW', '401', '310', 3 FROM RDB$DATABASE
    UNION ALL SELECT 'WZ', '761', '310', 4 FROM RDB$DATABASE
    UNION ALL SELECT 'LN', '401', '310', 5 FROM RDB$DATABASE
    UNION ALL SELECT 'P+', '310', '401', 6 FROM RDB$DATABASE
    UNION ALL SELECT 'P-', '401', '310', 7 FROM RDB$DATABASE
    UNION ALL SELECT 'ZW', '310', '401', 8 FROM RDB$DATABASE
    UNION ALL SELECT 'RZa', '310', '401', 9 FROM RDB$DATABASE
    UNION ALL SELECT 'M-', '310', '310', 10 FROM RDB$DATABASE
  ) r
  JOIN XQ_KODY_DOK k ON k.KOD = r.KOD
  ORDER BY r.KOLEJ;

-- The stock parameters: the ledger code of the posting run's documents (PK) and the account of
-- inventory differences.
UPDATE XQ_PARAMETRY SET ID_KODU_DOK_XQ = (SELECT ID FROM JV_KODY_DOK WHERE KOD = 'PK'),
                        ID_KONTA_JV_ODCHYLEN = (SELECT ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '401')
  WHERE ID = 1;

COMMIT;
