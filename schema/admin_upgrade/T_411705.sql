EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE
              WHERE R.RDB$RELATION_NAME = 'AD_UZYTKOWNICY' AND R.RDB$FIELD_NAME = 'HASLO'
                AND COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) < 128)) THEN
    EXECUTE STATEMENT 'ALTER TABLE AD_UZYTKOWNICY ALTER COLUMN HASLO TYPE STR_SIZE_128';
END
COMMIT;
EXECUTE BLOCK AS
/* Every window that asks for its rights has its row in the window catalogue, so the
   administrator can restrict it; a window missing from the catalogue is refused. A row
   already there is kept. */
DECLARE VARIABLE FORM VARCHAR(40);
DECLARE VARIABLE NAZWA VARCHAR(40);
BEGIN
  FOR SELECT F, N FROM (
        SELECT 'TEdycjaKontrahenta' AS F, 'Karta kontrahenta' AS N FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmAdresat', 'Adresaci korespondencji' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmBankSchemat', 'Schematy przelewów bankowych' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmDzialParPodp', 'Wybór treści paragrafu' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmFiltrDane', 'Edycja filtru systemowego' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmSchematAgr', 'Schematy agregacji' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmSchematBudzet', 'Schematy kontroli budżetowej' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmWaluta', 'Waluty' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmWalutaKurs', 'Kursy walut' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZadanie', 'Zadania finansowo-księgowe' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmDekretDane', 'Dekret' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKelmAdmin', 'Administrator systemu JV' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmDokumentyKontrola', 'Kontrola dokumentów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmUstawienia', 'Ustawienia ogólne systemu KELM JV' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmUstawieniaJV', 'Ustawienia JV' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKompensata', 'Kompensaty rozrachunków' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKelmTran', 'Import dokumentów i dekretów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmPrezentacjaAgrFast', 'Stany i obroty wg agregacji' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmPrezentacjaBudzet', 'Zestawienia budżetowe' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmSprawRB', 'Sprawozdania RB' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmPrezentacjaFast', 'Stany i obroty wg agregacji (szybkie)' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmPrezentacjaZadanie', 'Prezentacja wg zadań' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmFZ', 'Faktury zakupu' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmFS', 'Faktury sprzedaży' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmAlgRozl', 'Algorytmy rozliczenia kosztów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmAlgorytm', 'Algorytmy sprawozdań' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmMagazyny', 'Magazyny' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmIndeksy', 'Kartoteka asortymentów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmJednostkiMiary', 'Jednostki miary' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKontaMaterialowe', 'Konta materiałowe' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKodyDokumentow', 'Kody dokumentów magazynowych' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKontaJV', 'Konta kosztów magazynów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmDokXQ', 'Dokumenty magazynowe' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmParametry', 'Parametry magazynów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmPrzelewy', 'Przelewy' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmParametryPrzelewow', 'Parametry przelewów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZamkniecieRejestru', 'Zamknięcie rejestrów VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmWyborZestawien', 'Zestawienia VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZestawieniaVat', 'Wydruk rejestru VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmOdchylenia_PZ', 'Odchylenia faktur i PZ' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKontrolna', 'Kontrola kompletności faktur' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmStawkiVat', 'Stawki VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZestawieniaPodatek', 'Zestawienie podatku VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZestawieniaFaktury', 'Zestawienie faktur' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmSlownikDekrety', 'Tablice dekretacji' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmBilans', 'Bilans' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmSzablony', 'Szablony wydruków' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmVAT7', 'Deklaracje VAT-7' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmCIT2', 'Deklaracje CIT-2' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmSlownikRejestrow', 'Słownik rejestrów VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmGrupyRejestru', 'Grupy rejestrów VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmTypRejestru', 'Typy rejestrów VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmREParametry', 'Parametry rejestrów VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmRejestrVatZak', 'Rejestr VAT zakupu' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmRejestrVatSprz', 'Rejestr VAT sprzedaży' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmTresc', 'Treści dekretacji faktur' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmWyborZestawienXQ', 'Zestawienia magazynowe' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZamkniecieMC', 'Zamknięcie miesiąca magazynów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmDekretacja', 'Dekretacja dokumentów magazynowych' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmTabDekrety', 'Tablica dekretów magazynowych' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKontrolna_XQ', 'Kontrola kompletności XQ' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmInwentaryzacja', 'Inwentaryzacje' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmPZ', 'PZ-tki do faktur' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZestawienia', 'Zestawienie PZ' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmStanyWMagazynieBezKM', 'Aktualne stany w magazynie' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
