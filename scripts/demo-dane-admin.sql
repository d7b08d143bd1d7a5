-- The demo installation's company data in its administration database: a synthetic name,
-- address and tax numbers in place of the new installation's placeholder, its stamp and the
-- ordinary user's name. Run by scripts/demo-dane.sh, which puts the user's login in place of
-- @UZYTKOWNIK@; one transaction.
SET BAIL ON;

UPDATE AD_FIRMA SET NAZWA = 'Gminny Zakład Usług Komunalnych w Przykładowie', SKROT = 'GZUK Przykładowo',
                    NIP = '1234500672', REGON = '123456785', KOD_POCZT = '00-950', POCZTA = 'Przykładowo',
                    MIEJSCOWOSC = 'Przykładowo', ULICA = 'Rynek', BUDYNEK = '1', TELEFON = '12 345 67 89',
                    ZMIENIL = 'DEMO', DATA_ZMIANY = CURRENT_TIMESTAMP
  WHERE ID = 0;

-- The letterhead stamp the printouts carry: the company's name, address and tax numbers.
INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, LINIA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, CZCIONKA_BOLD, CZCIONKA_ITALIC,
                          CZCIONKA_UNDERLINE, WYROWNANIE, WARTOSC_DLUGOSC, WARTOSC)
  VALUES (GEN_ID(GEN_AD_PIECZATKA_ID, 1), 0, 1, 'Arial', 8, 1, 0, 0, 0, 240, 'Gminny Zakład Usług Komunalnych');
INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, LINIA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, CZCIONKA_BOLD, CZCIONKA_ITALIC,
                          CZCIONKA_UNDERLINE, WYROWNANIE, WARTOSC_DLUGOSC, WARTOSC)
  VALUES (GEN_ID(GEN_AD_PIECZATKA_ID, 1), 0, 2, 'Arial', 8, 1, 0, 0, 0, 240, 'w Przykładowie');
INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, LINIA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, CZCIONKA_BOLD, CZCIONKA_ITALIC,
                          CZCIONKA_UNDERLINE, WYROWNANIE, WARTOSC_DLUGOSC, WARTOSC)
  VALUES (GEN_ID(GEN_AD_PIECZATKA_ID, 1), 0, 3, 'Arial', 8, 0, 0, 0, 0, 240, 'Rynek 1, 00-950 Przykładowo');
INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, LINIA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, CZCIONKA_BOLD, CZCIONKA_ITALIC,
                          CZCIONKA_UNDERLINE, WYROWNANIE, WARTOSC_DLUGOSC, WARTOSC)
  VALUES (GEN_ID(GEN_AD_PIECZATKA_ID, 1), 0, 4, 'Arial', 8, 0, 0, 0, 0, 240, 'NIP 123-450-06-72, REGON 123456785');

-- The ordinary user's name, which the returns print as the person filling them in.
UPDATE AD_UZYTKOWNICY SET IMIE = 'Anna', NAZWISKO = 'Kowalska', ZMIENIL = 'DEMO', DATA_ZMIANY = CURRENT_TIMESTAMP
  WHERE LOGIN = '@UZYTKOWNIK@' AND COALESCE(NAZWISKO, '') = '';

COMMIT;
