-- The demo installation's company data in its administration database: a synthetic name,
-- address and tax numbers in place of the new installation's placeholder. Run by
-- scripts/demo-dane.sh; one transaction.
SET BAIL ON;

UPDATE AD_FIRMA SET NAZWA = 'Gminny Zakład Usług Komunalnych w Przykładowie', SKROT = 'GZUK Przykładowo',
                    NIP = '1234500672', REGON = '123456785', KOD_POCZT = '00-950', POCZTA = 'Przykładowo',
                    MIEJSCOWOSC = 'Przykładowo', ULICA = 'Rynek', BUDYNEK = '1', TELEFON = '12 345 67 89',
                    ZMIENIL = 'DEMO', DATA_ZMIANY = CURRENT_TIMESTAMP
  WHERE ID = 0;

COMMIT;
