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
   administrator can restrict it; a window missing from the catalogue is refused. */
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
        UNION ALL SELECT 'TfrmKompensata', 'Kompensaty rozrachunków' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
/* The document transfer window asks for its rights. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmKelmTran' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmKelmTran', 'Import dokumentów i dekretów');
END
COMMIT;
/* The aggregated presentation, the budget statement and the RB reports ask for their rights. */
EXECUTE BLOCK AS
DECLARE VARIABLE FORM VARCHAR(40);
DECLARE VARIABLE NAZWA VARCHAR(40);
BEGIN
  FOR SELECT F, N FROM (
        SELECT 'TfrmPrezentacjaAgrFast' AS F, 'Stany i obroty wg agregacji' AS N FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmPrezentacjaBudzet', 'Zestawienia budżetowe' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmSprawRB', 'Sprawozdania RB' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmPrezentacjaFast', 'Stany i obroty wg agregacji (szybkie)' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmPrezentacjaZadanie', 'Prezentacja wg zadań' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
/* The purchase and sales invoice lists ask for their rights. */
EXECUTE BLOCK AS
DECLARE VARIABLE FORM VARCHAR(40);
DECLARE VARIABLE NAZWA VARCHAR(40);
BEGIN
  FOR SELECT F, N FROM (
        SELECT 'TfrmFZ' AS F, 'Faktury zakupu' AS N FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmFS', 'Faktury sprzedaży' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
/* The cost-allocation algorithms' list asks for its rights. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmAlgRozl' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmAlgRozl', 'Algorytmy rozliczenia kosztów');
END
COMMIT;
/* The statements' algorithms window asks for its rights. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmAlgorytm' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmAlgorytm', 'Algorytmy sprawozdań');
END
COMMIT;
/* The stockroom's windows ask for their rights. */
EXECUTE BLOCK AS
DECLARE VARIABLE FORM VARCHAR(40);
DECLARE VARIABLE NAZWA VARCHAR(40);
BEGIN
  FOR SELECT F, N FROM (
        SELECT 'TfrmMagazyny' AS F, 'Magazyny' AS N FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmIndeksy', 'Kartoteka asortymentów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmJednostkiMiary', 'Jednostki miary' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKontaMaterialowe', 'Konta materiałowe' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKodyDokumentow', 'Kody dokumentów magazynowych' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKontaJV', 'Konta kosztów magazynów' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmDokXQ', 'Dokumenty magazynowe' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmParametry', 'Parametry magazynów' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
/* The transfer orders and the transfer parameters ask for their rights. */
EXECUTE BLOCK AS
DECLARE VARIABLE FORM VARCHAR(40);
DECLARE VARIABLE NAZWA VARCHAR(40);
BEGIN
  FOR SELECT F, N FROM (
        SELECT 'TfrmPrzelewy' AS F, 'Przelewy' AS N FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmParametryPrzelewow', 'Parametry przelewów' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
/* The VAT registers' month closing and statements ask for their rights. */
EXECUTE BLOCK AS
DECLARE VARIABLE FORM VARCHAR(40);
DECLARE VARIABLE NAZWA VARCHAR(40);
BEGIN
  FOR SELECT F, N FROM (
        SELECT 'TfrmZamkniecieRejestru' AS F, 'Zamknięcie rejestrów VAT' AS N FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmWyborZestawien', 'Zestawienia VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZestawieniaVat', 'Wydruk rejestru VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmOdchylenia_PZ', 'Odchylenia faktur i PZ' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKontrolna', 'Kontrola kompletności faktur' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmStawkiVat', 'Stawki VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZestawieniaPodatek', 'Zestawienie podatku VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZestawieniaFaktury', 'Zestawienie faktur' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmSlownikDekrety', 'Tablice dekretacji' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
/* The balance-sheet list asks for its rights. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmBilans' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmBilans', 'Bilans');
END
COMMIT;
/* The print templates' list asks for its rights. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmSzablony' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmSzablony', 'Szablony wydruków');
END
COMMIT;
/* The VAT-7 returns ask for their rights. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmVAT7' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmVAT7', 'Deklaracje VAT-7');
END
COMMIT;
/* The CIT-2 returns ask for their rights. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmCIT2' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmCIT2', 'Deklaracje CIT-2');
END
COMMIT;
/* The VAT registers' dictionaries, parameters, register windows and posting texts ask for their rights. */
EXECUTE BLOCK AS
DECLARE VARIABLE FORM VARCHAR(40);
DECLARE VARIABLE NAZWA VARCHAR(40);
BEGIN
  FOR SELECT F, N FROM (
        SELECT 'TfrmSlownikRejestrow' AS F, 'Słownik rejestrów VAT' AS N FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmGrupyRejestru', 'Grupy rejestrów VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmTypRejestru', 'Typy rejestrów VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmREParametry', 'Parametry rejestrów VAT' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmRejestrVatZak', 'Rejestr VAT zakupu' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmRejestrVatSprz', 'Rejestr VAT sprzedaży' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmTresc', 'Treści dekretacji faktur' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
/* The stock statement chooser asks for its rights under a name of its own, apart from the VAT
   statement chooser's. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmWyborZestawienXQ' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmWyborZestawienXQ', 'Zestawienia magazynowe');
END
COMMIT;
/* The stockroom's month closing, posting run, posting table and completeness check ask for their rights. */
EXECUTE BLOCK AS
DECLARE VARIABLE FORM VARCHAR(40);
DECLARE VARIABLE NAZWA VARCHAR(40);
BEGIN
  FOR SELECT F, N FROM (
        SELECT 'TfrmZamkniecieMC' AS F, 'Zamknięcie miesiąca magazynów' AS N FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmDekretacja', 'Dekretacja dokumentów magazynowych' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmTabDekrety', 'Tablica dekretów magazynowych' FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmKontrolna_XQ', 'Kontrola kompletności XQ' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
/* The inventories ask for their rights. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmInwentaryzacja' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmInwentaryzacja', 'Inwentaryzacje');
END
COMMIT;
/* The goods receipts of purchase invoices and their statement ask for their rights. */
EXECUTE BLOCK AS
DECLARE VARIABLE FORM VARCHAR(40);
DECLARE VARIABLE NAZWA VARCHAR(40);
BEGIN
  FOR SELECT F, N FROM (
        SELECT 'TfrmPZ' AS F, 'PZ-tki do faktur' AS N FROM RDB$DATABASE
        UNION ALL SELECT 'TfrmZestawienia', 'Zestawienie PZ' FROM RDB$DATABASE) K (F, N)
      INTO :FORM, :NAZWA
  DO
    IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = :FORM AND UZYTKOWNIK_ID = 0)) THEN
      INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
        VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, :FORM, :NAZWA);
END
COMMIT;
/* The current stock window of the stockroom's menu asks for its rights. */
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM AD_FORM WHERE FORM = 'TfrmStanyWMagazynieBezKM' AND UZYTKOWNIK_ID = 0)) THEN
    INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA)
      VALUES (GEN_ID(GEN_AD_FORM_ID, 1), 0, 'TfrmStanyWMagazynieBezKM', 'Aktualne stany w magazynie');
END
COMMIT;
