// The ledger's amounts hold 13 digits before the point and 2 after. The engine keeps
// NUMERIC(15,2) in 64 bits and would take larger values without a word, so the domain
// refuses them itself, whichever path writes. Rows already stored are not checked.
ALTER DOMAIN KWOTA_PLN ADD CONSTRAINT CHECK (VALUE BETWEEN -9999999999999.99 AND 9999999999999.99);
COMMIT;
// The turnover and balance statements read the months up to the last closed one from its
// account states and only the later months from their postings.
CREATE OR ALTER PROCEDURE JV_OBROTY_SYNTETYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    NARAST_WN_B_BO NUMERIC(15,2),
    NARAST_MA_B_BO NUMERIC(15,2),
    SALDO_WN_P NUMERIC(15,2),
    SALDO_MA_P NUMERIC(15,2),
    SALDO_WN_K NUMERIC(15,2),
    SALDO_MA_K NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER)
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE WSZYSTKO INTEGER;
DECLARE VARIABLE DWUSTRONNE INTEGER;
DECLARE VARIABLE BIEZACE INTEGER;
DECLARE VARIABLE S_ID INTEGER;
DECLARE VARIABLE S_KONTO VARCHAR(60);
DECLARE VARIABLE S_NAZWA VARCHAR(60);
DECLARE VARIABLE S_ROZRACHUNKOWE INTEGER;
DECLARE VARIABLE S_BILANSOWE INTEGER;
DECLARE VARIABLE S_SALDO_DWUSTRONNE INTEGER;
DECLARE VARIABLE A_BO_WN NUMERIC(18,2);
DECLARE VARIABLE A_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE A_BO_MA NUMERIC(18,2);
DECLARE VARIABLE A_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE T_BO_WN NUMERIC(18,2);
DECLARE VARIABLE T_BO_MA NUMERIC(18,2);
DECLARE VARIABLE T_P_WN NUMERIC(18,2);
DECLARE VARIABLE T_P_MA NUMERIC(18,2);
DECLARE VARIABLE T_K_WN NUMERIC(18,2);
DECLARE VARIABLE T_K_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE N_WN NUMERIC(18,2);
DECLARE VARIABLE N_MA NUMERIC(18,2);
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE ZE_STANU INTEGER;
DECLARE PROCEDURE SUMY (
    OD INTEGER, LIMIT_OKRESU INTEGER, MIESIAC INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260), WSZYSTKO INTEGER,
    STAN INTEGER, ZE_STANU INTEGER)
RETURNS (
    KONTO_ID INTEGER, BO_WN NUMERIC(18,2), MIES_WN NUMERIC(18,2), NARAST_WN NUMERIC(18,2), BO_MA NUMERIC(18,2),
    MIES_MA NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* Both sides of the postings and a zero line for every account go through one sort that sums
     them by account, side and period. With no month read from the states nearly every posting
     counts, and a natural scan reads them for less than the period's index. */
  IF (OD = 0) THEN
    FOR SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE :WSZYSTKO = 1
                            OR (D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                                AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0))
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE :WSZYSTKO = 1
                            OR (D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                                AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0))
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* The months up to STAN from their states, the later ones from their postings along the
       period's index. */
    FOR SELECT Z.KONTO_ID, SUM(Z.BO_WN), SUM(Z.MIES_WN), SUM(Z.NARAST_WN), SUM(Z.BO_MA), SUM(Z.MIES_MA), SUM(Z.NARAST_MA)
          FROM (SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
                       IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0),
                       IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0),
                       IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0)
                  FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                          FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU
                                   AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                                UNION ALL
                                SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU
                                   AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                                UNION ALL
                                SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                         GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
                UNION ALL
                SELECT S.ID_KONTO, S.BO_WN * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_WN, 0) * :ZE_STANU,
                       S.NARAST_WN * :ZE_STANU, S.BO_MA * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_MA, 0) * :ZE_STANU,
                       S.NARAST_MA * :ZE_STANU
                  FROM JV_STANKONT S
                 WHERE S.ID_OKRES = :STAN) Z (KONTO_ID, BO_WN, MIES_WN, NARAST_WN, BO_MA, MIES_MA, NARAST_MA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one come from its account states when the states
     describe it: nothing in a closed month can change, and it holds no posting still to be
     booked. Only the later months are summed from their postings. A code list needs every
     posting. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  ZAMKNIETY = IIF(RODZAJE IS NULL, COALESCE(ZAMKNIETY, -1), -1);
  STAN = MINVALUE(LIMIT_OKRESU, ZAMKNIETY);
  OD = MAXVALUE(STAN + 1, 0);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  /* The whole year of every code, booked or not: no posting needs testing. */
  WSZYSTKO = IIF(ID_OKRESU < 0 AND TYLKO < 0 AND RODZAJE IS NULL, 1, 0);
  /* Each account's figures meet the chart through its key. */
  FOR SELECT S.ID, S.NAZWA_WYSWIETLANA, S.NAZWA, S.ROZRACHUNKOWE, S.BILANSOWE, S.SALDO_DWUSTRONNE,
             A.BO_WN, A.MIES_WN, A.NARAST_WN, A.BO_MA, A.MIES_MA, A.NARAST_MA
        FROM SUMY(:OD, :LIMIT_OKRESU, :MIESIAC, :TYLKO, :RODZAJE, :WSZYSTKO, :STAN, :ZE_STANU) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
        LEFT JOIN JV_PLANKONT S ON S.ID = IIF(P.SYNTETYCZNE = 1, P.ID, P.ID_NAD) AND S.SYNTETYCZNE = 1 AND S.ID > 0
       ORDER BY S.NAZWA_WYSWIETLANA, S.ID, A.KONTO_ID
        INTO :S_ID, :S_KONTO, :S_NAZWA, :S_ROZRACHUNKOWE, :S_BILANSOWE, :S_SALDO_DWUSTRONNE,
             :A_BO_WN, :A_MIES_WN, :A_NARAST_WN, :A_BO_MA, :A_MIES_MA, :A_NARAST_MA
  DO
  IF (S_ID IS NOT NULL) THEN
  BEGIN
    IF (BIEZACE IS NOT NULL AND S_ID <> BIEZACE) THEN
    BEGIN
      NARAST_WN_B_BO = NARAST_WN - BO_WN;
      NARAST_MA_B_BO = NARAST_MA - BO_MA;
      IF (DWUSTRONNE = 1) THEN
      BEGIN
        BO_WN = T_BO_WN;
        BO_MA = T_BO_MA;
        SALDO_WN_P = T_P_WN;
        SALDO_MA_P = T_P_MA;
        SALDO_WN_K = T_K_WN;
        SALDO_MA_K = T_K_MA;
      END
      ELSE
      BEGIN
        WN = NARAST_WN - MIES_WN;
        MA = NARAST_MA - MIES_MA;
        SALDO_WN_P = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
        SALDO_MA_P = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
        SALDO_WN_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
        SALDO_MA_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
      END
      SUSPEND;
    END
    IF (BIEZACE IS NULL OR S_ID <> BIEZACE) THEN
    BEGIN
      BIEZACE = S_ID;
      ID = S_ID;
      KONTO = S_KONTO;
      NAZWA = S_NAZWA;
      ROZRACHUNKOWE = S_ROZRACHUNKOWE;
      BILANSOWE = S_BILANSOWE;
      SALDO_DWUSTRONNE = S_SALDO_DWUSTRONNE;
      /* Two-sided balances: the settlement accounts (class 2) marked so. */
      DWUSTRONNE = IIF(S_SALDO_DWUSTRONNE = 1 AND LEFT(S_KONTO, 1) = '2', 1, 0);
      BO_WN = 0;
      BO_MA = 0;
      MIES_WN = 0;
      MIES_MA = 0;
      NARAST_WN = 0;
      NARAST_MA = 0;
      T_BO_WN = 0;
      T_BO_MA = 0;
      T_P_WN = 0;
      T_P_MA = 0;
      T_K_WN = 0;
      T_K_MA = 0;
    END
    BO_WN = BO_WN + A_BO_WN;
    BO_MA = BO_MA + A_BO_MA;
    MIES_WN = MIES_WN + A_MIES_WN;
    MIES_MA = MIES_MA + A_MIES_MA;
    NARAST_WN = NARAST_WN + A_NARAST_WN;
    NARAST_MA = NARAST_MA + A_NARAST_MA;
    IF (DWUSTRONNE = 1) THEN
    BEGIN
      /* Each account's balances netted on their own, then set side by side. */
      N_WN = IIF(A_BO_WN <> 0 AND A_BO_MA <> 0, IIF(A_BO_WN > A_BO_MA, A_BO_WN - A_BO_MA, 0), A_BO_WN);
      N_MA = IIF(A_BO_WN <> 0 AND A_BO_MA <> 0, IIF(A_BO_MA > A_BO_WN, A_BO_MA - A_BO_WN, 0), A_BO_MA);
      T_BO_WN = T_BO_WN + N_WN;
      T_BO_MA = T_BO_MA + N_MA;
      WN = A_NARAST_WN - A_MIES_WN;
      MA = A_NARAST_MA - A_MIES_MA;
      N_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      N_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      T_P_WN = T_P_WN + N_WN;
      T_P_MA = T_P_MA + N_MA;
      N_WN = IIF(A_NARAST_WN <> 0 AND A_NARAST_MA <> 0, IIF(A_NARAST_WN > A_NARAST_MA, A_NARAST_WN - A_NARAST_MA, 0), A_NARAST_WN);
      N_MA = IIF(A_NARAST_WN <> 0 AND A_NARAST_MA <> 0, IIF(A_NARAST_MA > A_NARAST_WN, A_NARAST_MA - A_NARAST_WN, 0), A_NARAST_MA);
      T_K_WN = T_K_WN + N_WN;
      T_K_MA = T_K_MA + N_MA;
    END
  END
  IF (BIEZACE IS NOT NULL) THEN
  BEGIN
    NARAST_WN_B_BO = NARAST_WN - BO_WN;
    NARAST_MA_B_BO = NARAST_MA - BO_MA;
    IF (DWUSTRONNE = 1) THEN
    BEGIN
      BO_WN = T_BO_WN;
      BO_MA = T_BO_MA;
      SALDO_WN_P = T_P_WN;
      SALDO_MA_P = T_P_MA;
      SALDO_WN_K = T_K_WN;
      SALDO_MA_K = T_K_MA;
    END
    ELSE
    BEGIN
      WN = NARAST_WN - MIES_WN;
      MA = NARAST_MA - MIES_MA;
      SALDO_WN_P = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      SALDO_MA_P = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      SALDO_WN_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
      SALDO_MA_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
    END
    SUSPEND;
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_OBROTY_ANALITYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    ID_NAD INTEGER,
    GRUPA INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    SALDO_WN_P NUMERIC(15,2),
    SALDO_MA_P NUMERIC(15,2),
    SALDO_WN_K NUMERIC(15,2),
    SALDO_MA_K NUMERIC(15,2),
    PERSALDO_WN NUMERIC(15,2),
    PERSALDO_MA NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER,
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE WSZYSTKO INTEGER;
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE ZE_STANU INTEGER;
DECLARE PROCEDURE SUMY (
    OD INTEGER, LIMIT_OKRESU INTEGER, MIESIAC INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260), WSZYSTKO INTEGER,
    STAN INTEGER, ZE_STANU INTEGER)
RETURNS (
    KONTO_ID INTEGER, BO_WN NUMERIC(18,2), MIES_WN NUMERIC(18,2), NARAST_WN NUMERIC(18,2), BO_MA NUMERIC(18,2),
    MIES_MA NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* Both sides of the postings and a zero line for every account go through one sort that sums
     them by account, side and period. With no month read from the states nearly every posting
     counts, and a natural scan reads them for less than the period's index. */
  IF (OD = 0) THEN
    FOR SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE :WSZYSTKO = 1
                            OR (D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                                AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0))
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE :WSZYSTKO = 1
                            OR (D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                                AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0))
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* The months up to STAN from their states, the later ones from their postings along the
       period's index. */
    FOR SELECT Z.KONTO_ID, SUM(Z.BO_WN), SUM(Z.MIES_WN), SUM(Z.NARAST_WN), SUM(Z.BO_MA), SUM(Z.MIES_MA), SUM(Z.NARAST_MA)
          FROM (SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
                       IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0),
                       IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0),
                       IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0)
                  FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                          FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU
                                   AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                                UNION ALL
                                SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU
                                   AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                                UNION ALL
                                SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                         GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
                UNION ALL
                SELECT S.ID_KONTO, S.BO_WN * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_WN, 0) * :ZE_STANU,
                       S.NARAST_WN * :ZE_STANU, S.BO_MA * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_MA, 0) * :ZE_STANU,
                       S.NARAST_MA * :ZE_STANU
                  FROM JV_STANKONT S
                 WHERE S.ID_OKRES = :STAN) Z (KONTO_ID, BO_WN, MIES_WN, NARAST_WN, BO_MA, MIES_MA, NARAST_MA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one come from its account states when the states
     describe it: nothing in a closed month can change, and it holds no posting still to be
     booked. Only the later months are summed from their postings. A code list needs every
     posting. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  ZAMKNIETY = IIF(RODZAJE IS NULL, COALESCE(ZAMKNIETY, -1), -1);
  STAN = MINVALUE(LIMIT_OKRESU, ZAMKNIETY);
  OD = MAXVALUE(STAN + 1, 0);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  /* The whole year of every code, booked or not: no posting needs testing. */
  WSZYSTKO = IIF(ID_OKRESU < 0 AND TYLKO < 0 AND RODZAJE IS NULL, 1, 0);
  /* Each account's figures meet the chart through its key. */
  FOR SELECT P.ID, P.ID_NAD, P.NAZWA_WYSWIETLANA, P.NAZWA, P.ROZRACHUNKOWE, P.BILANSOWE, P.SALDO_DWUSTRONNE,
             A.BO_WN, A.MIES_WN, A.NARAST_WN, A.BO_MA, A.MIES_MA, A.NARAST_MA
        FROM SUMY(:OD, :LIMIT_OKRESU, :MIESIAC, :TYLKO, :RODZAJE, :WSZYSTKO, :STAN, :ZE_STANU) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
       ORDER BY P.NAZWA_WYSWIETLANA, P.ID
        INTO :ID, :ID_NAD, :KONTO, :NAZWA, :ROZRACHUNKOWE, :BILANSOWE, :SALDO_DWUSTRONNE,
             :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
  DO
  IF (ID > 0) THEN
  BEGIN
    GRUPA = IIF(COALESCE(ID_NAD, 0) = 0, ID, ID_NAD);
    SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
    WN = BO_WN;
    MA = BO_MA;
    BO_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
    BO_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    WN = NARAST_WN - MIES_WN;
    MA = NARAST_MA - MIES_MA;
    SALDO_WN_P = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
    SALDO_MA_P = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    SALDO_WN_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
    SALDO_MA_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
    PERSALDO_WN = SALDO_WN_K;
    PERSALDO_MA = SALDO_MA_K;
    SUSPEND;
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_SALDA_KONT_SYNTETYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    SALDO_WN NUMERIC(15,2),
    SALDO_MA NUMERIC(15,2),
    PERSALDO_WN NUMERIC(15,2),
    PERSALDO_MA NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER)
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE BIEZACE INTEGER;
DECLARE VARIABLE S_ID INTEGER;
DECLARE VARIABLE S_KONTO VARCHAR(60);
DECLARE VARIABLE S_NAZWA VARCHAR(60);
DECLARE VARIABLE S_ROZRACHUNKOWE INTEGER;
DECLARE VARIABLE S_BILANSOWE INTEGER;
DECLARE VARIABLE S_SALDO_DWUSTRONNE INTEGER;
DECLARE VARIABLE R_WN NUMERIC(18,2);
DECLARE VARIABLE R_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE R NUMERIC(18,2);
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE ZE_STANU INTEGER;
DECLARE PROCEDURE SUMY (
    OD INTEGER, LIMIT_OKRESU INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260), STAN INTEGER, ZE_STANU INTEGER)
RETURNS (
    KONTO_ID INTEGER, NARAST_WN NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* Both sides of the postings and a zero line for every account go through one sort that sums
     them by account and side. With no month read from the states nearly every posting counts,
     and a natural scan reads them for less than the period's index. */
  IF (OD = 0) THEN
    FOR SELECT CAST(Y.KLUCZ / 2 AS INTEGER), SUM(IIF(MOD(Y.KLUCZ, 2) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 2) = 1, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 2, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 2 + 1, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 2, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* The months up to STAN from their states, the later ones from their postings along the
       period's index. */
    FOR SELECT Z.KONTO_ID, SUM(Z.NARAST_WN), SUM(Z.NARAST_MA)
          FROM (SELECT CAST(Y.KLUCZ / 2 AS INTEGER), IIF(MOD(Y.KLUCZ, 2) = 0, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 2) = 1, Y.KWOTA, 0)
                  FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                          FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 2, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU
                                   AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                                UNION ALL
                                SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 2 + 1, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU
                                   AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                                UNION ALL
                                SELECT CAST(P.ID AS BIGINT) * 2, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                         GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
                UNION ALL
                SELECT S.ID_KONTO, S.NARAST_WN * :ZE_STANU, S.NARAST_MA * :ZE_STANU
                  FROM JV_STANKONT S
                 WHERE S.ID_OKRES = :STAN) Z (KONTO_ID, NARAST_WN, NARAST_MA)
         GROUP BY 1
          INTO :KONTO_ID, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one come from its account states when the states
     describe it: nothing in a closed month can change, and it holds no posting still to be
     booked. Only the later months are summed from their postings. A code list needs every
     posting. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  ZAMKNIETY = IIF(RODZAJE IS NULL, COALESCE(ZAMKNIETY, -1), -1);
  STAN = MINVALUE(LIMIT_OKRESU, ZAMKNIETY);
  OD = MAXVALUE(STAN + 1, 0);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  /* Each account's figures meet the chart through its key. */
  FOR SELECT S.ID, S.NAZWA_WYSWIETLANA, S.NAZWA, S.ROZRACHUNKOWE, S.BILANSOWE, S.SALDO_DWUSTRONNE,
             A.NARAST_WN, A.NARAST_MA
        FROM SUMY(:OD, :LIMIT_OKRESU, :TYLKO, :RODZAJE, :STAN, :ZE_STANU) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
        LEFT JOIN JV_PLANKONT S ON S.ID = IIF(P.SYNTETYCZNE = 1, P.ID, P.ID_NAD) AND S.SYNTETYCZNE = 1 AND S.ID > 0
       ORDER BY S.NAZWA_WYSWIETLANA, S.ID, A.KONTO_ID
        INTO :S_ID, :S_KONTO, :S_NAZWA, :S_ROZRACHUNKOWE, :S_BILANSOWE, :S_SALDO_DWUSTRONNE,
             :R_WN, :R_MA
  DO
  IF (S_ID IS NOT NULL) THEN
  BEGIN
    IF (BIEZACE IS NOT NULL AND S_ID <> BIEZACE) THEN
    BEGIN
      IF (COALESCE(SALDO_DWUSTRONNE, 0) <> 1) THEN
      BEGIN
        WN = SALDO_WN;
        MA = SALDO_MA;
        SALDO_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
        SALDO_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      END
      PERSALDO_WN = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_WN > SALDO_MA, SALDO_WN - SALDO_MA, 0), SALDO_WN);
      PERSALDO_MA = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_MA > SALDO_WN, SALDO_MA - SALDO_WN, 0), SALDO_MA);
      SUSPEND;
    END
    IF (BIEZACE IS NULL OR S_ID <> BIEZACE) THEN
    BEGIN
      BIEZACE = S_ID;
      ID = S_ID;
      KONTO = S_KONTO;
      NAZWA = S_NAZWA;
      ROZRACHUNKOWE = S_ROZRACHUNKOWE;
      BILANSOWE = S_BILANSOWE;
      SALDO_DWUSTRONNE = S_SALDO_DWUSTRONNE;
      SALDO_WN = 0;
      SALDO_MA = 0;
    END
    /* An account's balance: the difference on the larger side; a lone sum stays on its side,
       except that a two-sided account moves a negative one to the other side. */
    IF ((R_WN <> 0 AND R_MA <> 0) OR SALDO_DWUSTRONNE = 1) THEN
    BEGIN
      R = R_WN - R_MA;
      IF (R > 0) THEN
        SALDO_WN = SALDO_WN + R;
      ELSE
        SALDO_MA = SALDO_MA - R;
    END
    ELSE
    BEGIN
      SALDO_WN = SALDO_WN + R_WN;
      SALDO_MA = SALDO_MA + R_MA;
    END
  END
  IF (BIEZACE IS NOT NULL) THEN
  BEGIN
    IF (COALESCE(SALDO_DWUSTRONNE, 0) <> 1) THEN
    BEGIN
      WN = SALDO_WN;
      MA = SALDO_MA;
      SALDO_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      SALDO_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    END
    PERSALDO_WN = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_WN > SALDO_MA, SALDO_WN - SALDO_MA, 0), SALDO_WN);
    PERSALDO_MA = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_MA > SALDO_WN, SALDO_MA - SALDO_WN, 0), SALDO_MA);
    SUSPEND;
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_SALDA_KONT_ANALITYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    SALDO_WN NUMERIC(15,2),
    SALDO_MA NUMERIC(15,2),
    PERSALDO_WN NUMERIC(15,2),
    PERSALDO_MA NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER,
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE ZE_STANU INTEGER;
DECLARE PROCEDURE SUMY (
    OD INTEGER, LIMIT_OKRESU INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260), STAN INTEGER, ZE_STANU INTEGER)
RETURNS (
    KONTO_ID INTEGER, NARAST_WN NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* Both sides of the postings and a zero line for every account go through one sort that sums
     them by account and side. With no month read from the states nearly every posting counts,
     and a natural scan reads them for less than the period's index. */
  IF (OD = 0) THEN
    FOR SELECT CAST(Y.KLUCZ / 2 AS INTEGER), SUM(IIF(MOD(Y.KLUCZ, 2) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 2) = 1, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 2, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 2 + 1, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 2, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* The months up to STAN from their states, the later ones from their postings along the
       period's index. */
    FOR SELECT Z.KONTO_ID, SUM(Z.NARAST_WN), SUM(Z.NARAST_MA)
          FROM (SELECT CAST(Y.KLUCZ / 2 AS INTEGER), IIF(MOD(Y.KLUCZ, 2) = 0, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 2) = 1, Y.KWOTA, 0)
                  FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                          FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 2, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU
                                   AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                                UNION ALL
                                SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 2 + 1, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU
                                   AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                            WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                                UNION ALL
                                SELECT CAST(P.ID AS BIGINT) * 2, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                         GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
                UNION ALL
                SELECT S.ID_KONTO, S.NARAST_WN * :ZE_STANU, S.NARAST_MA * :ZE_STANU
                  FROM JV_STANKONT S
                 WHERE S.ID_OKRES = :STAN) Z (KONTO_ID, NARAST_WN, NARAST_MA)
         GROUP BY 1
          INTO :KONTO_ID, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one come from its account states when the states
     describe it: nothing in a closed month can change, and it holds no posting still to be
     booked. Only the later months are summed from their postings. A code list needs every
     posting. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  ZAMKNIETY = IIF(RODZAJE IS NULL, COALESCE(ZAMKNIETY, -1), -1);
  STAN = MINVALUE(LIMIT_OKRESU, ZAMKNIETY);
  OD = MAXVALUE(STAN + 1, 0);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  /* Each account's figures meet the chart through its key. */
  FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, P.ROZRACHUNKOWE, P.BILANSOWE, P.SALDO_DWUSTRONNE,
             A.NARAST_WN, A.NARAST_MA
        FROM SUMY(:OD, :LIMIT_OKRESU, :TYLKO, :RODZAJE, :STAN, :ZE_STANU) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
       ORDER BY P.NAZWA_WYSWIETLANA, P.ID
        INTO :ID, :KONTO, :NAZWA, :ROZRACHUNKOWE, :BILANSOWE, :SALDO_DWUSTRONNE, :SALDO_WN, :SALDO_MA
  DO
  IF (ID > 0) THEN
  BEGIN
    PERSALDO_WN = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_WN > SALDO_MA, SALDO_WN - SALDO_MA, 0), SALDO_WN);
    PERSALDO_MA = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_MA > SALDO_WN, SALDO_MA - SALDO_WN, 0), SALDO_MA);
    SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
    SUSPEND;
  END
END;
COMMIT;
// RB-28 meets the classifications with their sums by an inner join the engine hashes, so the
// accounts' pass is worked out once, not once per classification.
CREATE OR ALTER PROCEDURE JV_SPRAWOZDANIE_RB (
    ID_SPRAW INTEGER,
    ID_OKRESU INTEGER,
    KONTO_PLAN VARCHAR(512),
    KONTO_ZAANG VARCHAR(512),
    KONTO_WYK VARCHAR(512),
    KONTO_ZOB VARCHAR(512),
    KONTO_KOSZT VARCHAR(512))
RETURNS (
    PARAGRAF VARCHAR(40),
    "PLAN" NUMERIC(15,2),
    ZAANGAZOWANIE NUMERIC(15,2),
    WYKONANIE NUMERIC(15,2),
    ZOBOWIAZANIA NUMERIC(15,2),
    ZOBOWIAZANIA_UBIEG NUMERIC(15,2),
    ZOBOWIAZANIA_BIEZ NUMERIC(15,2),
    KOSZTY NUMERIC(15,2),
    PARAGRAF_SPRAW VARCHAR(40))
AS
DECLARE VARIABLE L_PLAN VARCHAR(520);
DECLARE VARIABLE L_ZAANG VARCHAR(520);
DECLARE VARIABLE L_WYK VARCHAR(520);
DECLARE VARIABLE L_ZOB VARCHAR(520);
DECLARE VARIABLE L_KOSZT VARCHAR(520);
DECLARE VARIABLE KLASA VARCHAR(60);
DECLARE VARIABLE KLUCZ VARCHAR(60);
DECLARE VARIABLE C_DZIAL INTEGER;
DECLARE VARIABLE C_PARAGRAF INTEGER;
DECLARE VARIABLE C_KOSZT INTEGER;
DECLARE VARIABLE C_ANAL INTEGER;
DECLARE VARIABLE K_DZIAL VARCHAR(20);
DECLARE VARIABLE K_PARAGRAF VARCHAR(20);
DECLARE VARIABLE K_KOSZT VARCHAR(20);
DECLARE VARIABLE A_ID INTEGER;
DECLARE VARIABLE A_SYMBOL VARCHAR(60);
DECLARE VARIABLE TEKST VARCHAR(120);
DECLARE VARIABLE R_WN NUMERIC(18,2);
DECLARE VARIABLE R_MA NUMERIC(18,2);
DECLARE VARIABLE NW NUMERIC(18,2);
DECLARE VARIABLE NM NUMERIC(18,2);
DECLARE VARIABLE S_PLAN NUMERIC(18,2);
DECLARE VARIABLE S_ZAANG NUMERIC(18,2);
DECLARE VARIABLE S_WYK NUMERIC(18,2);
DECLARE VARIABLE S_ZOB NUMERIC(18,2);
DECLARE VARIABLE S_KOSZT NUMERIC(18,2);
DECLARE VARIABLE T_KONIEC TIMESTAMP;
DECLARE VARIABLE PREF VARCHAR(60);
DECLARE VARIABLE L_PREF VARCHAR(520);
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE MIEJSCE INTEGER;
DECLARE VARIABLE NAJBLIZEJ INTEGER;
DECLARE VARIABLE ODSTEP INTEGER;
DECLARE VARIABLE SEP VARCHAR(1);
DECLARE VARIABLE JEST INTEGER;
DECLARE VARIABLE K_NAZWA VARCHAR(60);
DECLARE VARIABLE K_DZIAL_ID INTEGER;
DECLARE VARIABLE K_PARAGRAF_ID INTEGER;
DECLARE VARIABLE K_KOSZT_ID INTEGER;
DECLARE VARIABLE K_ANAL_ID INTEGER;
DECLARE VARIABLE K_PLAN NUMERIC(18,2);
DECLARE VARIABLE K_ZAANG NUMERIC(18,2);
DECLARE VARIABLE K_WYK NUMERIC(18,2);
DECLARE VARIABLE K_SUMA_KOSZT NUMERIC(18,2);
DECLARE VARIABLE JEST_ZOB INTEGER;
DECLARE VARIABLE Z_NAZWA VARCHAR(60);
DECLARE VARIABLE Z_DZIAL_ID INTEGER;
DECLARE VARIABLE Z_PARAGRAF_ID INTEGER;
DECLARE VARIABLE Z_KOSZT_ID INTEGER;
DECLARE VARIABLE Z_ANAL_ID INTEGER;
/* The open items up to the period's last day in one pass, summed per paragraph and account,
   each group beside every classification whose key (its name without "-") is the paragraph,
   in the classifications' order. An account falls under the first prefix of the list it
   begins with (a prefix ends at ",", N, S, W or M), as the settlement items' budget mode has
   it. */
DECLARE C_ZOB CURSOR FOR (
  SELECT W.NAZWA, W.DZIAL_ID, W.PARAGRAF_ID, W.PARAGRAF_KOSZT_ID, W.PARAGRAF_ANAL_ID, G.SYMBOL, G.WN, G.MA
    FROM (SELECT S.PARAGRAF, P.NAZWA_WYSWIETLANA, S.WN, S.MA
            FROM (SELECT D.PARAGRAF, R.ID_KONTO,
                         SUM(IIF(R.PAROWANY = 0 OR (R.PAROWANY = 1 AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :T_KONIEC)),
                                 COALESCE(R.KWOTA_WN, 0), 0)),
                         SUM(IIF(R.PAROWANY = 0 OR (R.PAROWANY = 1 AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :T_KONIEC)),
                                 COALESCE(R.KWOTA_MA, 0), 0))
                    FROM JV_ROZRACHUNKI R
                    JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
                   WHERE D.ID_OKRESU <= :ID_OKRESU AND D.PARAGRAF IS NOT NULL
                   GROUP BY D.PARAGRAF, R.ID_KONTO) S (PARAGRAF, ID_KONTO, WN, MA)
            JOIN JV_PLANKONT P ON P.ID = S.ID_KONTO) G (PARAGRAF, SYMBOL, WN, MA)
    JOIN (SELECT DISTINCT X.NAZWA, REPLACE(X.NAZWA, '-', ''), X.DZIAL_ID, X.PARAGRAF_ID, X.PARAGRAF_KOSZT_ID, X.PARAGRAF_ANAL_ID
            FROM JV_DZIAL_PAR_WYKAZ(0) X) W (NAZWA, KLUCZ, DZIAL_ID, PARAGRAF_ID, PARAGRAF_KOSZT_ID, PARAGRAF_ANAL_ID)
      ON W.KLUCZ = G.PARAGRAF
   ORDER BY 1, 2, 3, 4, 5);
BEGIN
  T_KONIEC = NULL;
  SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:ID_OKRESU) INTO :T_KONIEC;
  /* The liabilities list's prefixes, each between commas: a prefix ends at ",", N, S, W or M. */
  L_PREF = ',' || REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(KONTO_ZOB, ''), 'N', ','), 'S', ','), 'W', ','), 'M', ',') || ',';
  L_PLAN = ',' || UPPER(REPLACE(COALESCE(KONTO_PLAN, ''), ' ', '')) || ',';
  L_ZAANG = ',' || UPPER(REPLACE(COALESCE(KONTO_ZAANG, ''), ' ', '')) || ',';
  L_WYK = ',' || UPPER(REPLACE(COALESCE(KONTO_WYK, ''), ' ', '')) || ',';
  L_ZOB = ',' || UPPER(REPLACE(COALESCE(KONTO_ZOB, ''), ' ', '')) || ',';
  L_KOSZT = ',' || UPPER(REPLACE(COALESCE(KONTO_KOSZT, ''), ' ', '')) || ',';
  IF (ID_SPRAW > 0) THEN
    DELETE FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = :ID_SPRAW;
  /* The classified accounts' year figures in one pass: JV_PREZENTACJA_FAST once for every
     account, each account's four column values by its account text, summed per
     classification and named as JV_DZIAL_PAR_WYKAZ names it, in its order; the loop below
     takes them as it meets each classification. */
  ODSTEP = NULL;
  SELECT PARAGRAF_SEPARATOR FROM JV_PARAMETRY WHERE ID = 0 INTO :ODSTEP;
  /* Assigned, not chosen by IIF: a CHAR(1) blank would stand between the parts of a name. */
  SEP = '';
  IF (COALESCE(ODSTEP, 1) <> 0) THEN
    SEP = '-';
  JEST_ZOB = 0;
  IF (TRIM(COALESCE(KONTO_ZOB, '')) <> '') THEN
  BEGIN
    OPEN C_ZOB;
    FETCH C_ZOB INTO :Z_NAZWA, :Z_DZIAL_ID, :Z_PARAGRAF_ID, :Z_KOSZT_ID, :Z_ANAL_ID, :A_SYMBOL, :R_WN, :R_MA;
    JEST_ZOB = IIF(ROW_COUNT > 0, 1, 0);
  END
  /* Every classification of the chart with its four sums, met by the classification's
     identifiers (not by its name), so no figure depends on how the names sort: each
     classification once with nothing, and once beside its sums when it has any, added up per
     classification. An inner join, which the engine hashes: an outer join would work the
     accounts' pass out again for every classification. */
  FOR SELECT U.NAZWA, U.DZIAL_ID, U.PARAGRAF_ID, U.PARAGRAF_KOSZT_ID, U.PARAGRAF_ANAL_ID,
             SUM(U.S_PLAN), SUM(U.S_ZAANG), SUM(U.S_WYK), SUM(U.S_KOSZT)
        FROM (SELECT W.NAZWA, W.DZIAL_ID, W.PARAGRAF_ID, W.PARAGRAF_KOSZT_ID, W.PARAGRAF_ANAL_ID, 0, 0, 0, 0
                FROM (SELECT DISTINCT X.NAZWA, X.DZIAL_ID, X.PARAGRAF_ID, X.PARAGRAF_KOSZT_ID, X.PARAGRAF_ANAL_ID
                FROM JV_DZIAL_PAR_WYKAZ(0) X) W
              UNION ALL
              SELECT W.NAZWA, W.DZIAL_ID, W.PARAGRAF_ID, W.PARAGRAF_KOSZT_ID, W.PARAGRAF_ANAL_ID,
                     S.S_PLAN, S.S_ZAANG, S.S_WYK, S.S_KOSZT
                FROM (SELECT DISTINCT X.NAZWA, X.DZIAL_ID, X.PARAGRAF_ID, X.PARAGRAF_KOSZT_ID, X.PARAGRAF_ANAL_ID
                FROM JV_DZIAL_PAR_WYKAZ(0) X) W
                JOIN (SELECT A.C1, A.C2, A.C3, A.C4,
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_PLAN) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_PLAN) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_PLAN) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_PLAN) > 0, A.NM - A.NW, 0)),
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_ZAANG) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_ZAANG) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_ZAANG) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_ZAANG) > 0, A.NM - A.NW, 0)),
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_WYK) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_WYK) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_WYK) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_WYK) > 0, A.NM - A.NW, 0)),
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_KOSZT) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_KOSZT) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_KOSZT) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_KOSZT) > 0, A.NM - A.NW, 0))
                      FROM (SELECT P.DZIAL_ID, P.PARAGRAF_ID, P.PARAGRAF_KOSZT_ID, P.PARAGRAF_ANAL_ID,
                                   UPPER(IIF(P.NUMER IS NULL, N.NUMER, N.NUMER || '-' || P.NUMER)), P.NAZWA_WYSWIETLANA,
                                   COALESCE(F.NARAST_WN, 0), COALESCE(F.NARAST_MA, 0)
                              FROM JV_PREZENTACJA_FAST(0, :ID_OKRESU, -1, -1) F
                              JOIN JV_PLANKONT P ON P.ID = F.ID
                              LEFT JOIN JV_PLANKONT N ON N.ID = P.ID_NAD
                             WHERE P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL)
                           A (C1, C2, C3, C4, TEKST, SYMBOL, NW, NM)
                     WHERE A.TEKST IS NOT NULL AND A.TEKST <> '' AND UPPER(A.SYMBOL) STARTING WITH A.TEKST
                     GROUP BY A.C1, A.C2, A.C3, A.C4) S (C1, C2, C3, C4, S_PLAN, S_ZAANG, S_WYK, S_KOSZT)
          ON COALESCE(S.C1, -1) = COALESCE(W.DZIAL_ID, -1) AND COALESCE(S.C2, -1) = COALESCE(W.PARAGRAF_ID, -1)
         AND COALESCE(S.C3, -1) = COALESCE(W.PARAGRAF_KOSZT_ID, -1) AND COALESCE(S.C4, -1) = COALESCE(W.PARAGRAF_ANAL_ID, -1))
             U (NAZWA, DZIAL_ID, PARAGRAF_ID, PARAGRAF_KOSZT_ID, PARAGRAF_ANAL_ID, S_PLAN, S_ZAANG, S_WYK, S_KOSZT)
       GROUP BY 1, 2, 3, 4, 5
       ORDER BY 1, 2, 3, 4, 5
        INTO :KLASA, :C_DZIAL, :C_PARAGRAF, :C_KOSZT, :C_ANAL, :S_PLAN, :S_ZAANG, :S_WYK, :S_KOSZT
  DO
  BEGIN
    S_ZOB = 0;
    KLUCZ = REPLACE(KLASA, '-', '');
    /* The liabilities: the rows of the open items' pass that belong to this classification. */
    WHILE (JEST_ZOB = 1 AND Z_DZIAL_ID IS NOT DISTINCT FROM C_DZIAL AND Z_PARAGRAF_ID IS NOT DISTINCT FROM C_PARAGRAF
           AND Z_KOSZT_ID IS NOT DISTINCT FROM C_KOSZT AND Z_ANAL_ID IS NOT DISTINCT FROM C_ANAL) DO
      BEGIN
        /* The list's earliest prefix among the symbol's own beginnings. */
        TEKST = NULL;
        NAJBLIZEJ = NULL;
        I = 1;
        WHILE (I <= CHAR_LENGTH(A_SYMBOL)) DO
        BEGIN
          PREF = LEFT(A_SYMBOL, I);
          MIEJSCE = POSITION(',' || PREF || ',' IN L_PREF);
          IF (MIEJSCE > 0 AND (NAJBLIZEJ IS NULL OR MIEJSCE < NAJBLIZEJ)) THEN
          BEGIN
            NAJBLIZEJ = MIEJSCE;
            TEKST = UPPER(PREF);
          END
          I = I + 1;
        END
        IF (TEKST IS NOT NULL) THEN
          S_ZOB = S_ZOB + IIF(POSITION(',' || TEKST || 'NW,' IN L_ZOB) > 0, R_WN, 0) + IIF(POSITION(',' || TEKST || 'NM,' IN L_ZOB) > 0, R_MA, 0)
                  + IIF(POSITION(',' || TEKST || 'SW,' IN L_ZOB) > 0, R_WN - R_MA, 0) + IIF(POSITION(',' || TEKST || 'SM,' IN L_ZOB) > 0, R_MA - R_WN, 0);
        FETCH C_ZOB INTO :Z_NAZWA, :Z_DZIAL_ID, :Z_PARAGRAF_ID, :Z_KOSZT_ID, :Z_ANAL_ID, :A_SYMBOL, :R_WN, :R_MA;
        JEST_ZOB = IIF(ROW_COUNT > 0, 1, 0);
      END
    IF (S_PLAN <> 0 OR S_ZAANG <> 0 OR S_WYK <> 0 OR S_ZOB <> 0 OR (S_KOSZT <> 0 AND TRIM(COALESCE(KONTO_KOSZT, '')) <> '')) THEN
    BEGIN
      K_DZIAL = NULL;
      K_PARAGRAF = NULL;
      K_KOSZT = NULL;
      SELECT KOD_JV FROM JV_DZIAL WHERE ID = :C_DZIAL INTO :K_DZIAL;
      SELECT KOD_JV FROM JV_PARAGRAFY WHERE ID = :C_PARAGRAF INTO :K_PARAGRAF;
      SELECT KOD_JV FROM JV_PARAGRAFY_KOSZT WHERE ID = :C_KOSZT INTO :K_KOSZT;
      ZOBOWIAZANIA = S_ZOB;
      ZOBOWIAZANIA_UBIEG = 0;
      ZOBOWIAZANIA_BIEZ = 0;
      KOSZTY = S_KOSZT;
      IF (ID_SPRAW > 0) THEN
      BEGIN
        "PLAN" = MAXVALUE(S_PLAN, 0);
        ZAANGAZOWANIE = MAXVALUE(S_ZAANG, 0);
        WYKONANIE = MAXVALUE(S_WYK, 0);
        INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, PARAGRAF, "PLAN", ZAANGAZOWANIE, WYKONANIE,
                                       ZOBOWIAZANIA, ZOBOWIAZANIA_UBIEG, ZOBOWIAZANIA_BIEZ, KOSZTY)
        VALUES (GEN_ID(GEN_JV_SPRAW_RB28_POZ_ID, 1), :ID_SPRAW, LEFT(:KLASA, 30), LEFT(:K_DZIAL, 10), LEFT(:K_PARAGRAF, 10),
                LEFT(:K_KOSZT, 10), :"PLAN", :ZAANGAZOWANIE, :WYKONANIE, :ZOBOWIAZANIA, 0, 0, :KOSZTY);
        PARAGRAF = LEFT(KLUCZ, 40);
      END
      ELSE
      BEGIN
        "PLAN" = S_PLAN;
        ZAANGAZOWANIE = S_ZAANG;
        WYKONANIE = S_WYK;
        PARAGRAF = LEFT(KLASA, 40);
      END
      PARAGRAF_SPRAW = LEFT(COALESCE(K_DZIAL, '') || COALESCE(K_PARAGRAF, ''), 40);
      SUSPEND;
    END
  END
  IF (TRIM(COALESCE(KONTO_ZOB, '')) <> '') THEN
    CLOSE C_ZOB;
END;
COMMIT;
// The booked postings' turnovers by account and period, kept as they are booked, changed and
// unbooked, so that the turnover statements read the open months' booked part without
// summing its postings. An account's month has up to sixteen rows, a connection adding to the
// one its number gives, so that users booking at once seldom meet on a row; a transaction that
// finds its row held by another transaction adds to a row of its own, and never waits.
CREATE TABLE JV_OBROTY_ZAKSIEGOWANE (
    ID_OKRESU  INTEGER NOT NULL,
    ID_KONTO   INTEGER NOT NULL,
    ZRODLO     BIGINT NOT NULL,
    WN         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    MA         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_JV_OBROTY_ZAKSIEGOWANE PRIMARY KEY (ID_OKRESU, ID_KONTO, ZRODLO)
);
COMMIT;
GRANT ALL ON JV_OBROTY_ZAKSIEGOWANE TO KELM;
COMMIT;
INSERT INTO JV_OBROTY_ZAKSIEGOWANE (ID_OKRESU, ID_KONTO, ZRODLO, WN, MA)
SELECT X.ID_OKRESU, X.ID_KONTO, 0, SUM(X.WN), SUM(X.MA)
  FROM (SELECT D.ID_OKRESU, D.ID_KONTO_WN, D.KWOTA, 0 FROM JV_DEKRETY D
         WHERE D.ZAKSIEGOWANY = 1 AND D.ID_KONTO_WN > 0 AND D.ID_OKRESU IS NOT NULL AND D.KWOTA <> 0
        UNION ALL
        SELECT D.ID_OKRESU, D.ID_KONTO_MA, 0, D.KWOTA FROM JV_DEKRETY D
         WHERE D.ZAKSIEGOWANY = 1 AND D.ID_KONTO_MA > 0 AND D.ID_OKRESU IS NOT NULL AND D.KWOTA <> 0) X (ID_OKRESU, ID_KONTO, WN, MA)
 GROUP BY 1, 2;
COMMIT;
// The unbooked postings, few beside the booked ones, by the booking flag.
CREATE INDEX JV_DEKRETY_ZAKSIEGOWANY ON JV_DEKRETY (ZAKSIEGOWANY);
COMMIT;
CREATE OR ALTER PROCEDURE JV_OBROTY_ZAKSIEGOWANE_DODAJ (
    ID_KONTO INTEGER,
    ID_OKRESU INTEGER,
    WN NUMERIC(18,2),
    MA NUMERIC(18,2))
AS
DECLARE VARIABLE ZRODLO BIGINT;
BEGIN
  /* Postings without an account of the chart or a period count in no statement. */
  IF (ID_KONTO > 0 AND ID_OKRESU IS NOT NULL AND (WN <> 0 OR MA <> 0)) THEN
  BEGIN
    /* Sixteen rows an account and month, taken by the connection's number. */
    ZRODLO = MOD(CURRENT_CONNECTION, 16) + 1;
    BEGIN
      UPDATE JV_OBROTY_ZAKSIEGOWANE SET WN = WN + :WN, MA = MA + :MA
       WHERE ID_OKRESU = :ID_OKRESU AND ID_KONTO = :ID_KONTO AND ZRODLO = :ZRODLO;
      IF (ROW_COUNT = 0) THEN
        INSERT INTO JV_OBROTY_ZAKSIEGOWANE (ID_OKRESU, ID_KONTO, ZRODLO, WN, MA)
        VALUES (:ID_OKRESU, :ID_KONTO, :ZRODLO, :WN, :MA);
      WHEN GDSCODE LOCK_CONFLICT, GDSCODE UPDATE_CONFLICT, GDSCODE DEADLOCK, GDSCODE UNIQUE_KEY_VIOLATION DO
      BEGIN
        /* Another transaction holds that row: a row of this transaction's own. */
        ZRODLO = -CURRENT_TRANSACTION;
        UPDATE JV_OBROTY_ZAKSIEGOWANE SET WN = WN + :WN, MA = MA + :MA
         WHERE ID_OKRESU = :ID_OKRESU AND ID_KONTO = :ID_KONTO AND ZRODLO = :ZRODLO;
        IF (ROW_COUNT = 0) THEN
          INSERT INTO JV_OBROTY_ZAKSIEGOWANE (ID_OKRESU, ID_KONTO, ZRODLO, WN, MA)
          VALUES (:ID_OKRESU, :ID_KONTO, :ZRODLO, :WN, :MA);
      END
    END
  END
END;
COMMIT;
GRANT EXECUTE ON PROCEDURE JV_OBROTY_ZAKSIEGOWANE_DODAJ TO KELM;
COMMIT;
CREATE OR ALTER TRIGGER JV_DEKRETY_AIUD_OBROTY FOR JV_DEKRETY
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 1
AS
DECLARE VARIABLE ZMIANA INTEGER = 1;
BEGIN
  /* A change that moves no amount, account, period or booking leaves the sums as they are. */
  IF (UPDATING) THEN
    IF (NEW.ZAKSIEGOWANY = OLD.ZAKSIEGOWANY AND NEW.KWOTA IS NOT DISTINCT FROM OLD.KWOTA
        AND NEW.ID_OKRESU IS NOT DISTINCT FROM OLD.ID_OKRESU AND NEW.ID_KONTO_WN IS NOT DISTINCT FROM OLD.ID_KONTO_WN
        AND NEW.ID_KONTO_MA IS NOT DISTINCT FROM OLD.ID_KONTO_MA) THEN
      ZMIANA = 0;
  IF (ZMIANA = 1) THEN
  BEGIN
    IF (NOT INSERTING) THEN
      IF (OLD.ZAKSIEGOWANY = 1) THEN
      BEGIN
        EXECUTE PROCEDURE JV_OBROTY_ZAKSIEGOWANE_DODAJ (OLD.ID_KONTO_WN, OLD.ID_OKRESU, -OLD.KWOTA, 0);
        EXECUTE PROCEDURE JV_OBROTY_ZAKSIEGOWANE_DODAJ (OLD.ID_KONTO_MA, OLD.ID_OKRESU, 0, -OLD.KWOTA);
      END
    IF (NOT DELETING) THEN
      IF (NEW.ZAKSIEGOWANY = 1) THEN
      BEGIN
        EXECUTE PROCEDURE JV_OBROTY_ZAKSIEGOWANE_DODAJ (NEW.ID_KONTO_WN, NEW.ID_OKRESU, NEW.KWOTA, 0);
        EXECUTE PROCEDURE JV_OBROTY_ZAKSIEGOWANE_DODAJ (NEW.ID_KONTO_MA, NEW.ID_OKRESU, 0, NEW.KWOTA);
      END
  END
END;
COMMIT;
// The turnover and balance statements of synthetic and analytic accounts read the open months'
// booked part from those sums and only their unbooked postings.
CREATE OR ALTER PROCEDURE JV_OBROTY_SYNTETYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    NARAST_WN_B_BO NUMERIC(15,2),
    NARAST_MA_B_BO NUMERIC(15,2),
    SALDO_WN_P NUMERIC(15,2),
    SALDO_MA_P NUMERIC(15,2),
    SALDO_WN_K NUMERIC(15,2),
    SALDO_MA_K NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER)
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE DWUSTRONNE INTEGER;
DECLARE VARIABLE BIEZACE INTEGER;
DECLARE VARIABLE S_ID INTEGER;
DECLARE VARIABLE S_KONTO VARCHAR(60);
DECLARE VARIABLE S_NAZWA VARCHAR(60);
DECLARE VARIABLE S_ROZRACHUNKOWE INTEGER;
DECLARE VARIABLE S_BILANSOWE INTEGER;
DECLARE VARIABLE S_SALDO_DWUSTRONNE INTEGER;
DECLARE VARIABLE A_BO_WN NUMERIC(18,2);
DECLARE VARIABLE A_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE A_BO_MA NUMERIC(18,2);
DECLARE VARIABLE A_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE T_BO_WN NUMERIC(18,2);
DECLARE VARIABLE T_BO_MA NUMERIC(18,2);
DECLARE VARIABLE T_P_WN NUMERIC(18,2);
DECLARE VARIABLE T_P_MA NUMERIC(18,2);
DECLARE VARIABLE T_K_WN NUMERIC(18,2);
DECLARE VARIABLE T_K_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE N_WN NUMERIC(18,2);
DECLARE VARIABLE N_MA NUMERIC(18,2);
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE ZE_STANU INTEGER;
DECLARE PROCEDURE SUMY (
    OD INTEGER, LIMIT_OKRESU INTEGER, MIESIAC INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260),
    STAN INTEGER, ZE_STANU INTEGER)
RETURNS (
    KONTO_ID INTEGER, BO_WN NUMERIC(18,2), MIES_WN NUMERIC(18,2), NARAST_WN NUMERIC(18,2), BO_MA NUMERIC(18,2),
    MIES_MA NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* A list of document codes needs every posting with its document: both sides and a zero
     line for every account go through one sort that sums them by account, side and period. */
  IF (RODZAJE IS NOT NULL) THEN
    FOR SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* The months up to STAN from their states; the later ones from the sums their booked
       postings keep by account and period, and from their unbooked postings alone, which the
       booking flag's index finds. */
    FOR SELECT Z.KONTO_ID, SUM(Z.BO_WN), SUM(Z.MIES_WN), SUM(Z.NARAST_WN), SUM(Z.BO_MA), SUM(Z.MIES_MA), SUM(Z.NARAST_MA)
          FROM (SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
                       IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0),
                       IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0),
                       IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0)
                  FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                          FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ZAKSIEGOWANY = 0 AND :TYLKO <> 1
                                   AND D.ID_OKRESU + 0 BETWEEN :OD AND :LIMIT_OKRESU
                                UNION ALL
                                SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ZAKSIEGOWANY = 0 AND :TYLKO <> 1
                                   AND D.ID_OKRESU + 0 BETWEEN :OD AND :LIMIT_OKRESU
                                UNION ALL
                                SELECT CAST(B.ID_KONTO AS BIGINT) * 256 + B.ID_OKRESU, B.WN
                                  FROM JV_OBROTY_ZAKSIEGOWANE B
                                 WHERE B.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU AND :TYLKO <> 0
                                UNION ALL
                                SELECT CAST(B.ID_KONTO AS BIGINT) * 256 + 128 + B.ID_OKRESU, B.MA
                                  FROM JV_OBROTY_ZAKSIEGOWANE B
                                 WHERE B.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU AND :TYLKO <> 0
                                UNION ALL
                                SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                         GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
                UNION ALL
                SELECT S.ID_KONTO, S.BO_WN * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_WN, 0) * :ZE_STANU,
                       S.NARAST_WN * :ZE_STANU, S.BO_MA * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_MA, 0) * :ZE_STANU,
                       S.NARAST_MA * :ZE_STANU
                  FROM JV_STANKONT S
                 WHERE S.ID_OKRES = :STAN) Z (KONTO_ID, BO_WN, MIES_WN, NARAST_WN, BO_MA, MIES_MA, NARAST_MA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one come from its account states when the states
     describe it: nothing in a closed month can change, and it holds no posting still to be
     booked. The later months come from the sums kept for their booked postings and from
     their unbooked postings. A code list needs every posting. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  ZAMKNIETY = IIF(RODZAJE IS NULL, COALESCE(ZAMKNIETY, -1), -1);
  STAN = MINVALUE(LIMIT_OKRESU, ZAMKNIETY);
  OD = MAXVALUE(STAN + 1, 0);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  /* Each account's figures meet the chart through its key. */
  FOR SELECT S.ID, S.NAZWA_WYSWIETLANA, S.NAZWA, S.ROZRACHUNKOWE, S.BILANSOWE, S.SALDO_DWUSTRONNE,
             A.BO_WN, A.MIES_WN, A.NARAST_WN, A.BO_MA, A.MIES_MA, A.NARAST_MA
        FROM SUMY(:OD, :LIMIT_OKRESU, :MIESIAC, :TYLKO, :RODZAJE, :STAN, :ZE_STANU) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
        LEFT JOIN JV_PLANKONT S ON S.ID = IIF(P.SYNTETYCZNE = 1, P.ID, P.ID_NAD) AND S.SYNTETYCZNE = 1 AND S.ID > 0
       ORDER BY S.NAZWA_WYSWIETLANA, S.ID, A.KONTO_ID
        INTO :S_ID, :S_KONTO, :S_NAZWA, :S_ROZRACHUNKOWE, :S_BILANSOWE, :S_SALDO_DWUSTRONNE,
             :A_BO_WN, :A_MIES_WN, :A_NARAST_WN, :A_BO_MA, :A_MIES_MA, :A_NARAST_MA
  DO
  IF (S_ID IS NOT NULL) THEN
  BEGIN
    IF (BIEZACE IS NOT NULL AND S_ID <> BIEZACE) THEN
    BEGIN
      NARAST_WN_B_BO = NARAST_WN - BO_WN;
      NARAST_MA_B_BO = NARAST_MA - BO_MA;
      IF (DWUSTRONNE = 1) THEN
      BEGIN
        BO_WN = T_BO_WN;
        BO_MA = T_BO_MA;
        SALDO_WN_P = T_P_WN;
        SALDO_MA_P = T_P_MA;
        SALDO_WN_K = T_K_WN;
        SALDO_MA_K = T_K_MA;
      END
      ELSE
      BEGIN
        WN = NARAST_WN - MIES_WN;
        MA = NARAST_MA - MIES_MA;
        SALDO_WN_P = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
        SALDO_MA_P = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
        SALDO_WN_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
        SALDO_MA_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
      END
      SUSPEND;
    END
    IF (BIEZACE IS NULL OR S_ID <> BIEZACE) THEN
    BEGIN
      BIEZACE = S_ID;
      ID = S_ID;
      KONTO = S_KONTO;
      NAZWA = S_NAZWA;
      ROZRACHUNKOWE = S_ROZRACHUNKOWE;
      BILANSOWE = S_BILANSOWE;
      SALDO_DWUSTRONNE = S_SALDO_DWUSTRONNE;
      /* Two-sided balances: the settlement accounts (class 2) marked so. */
      DWUSTRONNE = IIF(S_SALDO_DWUSTRONNE = 1 AND LEFT(S_KONTO, 1) = '2', 1, 0);
      BO_WN = 0;
      BO_MA = 0;
      MIES_WN = 0;
      MIES_MA = 0;
      NARAST_WN = 0;
      NARAST_MA = 0;
      T_BO_WN = 0;
      T_BO_MA = 0;
      T_P_WN = 0;
      T_P_MA = 0;
      T_K_WN = 0;
      T_K_MA = 0;
    END
    BO_WN = BO_WN + A_BO_WN;
    BO_MA = BO_MA + A_BO_MA;
    MIES_WN = MIES_WN + A_MIES_WN;
    MIES_MA = MIES_MA + A_MIES_MA;
    NARAST_WN = NARAST_WN + A_NARAST_WN;
    NARAST_MA = NARAST_MA + A_NARAST_MA;
    IF (DWUSTRONNE = 1) THEN
    BEGIN
      /* Each account's balances netted on their own, then set side by side. */
      N_WN = IIF(A_BO_WN <> 0 AND A_BO_MA <> 0, IIF(A_BO_WN > A_BO_MA, A_BO_WN - A_BO_MA, 0), A_BO_WN);
      N_MA = IIF(A_BO_WN <> 0 AND A_BO_MA <> 0, IIF(A_BO_MA > A_BO_WN, A_BO_MA - A_BO_WN, 0), A_BO_MA);
      T_BO_WN = T_BO_WN + N_WN;
      T_BO_MA = T_BO_MA + N_MA;
      WN = A_NARAST_WN - A_MIES_WN;
      MA = A_NARAST_MA - A_MIES_MA;
      N_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      N_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      T_P_WN = T_P_WN + N_WN;
      T_P_MA = T_P_MA + N_MA;
      N_WN = IIF(A_NARAST_WN <> 0 AND A_NARAST_MA <> 0, IIF(A_NARAST_WN > A_NARAST_MA, A_NARAST_WN - A_NARAST_MA, 0), A_NARAST_WN);
      N_MA = IIF(A_NARAST_WN <> 0 AND A_NARAST_MA <> 0, IIF(A_NARAST_MA > A_NARAST_WN, A_NARAST_MA - A_NARAST_WN, 0), A_NARAST_MA);
      T_K_WN = T_K_WN + N_WN;
      T_K_MA = T_K_MA + N_MA;
    END
  END
  IF (BIEZACE IS NOT NULL) THEN
  BEGIN
    NARAST_WN_B_BO = NARAST_WN - BO_WN;
    NARAST_MA_B_BO = NARAST_MA - BO_MA;
    IF (DWUSTRONNE = 1) THEN
    BEGIN
      BO_WN = T_BO_WN;
      BO_MA = T_BO_MA;
      SALDO_WN_P = T_P_WN;
      SALDO_MA_P = T_P_MA;
      SALDO_WN_K = T_K_WN;
      SALDO_MA_K = T_K_MA;
    END
    ELSE
    BEGIN
      WN = NARAST_WN - MIES_WN;
      MA = NARAST_MA - MIES_MA;
      SALDO_WN_P = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      SALDO_MA_P = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      SALDO_WN_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
      SALDO_MA_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
    END
    SUSPEND;
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_OBROTY_ANALITYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    ID_NAD INTEGER,
    GRUPA INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    SALDO_WN_P NUMERIC(15,2),
    SALDO_MA_P NUMERIC(15,2),
    SALDO_WN_K NUMERIC(15,2),
    SALDO_MA_K NUMERIC(15,2),
    PERSALDO_WN NUMERIC(15,2),
    PERSALDO_MA NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER,
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE ZE_STANU INTEGER;
DECLARE PROCEDURE SUMY (
    OD INTEGER, LIMIT_OKRESU INTEGER, MIESIAC INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260),
    STAN INTEGER, ZE_STANU INTEGER)
RETURNS (
    KONTO_ID INTEGER, BO_WN NUMERIC(18,2), MIES_WN NUMERIC(18,2), NARAST_WN NUMERIC(18,2), BO_MA NUMERIC(18,2),
    MIES_MA NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* A list of document codes needs every posting with its document: both sides and a zero
     line for every account go through one sort that sums them by account, side and period. */
  IF (RODZAJE IS NOT NULL) THEN
    FOR SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* The months up to STAN from their states; the later ones from the sums their booked
       postings keep by account and period, and from their unbooked postings alone, which the
       booking flag's index finds. */
    FOR SELECT Z.KONTO_ID, SUM(Z.BO_WN), SUM(Z.MIES_WN), SUM(Z.NARAST_WN), SUM(Z.BO_MA), SUM(Z.MIES_MA), SUM(Z.NARAST_MA)
          FROM (SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
                       IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0),
                       IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0),
                       IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0)
                  FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                          FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ZAKSIEGOWANY = 0 AND :TYLKO <> 1
                                   AND D.ID_OKRESU + 0 BETWEEN :OD AND :LIMIT_OKRESU
                                UNION ALL
                                SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                                  FROM JV_DEKRETY D
                                 WHERE D.ZAKSIEGOWANY = 0 AND :TYLKO <> 1
                                   AND D.ID_OKRESU + 0 BETWEEN :OD AND :LIMIT_OKRESU
                                UNION ALL
                                SELECT CAST(B.ID_KONTO AS BIGINT) * 256 + B.ID_OKRESU, B.WN
                                  FROM JV_OBROTY_ZAKSIEGOWANE B
                                 WHERE B.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU AND :TYLKO <> 0
                                UNION ALL
                                SELECT CAST(B.ID_KONTO AS BIGINT) * 256 + 128 + B.ID_OKRESU, B.MA
                                  FROM JV_OBROTY_ZAKSIEGOWANE B
                                 WHERE B.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU AND :TYLKO <> 0
                                UNION ALL
                                SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                         GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
                UNION ALL
                SELECT S.ID_KONTO, S.BO_WN * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_WN, 0) * :ZE_STANU,
                       S.NARAST_WN * :ZE_STANU, S.BO_MA * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_MA, 0) * :ZE_STANU,
                       S.NARAST_MA * :ZE_STANU
                  FROM JV_STANKONT S
                 WHERE S.ID_OKRES = :STAN) Z (KONTO_ID, BO_WN, MIES_WN, NARAST_WN, BO_MA, MIES_MA, NARAST_MA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one come from its account states when the states
     describe it: nothing in a closed month can change, and it holds no posting still to be
     booked. The later months come from the sums kept for their booked postings and from
     their unbooked postings. A code list needs every posting. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  ZAMKNIETY = IIF(RODZAJE IS NULL, COALESCE(ZAMKNIETY, -1), -1);
  STAN = MINVALUE(LIMIT_OKRESU, ZAMKNIETY);
  OD = MAXVALUE(STAN + 1, 0);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  /* Each account's figures meet the chart through its key. */
  FOR SELECT P.ID, P.ID_NAD, P.NAZWA_WYSWIETLANA, P.NAZWA, P.ROZRACHUNKOWE, P.BILANSOWE, P.SALDO_DWUSTRONNE,
             A.BO_WN, A.MIES_WN, A.NARAST_WN, A.BO_MA, A.MIES_MA, A.NARAST_MA
        FROM SUMY(:OD, :LIMIT_OKRESU, :MIESIAC, :TYLKO, :RODZAJE, :STAN, :ZE_STANU) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
       ORDER BY P.NAZWA_WYSWIETLANA, P.ID
        INTO :ID, :ID_NAD, :KONTO, :NAZWA, :ROZRACHUNKOWE, :BILANSOWE, :SALDO_DWUSTRONNE,
             :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
  DO
  IF (ID > 0) THEN
  BEGIN
    GRUPA = IIF(COALESCE(ID_NAD, 0) = 0, ID, ID_NAD);
    SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
    WN = BO_WN;
    MA = BO_MA;
    BO_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
    BO_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    WN = NARAST_WN - MIES_WN;
    MA = NARAST_MA - MIES_MA;
    SALDO_WN_P = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
    SALDO_MA_P = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    SALDO_WN_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
    SALDO_MA_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
    PERSALDO_WN = SALDO_WN_K;
    PERSALDO_MA = SALDO_MA_K;
    SUSPEND;
  END
END;
COMMIT;
// RB-28 reads the classified accounts' figures with each side of the postings grouped apart in one
// scan, instead of through one sort of both sides with every turnover column.
CREATE OR ALTER PROCEDURE JV_SPRAWOZDANIE_RB (
    ID_SPRAW INTEGER,
    ID_OKRESU INTEGER,
    KONTO_PLAN VARCHAR(512),
    KONTO_ZAANG VARCHAR(512),
    KONTO_WYK VARCHAR(512),
    KONTO_ZOB VARCHAR(512),
    KONTO_KOSZT VARCHAR(512))
RETURNS (
    PARAGRAF VARCHAR(40),
    "PLAN" NUMERIC(15,2),
    ZAANGAZOWANIE NUMERIC(15,2),
    WYKONANIE NUMERIC(15,2),
    ZOBOWIAZANIA NUMERIC(15,2),
    ZOBOWIAZANIA_UBIEG NUMERIC(15,2),
    ZOBOWIAZANIA_BIEZ NUMERIC(15,2),
    KOSZTY NUMERIC(15,2),
    PARAGRAF_SPRAW VARCHAR(40))
AS
DECLARE VARIABLE L_PLAN VARCHAR(520);
DECLARE VARIABLE L_ZAANG VARCHAR(520);
DECLARE VARIABLE L_WYK VARCHAR(520);
DECLARE VARIABLE L_ZOB VARCHAR(520);
DECLARE VARIABLE L_KOSZT VARCHAR(520);
DECLARE VARIABLE KLASA VARCHAR(60);
DECLARE VARIABLE KLUCZ VARCHAR(60);
DECLARE VARIABLE C_DZIAL INTEGER;
DECLARE VARIABLE C_PARAGRAF INTEGER;
DECLARE VARIABLE C_KOSZT INTEGER;
DECLARE VARIABLE C_ANAL INTEGER;
DECLARE VARIABLE K_DZIAL VARCHAR(20);
DECLARE VARIABLE K_PARAGRAF VARCHAR(20);
DECLARE VARIABLE K_KOSZT VARCHAR(20);
DECLARE VARIABLE A_ID INTEGER;
DECLARE VARIABLE A_SYMBOL VARCHAR(60);
DECLARE VARIABLE TEKST VARCHAR(120);
DECLARE VARIABLE R_WN NUMERIC(18,2);
DECLARE VARIABLE R_MA NUMERIC(18,2);
DECLARE VARIABLE NW NUMERIC(18,2);
DECLARE VARIABLE NM NUMERIC(18,2);
DECLARE VARIABLE S_PLAN NUMERIC(18,2);
DECLARE VARIABLE S_ZAANG NUMERIC(18,2);
DECLARE VARIABLE S_WYK NUMERIC(18,2);
DECLARE VARIABLE S_ZOB NUMERIC(18,2);
DECLARE VARIABLE S_KOSZT NUMERIC(18,2);
DECLARE VARIABLE T_KONIEC TIMESTAMP;
DECLARE VARIABLE PREF VARCHAR(60);
DECLARE VARIABLE L_PREF VARCHAR(520);
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE MIEJSCE INTEGER;
DECLARE VARIABLE NAJBLIZEJ INTEGER;
DECLARE VARIABLE ODSTEP INTEGER;
DECLARE VARIABLE SEP VARCHAR(1);
DECLARE VARIABLE JEST INTEGER;
DECLARE VARIABLE K_NAZWA VARCHAR(60);
DECLARE VARIABLE K_DZIAL_ID INTEGER;
DECLARE VARIABLE K_PARAGRAF_ID INTEGER;
DECLARE VARIABLE K_KOSZT_ID INTEGER;
DECLARE VARIABLE K_ANAL_ID INTEGER;
DECLARE VARIABLE K_PLAN NUMERIC(18,2);
DECLARE VARIABLE K_ZAANG NUMERIC(18,2);
DECLARE VARIABLE K_WYK NUMERIC(18,2);
DECLARE VARIABLE K_SUMA_KOSZT NUMERIC(18,2);
DECLARE VARIABLE JEST_ZOB INTEGER;
DECLARE VARIABLE Z_NAZWA VARCHAR(60);
DECLARE VARIABLE Z_DZIAL_ID INTEGER;
DECLARE VARIABLE Z_PARAGRAF_ID INTEGER;
DECLARE VARIABLE Z_KOSZT_ID INTEGER;
DECLARE VARIABLE Z_ANAL_ID INTEGER;
DECLARE VARIABLE OKRES INTEGER;
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
/* The open items up to the period's last day in one pass, summed per paragraph and account,
   each group beside every classification whose key (its name without "-") is the paragraph,
   in the classifications' order. An account falls under the first prefix of the list it
   begins with (a prefix ends at ",", N, S, W or M), as the settlement items' budget mode has
   it. */
DECLARE C_ZOB CURSOR FOR (
  SELECT W.NAZWA, W.DZIAL_ID, W.PARAGRAF_ID, W.PARAGRAF_KOSZT_ID, W.PARAGRAF_ANAL_ID, G.SYMBOL, G.WN, G.MA
    FROM (SELECT S.PARAGRAF, P.NAZWA_WYSWIETLANA, S.WN, S.MA
            FROM (SELECT D.PARAGRAF, R.ID_KONTO,
                         SUM(IIF(R.PAROWANY = 0 OR (R.PAROWANY = 1 AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :T_KONIEC)),
                                 COALESCE(R.KWOTA_WN, 0), 0)),
                         SUM(IIF(R.PAROWANY = 0 OR (R.PAROWANY = 1 AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :T_KONIEC)),
                                 COALESCE(R.KWOTA_MA, 0), 0))
                    FROM JV_ROZRACHUNKI R
                    JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
                   WHERE D.ID_OKRESU <= :ID_OKRESU AND D.PARAGRAF IS NOT NULL
                   GROUP BY D.PARAGRAF, R.ID_KONTO) S (PARAGRAF, ID_KONTO, WN, MA)
            JOIN JV_PLANKONT P ON P.ID = S.ID_KONTO) G (PARAGRAF, SYMBOL, WN, MA)
    JOIN (SELECT DISTINCT X.NAZWA, REPLACE(X.NAZWA, '-', ''), X.DZIAL_ID, X.PARAGRAF_ID, X.PARAGRAF_KOSZT_ID, X.PARAGRAF_ANAL_ID
            FROM JV_DZIAL_PAR_WYKAZ(0) X) W (NAZWA, KLUCZ, DZIAL_ID, PARAGRAF_ID, PARAGRAF_KOSZT_ID, PARAGRAF_ANAL_ID)
      ON W.KLUCZ = G.PARAGRAF
   ORDER BY 1, 2, 3, 4, 5);
BEGIN
  T_KONIEC = NULL;
  SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:ID_OKRESU) INTO :T_KONIEC;
  /* The liabilities list's prefixes, each between commas: a prefix ends at ",", N, S, W or M. */
  L_PREF = ',' || REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(KONTO_ZOB, ''), 'N', ','), 'S', ','), 'W', ','), 'M', ',') || ',';
  L_PLAN = ',' || UPPER(REPLACE(COALESCE(KONTO_PLAN, ''), ' ', '')) || ',';
  L_ZAANG = ',' || UPPER(REPLACE(COALESCE(KONTO_ZAANG, ''), ' ', '')) || ',';
  L_WYK = ',' || UPPER(REPLACE(COALESCE(KONTO_WYK, ''), ' ', '')) || ',';
  L_ZOB = ',' || UPPER(REPLACE(COALESCE(KONTO_ZOB, ''), ' ', '')) || ',';
  L_KOSZT = ',' || UPPER(REPLACE(COALESCE(KONTO_KOSZT, ''), ' ', '')) || ',';
  IF (ID_SPRAW > 0) THEN
    DELETE FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = :ID_SPRAW;
  /* The classified accounts' year figures in one pass, as JV_PREZENTACJA_FAST has them for
     every account: the states of the last closed month up to the period and the later months'
     postings, each side grouped apart in one scan (one sort of both sides with every column of
     the turnovers costs half as much again); each account's four column values by its account
     text, summed per classification and named as JV_DZIAL_PAR_WYKAZ names it, in its order;
     the loop below takes them as it meets each classification. */
  OKRES = IIF(ID_OKRESU IS NULL OR ID_OKRESU < 0, 100, ID_OKRESU);
  ZAMKNIETY = NULL;
  SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0 INTO :ZAMKNIETY;
  STAN = MINVALUE(OKRES, COALESCE(ZAMKNIETY, -1));
  OD = MAXVALUE(STAN + 1, 0);
  ODSTEP = NULL;
  SELECT PARAGRAF_SEPARATOR FROM JV_PARAMETRY WHERE ID = 0 INTO :ODSTEP;
  /* Assigned, not chosen by IIF: a CHAR(1) blank would stand between the parts of a name. */
  SEP = '';
  IF (COALESCE(ODSTEP, 1) <> 0) THEN
    SEP = '-';
  JEST_ZOB = 0;
  IF (TRIM(COALESCE(KONTO_ZOB, '')) <> '') THEN
  BEGIN
    OPEN C_ZOB;
    FETCH C_ZOB INTO :Z_NAZWA, :Z_DZIAL_ID, :Z_PARAGRAF_ID, :Z_KOSZT_ID, :Z_ANAL_ID, :A_SYMBOL, :R_WN, :R_MA;
    JEST_ZOB = IIF(ROW_COUNT > 0, 1, 0);
  END
  /* Every classification of the chart with its four sums, met by the classification's
     identifiers (not by its name), so no figure depends on how the names sort: each
     classification once with nothing, and once beside its sums when it has any, added up per
     classification. An inner join, which the engine hashes: an outer join would work the
     accounts' pass out again for every classification. */
  FOR SELECT U.NAZWA, U.DZIAL_ID, U.PARAGRAF_ID, U.PARAGRAF_KOSZT_ID, U.PARAGRAF_ANAL_ID,
             SUM(U.S_PLAN), SUM(U.S_ZAANG), SUM(U.S_WYK), SUM(U.S_KOSZT)
        FROM (SELECT W.NAZWA, W.DZIAL_ID, W.PARAGRAF_ID, W.PARAGRAF_KOSZT_ID, W.PARAGRAF_ANAL_ID, 0, 0, 0, 0
                FROM (SELECT DISTINCT X.NAZWA, X.DZIAL_ID, X.PARAGRAF_ID, X.PARAGRAF_KOSZT_ID, X.PARAGRAF_ANAL_ID
                FROM JV_DZIAL_PAR_WYKAZ(0) X) W
              UNION ALL
              SELECT W.NAZWA, W.DZIAL_ID, W.PARAGRAF_ID, W.PARAGRAF_KOSZT_ID, W.PARAGRAF_ANAL_ID,
                     S.S_PLAN, S.S_ZAANG, S.S_WYK, S.S_KOSZT
                FROM (SELECT DISTINCT X.NAZWA, X.DZIAL_ID, X.PARAGRAF_ID, X.PARAGRAF_KOSZT_ID, X.PARAGRAF_ANAL_ID
                FROM JV_DZIAL_PAR_WYKAZ(0) X) W
                JOIN (SELECT A.C1, A.C2, A.C3, A.C4,
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_PLAN) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_PLAN) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_PLAN) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_PLAN) > 0, A.NM - A.NW, 0)),
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_ZAANG) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_ZAANG) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_ZAANG) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_ZAANG) > 0, A.NM - A.NW, 0)),
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_WYK) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_WYK) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_WYK) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_WYK) > 0, A.NM - A.NW, 0)),
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_KOSZT) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_KOSZT) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_KOSZT) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_KOSZT) > 0, A.NM - A.NW, 0))
                      FROM (SELECT P.DZIAL_ID, P.PARAGRAF_ID, P.PARAGRAF_KOSZT_ID, P.PARAGRAF_ANAL_ID,
                                   UPPER(IIF(P.NUMER IS NULL, N.NUMER, N.NUMER || '-' || P.NUMER)), P.NAZWA_WYSWIETLANA,
                                   COALESCE(F.NARAST_WN, 0), COALESCE(F.NARAST_MA, 0)
                              FROM (SELECT X.K, SUM(X.NW), SUM(X.NM)
                                      FROM (SELECT S.ID_KONTO, S.NARAST_WN, S.NARAST_MA FROM JV_STANKONT S WHERE S.ID_OKRES = :STAN
                                            UNION ALL
                                            SELECT D.ID_KONTO_WN + 0, SUM(D.KWOTA), 0 FROM JV_DEKRETY D
                                             WHERE D.ID_OKRESU BETWEEN :OD AND :OKRES GROUP BY 1
                                            UNION ALL
                                            SELECT D.ID_KONTO_MA + 0, 0, SUM(D.KWOTA) FROM JV_DEKRETY D
                                             WHERE D.ID_OKRESU BETWEEN :OD AND :OKRES GROUP BY 1) X (K, NW, NM)
                                     GROUP BY X.K) F (ID, NARAST_WN, NARAST_MA)
                              JOIN JV_PLANKONT P ON P.ID = F.ID AND P.ID > 0
                              LEFT JOIN JV_PLANKONT N ON N.ID = P.ID_NAD
                             WHERE P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL)
                           A (C1, C2, C3, C4, TEKST, SYMBOL, NW, NM)
                     WHERE A.TEKST IS NOT NULL AND A.TEKST <> '' AND UPPER(A.SYMBOL) STARTING WITH A.TEKST
                     GROUP BY A.C1, A.C2, A.C3, A.C4) S (C1, C2, C3, C4, S_PLAN, S_ZAANG, S_WYK, S_KOSZT)
          ON COALESCE(S.C1, -1) = COALESCE(W.DZIAL_ID, -1) AND COALESCE(S.C2, -1) = COALESCE(W.PARAGRAF_ID, -1)
         AND COALESCE(S.C3, -1) = COALESCE(W.PARAGRAF_KOSZT_ID, -1) AND COALESCE(S.C4, -1) = COALESCE(W.PARAGRAF_ANAL_ID, -1))
             U (NAZWA, DZIAL_ID, PARAGRAF_ID, PARAGRAF_KOSZT_ID, PARAGRAF_ANAL_ID, S_PLAN, S_ZAANG, S_WYK, S_KOSZT)
       GROUP BY 1, 2, 3, 4, 5
       ORDER BY 1, 2, 3, 4, 5
        INTO :KLASA, :C_DZIAL, :C_PARAGRAF, :C_KOSZT, :C_ANAL, :S_PLAN, :S_ZAANG, :S_WYK, :S_KOSZT
  DO
  BEGIN
    S_ZOB = 0;
    KLUCZ = REPLACE(KLASA, '-', '');
    /* The liabilities: the rows of the open items' pass that belong to this classification. */
    WHILE (JEST_ZOB = 1 AND Z_DZIAL_ID IS NOT DISTINCT FROM C_DZIAL AND Z_PARAGRAF_ID IS NOT DISTINCT FROM C_PARAGRAF
           AND Z_KOSZT_ID IS NOT DISTINCT FROM C_KOSZT AND Z_ANAL_ID IS NOT DISTINCT FROM C_ANAL) DO
      BEGIN
        /* The list's earliest prefix among the symbol's own beginnings. */
        TEKST = NULL;
        NAJBLIZEJ = NULL;
        I = 1;
        WHILE (I <= CHAR_LENGTH(A_SYMBOL)) DO
        BEGIN
          PREF = LEFT(A_SYMBOL, I);
          MIEJSCE = POSITION(',' || PREF || ',' IN L_PREF);
          IF (MIEJSCE > 0 AND (NAJBLIZEJ IS NULL OR MIEJSCE < NAJBLIZEJ)) THEN
          BEGIN
            NAJBLIZEJ = MIEJSCE;
            TEKST = UPPER(PREF);
          END
          I = I + 1;
        END
        IF (TEKST IS NOT NULL) THEN
          S_ZOB = S_ZOB + IIF(POSITION(',' || TEKST || 'NW,' IN L_ZOB) > 0, R_WN, 0) + IIF(POSITION(',' || TEKST || 'NM,' IN L_ZOB) > 0, R_MA, 0)
                  + IIF(POSITION(',' || TEKST || 'SW,' IN L_ZOB) > 0, R_WN - R_MA, 0) + IIF(POSITION(',' || TEKST || 'SM,' IN L_ZOB) > 0, R_MA - R_WN, 0);
        FETCH C_ZOB INTO :Z_NAZWA, :Z_DZIAL_ID, :Z_PARAGRAF_ID, :Z_KOSZT_ID, :Z_ANAL_ID, :A_SYMBOL, :R_WN, :R_MA;
        JEST_ZOB = IIF(ROW_COUNT > 0, 1, 0);
      END
    IF (S_PLAN <> 0 OR S_ZAANG <> 0 OR S_WYK <> 0 OR S_ZOB <> 0 OR (S_KOSZT <> 0 AND TRIM(COALESCE(KONTO_KOSZT, '')) <> '')) THEN
    BEGIN
      K_DZIAL = NULL;
      K_PARAGRAF = NULL;
      K_KOSZT = NULL;
      SELECT KOD_JV FROM JV_DZIAL WHERE ID = :C_DZIAL INTO :K_DZIAL;
      SELECT KOD_JV FROM JV_PARAGRAFY WHERE ID = :C_PARAGRAF INTO :K_PARAGRAF;
      SELECT KOD_JV FROM JV_PARAGRAFY_KOSZT WHERE ID = :C_KOSZT INTO :K_KOSZT;
      ZOBOWIAZANIA = S_ZOB;
      ZOBOWIAZANIA_UBIEG = 0;
      ZOBOWIAZANIA_BIEZ = 0;
      KOSZTY = S_KOSZT;
      IF (ID_SPRAW > 0) THEN
      BEGIN
        "PLAN" = MAXVALUE(S_PLAN, 0);
        ZAANGAZOWANIE = MAXVALUE(S_ZAANG, 0);
        WYKONANIE = MAXVALUE(S_WYK, 0);
        INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, PARAGRAF, "PLAN", ZAANGAZOWANIE, WYKONANIE,
                                       ZOBOWIAZANIA, ZOBOWIAZANIA_UBIEG, ZOBOWIAZANIA_BIEZ, KOSZTY)
        VALUES (GEN_ID(GEN_JV_SPRAW_RB28_POZ_ID, 1), :ID_SPRAW, LEFT(:KLASA, 30), LEFT(:K_DZIAL, 10), LEFT(:K_PARAGRAF, 10),
                LEFT(:K_KOSZT, 10), :"PLAN", :ZAANGAZOWANIE, :WYKONANIE, :ZOBOWIAZANIA, 0, 0, :KOSZTY);
        PARAGRAF = LEFT(KLUCZ, 40);
      END
      ELSE
      BEGIN
        "PLAN" = S_PLAN;
        ZAANGAZOWANIE = S_ZAANG;
        WYKONANIE = S_WYK;
        PARAGRAF = LEFT(KLASA, 40);
      END
      PARAGRAF_SPRAW = LEFT(COALESCE(K_DZIAL, '') || COALESCE(K_PARAGRAF, ''), 40);
      SUSPEND;
    END
  END
  IF (TRIM(COALESCE(KONTO_ZOB, '')) <> '') THEN
    CLOSE C_ZOB;
END;
COMMIT;
// RB-27 reads the classified accounts' figures the same way.
CREATE OR ALTER PROCEDURE JV_SPRAWOZDANIE_RB27 (
    ID_SPRAW INTEGER,
    ID_OKRESU INTEGER,
    KONTO_PLAN VARCHAR(512),
    KONTO_NAL VARCHAR(512),
    KONTO_POT VARCHAR(512),
    KONTO_DOCH VARCHAR(512))
RETURNS (
    PARAGRAF VARCHAR(40),
    "PLAN" NUMERIC(15,2),
    NALICZENIA NUMERIC(15,2),
    POTRACENIA NUMERIC(15,2),
    DOCHODY_WYK NUMERIC(15,2),
    DOCHODY_OTRZ NUMERIC(15,2),
    DOCHODY_SALDO NUMERIC(15,2),
    PARAGRAF_SPRAW VARCHAR(40))
AS
DECLARE VARIABLE L_PLAN VARCHAR(520);
DECLARE VARIABLE L_NAL VARCHAR(520);
DECLARE VARIABLE L_POT VARCHAR(520);
DECLARE VARIABLE L_DOCH VARCHAR(520);
DECLARE VARIABLE KLASA VARCHAR(60);
DECLARE VARIABLE K_DZIAL VARCHAR(20);
DECLARE VARIABLE K_PARAGRAF VARCHAR(20);
DECLARE VARIABLE K_KOSZT VARCHAR(20);
DECLARE VARIABLE S_PLAN NUMERIC(18,2);
DECLARE VARIABLE S_NAL NUMERIC(18,2);
DECLARE VARIABLE S_POT NUMERIC(18,2);
DECLARE VARIABLE S_DOCH NUMERIC(18,2);
DECLARE VARIABLE ODSTEP INTEGER;
DECLARE VARIABLE SEP VARCHAR(1);
DECLARE VARIABLE OKRES INTEGER;
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
BEGIN
  L_PLAN = ',' || UPPER(REPLACE(COALESCE(KONTO_PLAN, ''), ' ', '')) || ',';
  L_NAL = ',' || UPPER(REPLACE(COALESCE(KONTO_NAL, ''), ' ', '')) || ',';
  L_POT = ',' || UPPER(REPLACE(COALESCE(KONTO_POT, ''), ' ', '')) || ',';
  L_DOCH = ',' || UPPER(REPLACE(COALESCE(KONTO_DOCH, ''), ' ', '')) || ',';
  ODSTEP = NULL;
  SELECT PARAGRAF_SEPARATOR FROM JV_PARAMETRY WHERE ID = 0 INTO :ODSTEP;
  SEP = '';
  IF (COALESCE(ODSTEP, 1) <> 0) THEN
    SEP = '-';
  DELETE FROM JV_SPRAW_RB27_POZ WHERE ID_SPRAW = :ID_SPRAW;
  /* The accounts' year figures as JV_PREZENTACJA_FAST has them: the states of the last closed
     month up to the period and the later months' postings, each side grouped apart. */
  OKRES = IIF(ID_OKRESU IS NULL OR ID_OKRESU < 0, 100, ID_OKRESU);
  ZAMKNIETY = NULL;
  SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0 INTO :ZAMKNIETY;
  STAN = MINVALUE(OKRES, COALESCE(ZAMKNIETY, -1));
  OD = MAXVALUE(STAN + 1, 0);
  FOR SELECT CAST(IIF(T3.Z IS NULL, T3.N, T3.N || IIF(T3.N = '', '', :SEP) || T3.Z) AS VARCHAR(60)), T3.DK, T3.Q,
             T3.K, T3.S_PLAN, T3.S_NAL, T3.S_POT, T3.S_DOCH
    FROM (SELECT IIF(T2.K IS NULL, T2.N, T2.N || IIF(T2.N = '', '', :SEP) || T2.K), T2.Z, T2.DK, T2.Q, T2.K, T2.C1, T2.C2,
                 T2.C3, T2.C4, T2.S_PLAN, T2.S_NAL, T2.S_POT, T2.S_DOCH
    FROM (SELECT IIF(T1.Q IS NULL, T1.N, T1.N || IIF(T1.N = '', '', :SEP) || T1.Q), T1.K, T1.Z, T1.DK, T1.Q, T1.C1, T1.C2,
                 T1.C3, T1.C4, T1.S_PLAN, T1.S_NAL, T1.S_POT, T1.S_DOCH
    FROM (SELECT COALESCE(D.KOD_JV, ''), Q.KOD_JV, K.KOD_JV, Z.KOD_JV, D.KOD_JV, S.C1, S.C2, S.C3, S.C4, S.S_PLAN, S.S_NAL,
                 S.S_POT, S.S_DOCH
            FROM (SELECT A.C1, A.C2, A.C3, A.C4,
                         SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_PLAN) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_PLAN) > 0, A.NM, 0)
                  + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_PLAN) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_PLAN) > 0, A.NM - A.NW, 0)),
                         SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_NAL) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_NAL) > 0, A.NM, 0)
                  + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_NAL) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_NAL) > 0, A.NM - A.NW, 0)),
                         SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_POT) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_POT) > 0, A.NM, 0)
                  + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_POT) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_POT) > 0, A.NM - A.NW, 0)),
                         SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_DOCH) > 0, A.DW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_DOCH) > 0, A.DM, 0)
                  + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_DOCH) > 0, A.DW - A.DM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_DOCH) > 0, A.DM - A.DW, 0))
                    FROM (SELECT P.DZIAL_ID, P.PARAGRAF_ID, P.PARAGRAF_KOSZT_ID, P.PARAGRAF_ANAL_ID,
                                 UPPER(IIF(P.NUMER IS NULL, N.NUMER, N.NUMER || '-' || P.NUMER)), P.NAZWA_WYSWIETLANA,
                                 COALESCE(F.NARAST_WN, 0), COALESCE(F.NARAST_MA, 0), 0, 0
                            FROM (SELECT X.K, SUM(X.NW), SUM(X.NM)
                                    FROM (SELECT S.ID_KONTO, S.NARAST_WN, S.NARAST_MA FROM JV_STANKONT S WHERE S.ID_OKRES = :STAN
                                          UNION ALL
                                          SELECT D.ID_KONTO_WN + 0, SUM(D.KWOTA), 0 FROM JV_DEKRETY D
                                           WHERE D.ID_OKRESU BETWEEN :OD AND :OKRES GROUP BY 1
                                          UNION ALL
                                          SELECT D.ID_KONTO_MA + 0, 0, SUM(D.KWOTA) FROM JV_DEKRETY D
                                           WHERE D.ID_OKRESU BETWEEN :OD AND :OKRES GROUP BY 1) X (K, NW, NM)
                                   GROUP BY X.K) F (ID, NARAST_WN, NARAST_MA)
                            JOIN JV_PLANKONT P ON P.ID = F.ID AND P.ID > 0
                            LEFT JOIN JV_PLANKONT N ON N.ID = P.ID_NAD
                           WHERE P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL
                          UNION ALL
                          SELECT I.C1, I.C2, I.C3, I.C4, I.TEKST, I.TEKST, 0, 0,
                                 (SELECT COALESCE(SUM(W.KWOTA), 0) FROM JV_DEKRETY W
                                   WHERE W.NAZWA_WN STARTING WITH I.TEKST AND W.ID_OKRESU + 0 <= :ID_OKRESU),
                                 (SELECT COALESCE(SUM(M.KWOTA), 0) FROM JV_DEKRETY M
                                   WHERE M.NAZWA_MA STARTING WITH I.TEKST AND M.ID_OKRESU + 0 <= :ID_OKRESU)
                            FROM (SELECT P.DZIAL_ID, P.PARAGRAF_ID, P.PARAGRAF_KOSZT_ID, P.PARAGRAF_ANAL_ID,
                                         UPPER(IIF(P.NUMER IS NULL, N.NUMER, N.NUMER || '-' || P.NUMER))
                                    FROM JV_PLANKONT P
                                    LEFT JOIN JV_PLANKONT N ON N.ID = P.ID_NAD
                                   WHERE P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL)
                                 I (C1, C2, C3, C4, TEKST)
                           WHERE I.TEKST <> ''
                             AND (POSITION(',' || I.TEKST || 'NW,' IN :L_DOCH) > 0 OR POSITION(',' || I.TEKST || 'NM,' IN :L_DOCH) > 0
                               OR POSITION(',' || I.TEKST || 'SW,' IN :L_DOCH) > 0 OR POSITION(',' || I.TEKST || 'SM,' IN :L_DOCH) > 0))
                         A (C1, C2, C3, C4, TEKST, SYMBOL, NW, NM, DW, DM)
                   WHERE A.TEKST IS NOT NULL AND A.TEKST <> '' AND UPPER(A.SYMBOL) STARTING WITH A.TEKST
                   GROUP BY A.C1, A.C2, A.C3, A.C4) S (C1, C2, C3, C4, S_PLAN, S_NAL, S_POT, S_DOCH)
            LEFT JOIN JV_DZIAL D ON D.ID = S.C1
            LEFT JOIN JV_PARAGRAFY Q ON Q.ID = S.C2
            LEFT JOIN JV_PARAGRAFY_KOSZT K ON K.ID = S.C3
            LEFT JOIN JV_PARAGRAFY_ANAL Z ON Z.ID = S.C4) T1 (N, Q, K, Z, DK, C1, C2, C3, C4, S_PLAN, S_NAL, S_POT, S_DOCH)
         ) T2 (N, K, Z, DK, Q, C1, C2, C3, C4, S_PLAN, S_NAL, S_POT, S_DOCH)
         ) T3 (N, Z, DK, Q, K, C1, C2, C3, C4, S_PLAN, S_NAL, S_POT, S_DOCH)
   ORDER BY 1, T3.C1, T3.C2, T3.C3, T3.C4
    INTO :KLASA, :K_DZIAL, :K_PARAGRAF, :K_KOSZT, :S_PLAN, :S_NAL, :S_POT, :S_DOCH
  DO
  IF (S_PLAN <> 0 OR S_NAL <> 0 OR S_POT <> 0) THEN
  BEGIN
    "PLAN" = MAXVALUE(S_PLAN, 0);
    NALICZENIA = MAXVALUE(S_NAL, 0);
    POTRACENIA = MAXVALUE(S_POT, 0);
    DOCHODY_OTRZ = MAXVALUE(S_DOCH, 0);
    DOCHODY_WYK = DOCHODY_OTRZ;
    DOCHODY_SALDO = MAXVALUE(S_NAL - S_DOCH, 0);
    INSERT INTO JV_SPRAW_RB27_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, PARAGRAF, "PLAN", NALICZENIA, POTRACENIA,
                                   DOCHODY_WYK, DOCHODY_OTRZ, DOCHODY_SALDO)
    VALUES (GEN_ID(GEN_JV_SPRAW_RB27_POZ_ID, 1), :ID_SPRAW, LEFT(:KLASA, 30), LEFT(:K_DZIAL, 10), LEFT(:K_PARAGRAF, 10),
            LEFT(:K_KOSZT, 10), :"PLAN", :NALICZENIA, :POTRACENIA, :DOCHODY_WYK, :DOCHODY_OTRZ, :DOCHODY_SALDO);
    PARAGRAF = LEFT(KLASA, 40);
    PARAGRAF_SPRAW = LEFT(COALESCE(K_DZIAL, '') || COALESCE(K_PARAGRAF, ''), 40);
    SUSPEND;
  END
END;
COMMIT;
// The turnover and balance statements of synthetic and analytic accounts and the year
// presentation read every account's turnovers one way: the closed months from the account
// states, the booked part of the open ones from the sums kept for it, and their unbooked
// postings.
CREATE OR ALTER PROCEDURE JV_OBROTY_KONT (
    DO_OKRESU INTEGER,
    MIESIAC INTEGER,
    TYLKO INTEGER)
RETURNS (
    KONTO_ID INTEGER,
    BO_WN NUMERIC(18,2),
    MIES_WN NUMERIC(18,2),
    NARAST_WN NUMERIC(18,2),
    BO_MA NUMERIC(18,2),
    MIES_MA NUMERIC(18,2),
    NARAST_MA NUMERIC(18,2))
AS
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE ZE_STANU INTEGER;
BEGIN
  /* Every account's turnovers up to DO_OKRESU (the opening balance, MIESIAC's month and the
     running totals, each side apart; TYLKO: 1 booked postings, 0 unbooked, -1 both), with a
     zero line for every account of the chart. The months up to the last closed one come from
     its account states when the states describe it: nothing in a closed month can change, and
     it holds no posting still to be booked. The later months come from the sums their booked
     postings keep by account and period, and from their unbooked postings alone, which the
     booking flag's index finds. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  STAN = MINVALUE(DO_OKRESU, COALESCE(ZAMKNIETY, -1));
  OD = MAXVALUE(STAN + 1, 0);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  FOR SELECT Z.KONTO_ID, SUM(Z.BO_WN), SUM(Z.MIES_WN), SUM(Z.NARAST_WN), SUM(Z.BO_MA), SUM(Z.MIES_MA), SUM(Z.NARAST_MA)
        FROM (SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
                     IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0),
                     IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0),
                     IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0), IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0)
                FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                        FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                                FROM JV_DEKRETY D
                               WHERE D.ZAKSIEGOWANY = 0 AND :TYLKO <> 1
                                 AND D.ID_OKRESU + 0 BETWEEN :OD AND :DO_OKRESU
                              UNION ALL
                              SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                                FROM JV_DEKRETY D
                               WHERE D.ZAKSIEGOWANY = 0 AND :TYLKO <> 1
                                 AND D.ID_OKRESU + 0 BETWEEN :OD AND :DO_OKRESU
                              UNION ALL
                              SELECT CAST(B.ID_KONTO AS BIGINT) * 256 + B.ID_OKRESU, B.WN
                                FROM JV_OBROTY_ZAKSIEGOWANE B
                               WHERE B.ID_OKRESU BETWEEN :OD AND :DO_OKRESU AND :TYLKO <> 0
                              UNION ALL
                              SELECT CAST(B.ID_KONTO AS BIGINT) * 256 + 128 + B.ID_OKRESU, B.MA
                                FROM JV_OBROTY_ZAKSIEGOWANE B
                               WHERE B.ID_OKRESU BETWEEN :OD AND :DO_OKRESU AND :TYLKO <> 0
                              UNION ALL
                              SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                       GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
              UNION ALL
              SELECT S.ID_KONTO, S.BO_WN * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_WN, 0) * :ZE_STANU,
                     S.NARAST_WN * :ZE_STANU, S.BO_MA * :ZE_STANU, IIF(S.ID_OKRES = :MIESIAC, S.MIES_MA, 0) * :ZE_STANU,
                     S.NARAST_MA * :ZE_STANU
                FROM JV_STANKONT S
               WHERE S.ID_OKRES = :STAN) Z (KONTO_ID, BO_WN, MIES_WN, NARAST_WN, BO_MA, MIES_MA, NARAST_MA)
       GROUP BY 1
        INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
  DO
    SUSPEND;
END;
COMMIT;
GRANT EXECUTE ON PROCEDURE JV_OBROTY_KONT TO KELM;
COMMIT;
CREATE OR ALTER PROCEDURE JV_SALDA_KONT_SYNTETYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    SALDO_WN NUMERIC(15,2),
    SALDO_MA NUMERIC(15,2),
    PERSALDO_WN NUMERIC(15,2),
    PERSALDO_MA NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER)
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE BIEZACE INTEGER;
DECLARE VARIABLE S_ID INTEGER;
DECLARE VARIABLE S_KONTO VARCHAR(60);
DECLARE VARIABLE S_NAZWA VARCHAR(60);
DECLARE VARIABLE S_ROZRACHUNKOWE INTEGER;
DECLARE VARIABLE S_BILANSOWE INTEGER;
DECLARE VARIABLE S_SALDO_DWUSTRONNE INTEGER;
DECLARE VARIABLE R_WN NUMERIC(18,2);
DECLARE VARIABLE R_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE R NUMERIC(18,2);
DECLARE PROCEDURE SUMY (
    LIMIT_OKRESU INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260))
RETURNS (
    KONTO_ID INTEGER, NARAST_WN NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* A list of document codes needs every posting with its document: both sides and a zero
     line for every account go through one sort that sums them by account and side. */
  IF (RODZAJE IS NOT NULL) THEN
    FOR SELECT CAST(Y.KLUCZ / 2 AS INTEGER), SUM(IIF(MOD(Y.KLUCZ, 2) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 2) = 1, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 2, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 2 + 1, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 2, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* Otherwise the accounts' turnovers as every statement reads them. */
    FOR SELECT A.KONTO_ID, A.NARAST_WN, A.NARAST_MA
          FROM JV_OBROTY_KONT(:LIMIT_OKRESU, NULL, :TYLKO) A
          INTO :KONTO_ID, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one from its account states, the booked part of the
     later ones from the sums kept for it and their unbooked postings (JV_OBROTY_KONT); a code
     list needs every posting. */
  /* Each account's figures meet the chart through its key. */
  FOR SELECT S.ID, S.NAZWA_WYSWIETLANA, S.NAZWA, S.ROZRACHUNKOWE, S.BILANSOWE, S.SALDO_DWUSTRONNE,
             A.NARAST_WN, A.NARAST_MA
        FROM SUMY(:LIMIT_OKRESU, :TYLKO, :RODZAJE) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
        LEFT JOIN JV_PLANKONT S ON S.ID = IIF(P.SYNTETYCZNE = 1, P.ID, P.ID_NAD) AND S.SYNTETYCZNE = 1 AND S.ID > 0
       ORDER BY S.NAZWA_WYSWIETLANA, S.ID, A.KONTO_ID
        INTO :S_ID, :S_KONTO, :S_NAZWA, :S_ROZRACHUNKOWE, :S_BILANSOWE, :S_SALDO_DWUSTRONNE,
             :R_WN, :R_MA
  DO
  IF (S_ID IS NOT NULL) THEN
  BEGIN
    IF (BIEZACE IS NOT NULL AND S_ID <> BIEZACE) THEN
    BEGIN
      IF (COALESCE(SALDO_DWUSTRONNE, 0) <> 1) THEN
      BEGIN
        WN = SALDO_WN;
        MA = SALDO_MA;
        SALDO_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
        SALDO_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      END
      PERSALDO_WN = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_WN > SALDO_MA, SALDO_WN - SALDO_MA, 0), SALDO_WN);
      PERSALDO_MA = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_MA > SALDO_WN, SALDO_MA - SALDO_WN, 0), SALDO_MA);
      SUSPEND;
    END
    IF (BIEZACE IS NULL OR S_ID <> BIEZACE) THEN
    BEGIN
      BIEZACE = S_ID;
      ID = S_ID;
      KONTO = S_KONTO;
      NAZWA = S_NAZWA;
      ROZRACHUNKOWE = S_ROZRACHUNKOWE;
      BILANSOWE = S_BILANSOWE;
      SALDO_DWUSTRONNE = S_SALDO_DWUSTRONNE;
      SALDO_WN = 0;
      SALDO_MA = 0;
    END
    /* An account's balance: the difference on the larger side; a lone sum stays on its side,
       except that a two-sided account moves a negative one to the other side. */
    IF ((R_WN <> 0 AND R_MA <> 0) OR SALDO_DWUSTRONNE = 1) THEN
    BEGIN
      R = R_WN - R_MA;
      IF (R > 0) THEN
        SALDO_WN = SALDO_WN + R;
      ELSE
        SALDO_MA = SALDO_MA - R;
    END
    ELSE
    BEGIN
      SALDO_WN = SALDO_WN + R_WN;
      SALDO_MA = SALDO_MA + R_MA;
    END
  END
  IF (BIEZACE IS NOT NULL) THEN
  BEGIN
    IF (COALESCE(SALDO_DWUSTRONNE, 0) <> 1) THEN
    BEGIN
      WN = SALDO_WN;
      MA = SALDO_MA;
      SALDO_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      SALDO_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    END
    PERSALDO_WN = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_WN > SALDO_MA, SALDO_WN - SALDO_MA, 0), SALDO_WN);
    PERSALDO_MA = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_MA > SALDO_WN, SALDO_MA - SALDO_WN, 0), SALDO_MA);
    SUSPEND;
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_SALDA_KONT_ANALITYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    SALDO_WN NUMERIC(15,2),
    SALDO_MA NUMERIC(15,2),
    PERSALDO_WN NUMERIC(15,2),
    PERSALDO_MA NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER,
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE PROCEDURE SUMY (
    LIMIT_OKRESU INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260))
RETURNS (
    KONTO_ID INTEGER, NARAST_WN NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* A list of document codes needs every posting with its document: both sides and a zero
     line for every account go through one sort that sums them by account and side. */
  IF (RODZAJE IS NOT NULL) THEN
    FOR SELECT CAST(Y.KLUCZ / 2 AS INTEGER), SUM(IIF(MOD(Y.KLUCZ, 2) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 2) = 1, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 2, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 2 + 1, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 2, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* Otherwise the accounts' turnovers as every statement reads them. */
    FOR SELECT A.KONTO_ID, A.NARAST_WN, A.NARAST_MA
          FROM JV_OBROTY_KONT(:LIMIT_OKRESU, NULL, :TYLKO) A
          INTO :KONTO_ID, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one from its account states, the booked part of the
     later ones from the sums kept for it and their unbooked postings (JV_OBROTY_KONT); a code
     list needs every posting. */
  /* Each account's figures meet the chart through its key. */
  FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, P.ROZRACHUNKOWE, P.BILANSOWE, P.SALDO_DWUSTRONNE,
             A.NARAST_WN, A.NARAST_MA
        FROM SUMY(:LIMIT_OKRESU, :TYLKO, :RODZAJE) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
       ORDER BY P.NAZWA_WYSWIETLANA, P.ID
        INTO :ID, :KONTO, :NAZWA, :ROZRACHUNKOWE, :BILANSOWE, :SALDO_DWUSTRONNE, :SALDO_WN, :SALDO_MA
  DO
  IF (ID > 0) THEN
  BEGIN
    PERSALDO_WN = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_WN > SALDO_MA, SALDO_WN - SALDO_MA, 0), SALDO_WN);
    PERSALDO_MA = IIF(SALDO_WN <> 0 AND SALDO_MA <> 0, IIF(SALDO_MA > SALDO_WN, SALDO_MA - SALDO_WN, 0), SALDO_MA);
    SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
    SUSPEND;
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_OBROTY_SYNTETYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    NARAST_WN_B_BO NUMERIC(15,2),
    NARAST_MA_B_BO NUMERIC(15,2),
    SALDO_WN_P NUMERIC(15,2),
    SALDO_MA_P NUMERIC(15,2),
    SALDO_WN_K NUMERIC(15,2),
    SALDO_MA_K NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER)
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE DWUSTRONNE INTEGER;
DECLARE VARIABLE BIEZACE INTEGER;
DECLARE VARIABLE S_ID INTEGER;
DECLARE VARIABLE S_KONTO VARCHAR(60);
DECLARE VARIABLE S_NAZWA VARCHAR(60);
DECLARE VARIABLE S_ROZRACHUNKOWE INTEGER;
DECLARE VARIABLE S_BILANSOWE INTEGER;
DECLARE VARIABLE S_SALDO_DWUSTRONNE INTEGER;
DECLARE VARIABLE A_BO_WN NUMERIC(18,2);
DECLARE VARIABLE A_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE A_BO_MA NUMERIC(18,2);
DECLARE VARIABLE A_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE T_BO_WN NUMERIC(18,2);
DECLARE VARIABLE T_BO_MA NUMERIC(18,2);
DECLARE VARIABLE T_P_WN NUMERIC(18,2);
DECLARE VARIABLE T_P_MA NUMERIC(18,2);
DECLARE VARIABLE T_K_WN NUMERIC(18,2);
DECLARE VARIABLE T_K_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE N_WN NUMERIC(18,2);
DECLARE VARIABLE N_MA NUMERIC(18,2);
DECLARE PROCEDURE SUMY (
    LIMIT_OKRESU INTEGER, MIESIAC INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260))
RETURNS (
    KONTO_ID INTEGER, BO_WN NUMERIC(18,2), MIES_WN NUMERIC(18,2), NARAST_WN NUMERIC(18,2), BO_MA NUMERIC(18,2),
    MIES_MA NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* A list of document codes needs every posting with its document: both sides and a zero
     line for every account go through one sort that sums them by account, side and period. */
  IF (RODZAJE IS NOT NULL) THEN
    FOR SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* Otherwise the accounts' turnovers as every statement reads them. */
    FOR SELECT A.KONTO_ID, A.BO_WN, A.MIES_WN, A.NARAST_WN, A.BO_MA, A.MIES_MA, A.NARAST_MA
          FROM JV_OBROTY_KONT(:LIMIT_OKRESU, :MIESIAC, :TYLKO) A
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one from its account states, the booked part of the
     later ones from the sums kept for it and their unbooked postings (JV_OBROTY_KONT); a code
     list needs every posting. */
  /* Each account's figures meet the chart through its key. */
  FOR SELECT S.ID, S.NAZWA_WYSWIETLANA, S.NAZWA, S.ROZRACHUNKOWE, S.BILANSOWE, S.SALDO_DWUSTRONNE,
             A.BO_WN, A.MIES_WN, A.NARAST_WN, A.BO_MA, A.MIES_MA, A.NARAST_MA
        FROM SUMY(:LIMIT_OKRESU, :MIESIAC, :TYLKO, :RODZAJE) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
        LEFT JOIN JV_PLANKONT S ON S.ID = IIF(P.SYNTETYCZNE = 1, P.ID, P.ID_NAD) AND S.SYNTETYCZNE = 1 AND S.ID > 0
       ORDER BY S.NAZWA_WYSWIETLANA, S.ID, A.KONTO_ID
        INTO :S_ID, :S_KONTO, :S_NAZWA, :S_ROZRACHUNKOWE, :S_BILANSOWE, :S_SALDO_DWUSTRONNE,
             :A_BO_WN, :A_MIES_WN, :A_NARAST_WN, :A_BO_MA, :A_MIES_MA, :A_NARAST_MA
  DO
  IF (S_ID IS NOT NULL) THEN
  BEGIN
    IF (BIEZACE IS NOT NULL AND S_ID <> BIEZACE) THEN
    BEGIN
      NARAST_WN_B_BO = NARAST_WN - BO_WN;
      NARAST_MA_B_BO = NARAST_MA - BO_MA;
      IF (DWUSTRONNE = 1) THEN
      BEGIN
        BO_WN = T_BO_WN;
        BO_MA = T_BO_MA;
        SALDO_WN_P = T_P_WN;
        SALDO_MA_P = T_P_MA;
        SALDO_WN_K = T_K_WN;
        SALDO_MA_K = T_K_MA;
      END
      ELSE
      BEGIN
        WN = NARAST_WN - MIES_WN;
        MA = NARAST_MA - MIES_MA;
        SALDO_WN_P = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
        SALDO_MA_P = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
        SALDO_WN_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
        SALDO_MA_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
      END
      SUSPEND;
    END
    IF (BIEZACE IS NULL OR S_ID <> BIEZACE) THEN
    BEGIN
      BIEZACE = S_ID;
      ID = S_ID;
      KONTO = S_KONTO;
      NAZWA = S_NAZWA;
      ROZRACHUNKOWE = S_ROZRACHUNKOWE;
      BILANSOWE = S_BILANSOWE;
      SALDO_DWUSTRONNE = S_SALDO_DWUSTRONNE;
      /* Two-sided balances: the settlement accounts (class 2) marked so. */
      DWUSTRONNE = IIF(S_SALDO_DWUSTRONNE = 1 AND LEFT(S_KONTO, 1) = '2', 1, 0);
      BO_WN = 0;
      BO_MA = 0;
      MIES_WN = 0;
      MIES_MA = 0;
      NARAST_WN = 0;
      NARAST_MA = 0;
      T_BO_WN = 0;
      T_BO_MA = 0;
      T_P_WN = 0;
      T_P_MA = 0;
      T_K_WN = 0;
      T_K_MA = 0;
    END
    BO_WN = BO_WN + A_BO_WN;
    BO_MA = BO_MA + A_BO_MA;
    MIES_WN = MIES_WN + A_MIES_WN;
    MIES_MA = MIES_MA + A_MIES_MA;
    NARAST_WN = NARAST_WN + A_NARAST_WN;
    NARAST_MA = NARAST_MA + A_NARAST_MA;
    IF (DWUSTRONNE = 1) THEN
    BEGIN
      /* Each account's balances netted on their own, then set side by side. */
      N_WN = IIF(A_BO_WN <> 0 AND A_BO_MA <> 0, IIF(A_BO_WN > A_BO_MA, A_BO_WN - A_BO_MA, 0), A_BO_WN);
      N_MA = IIF(A_BO_WN <> 0 AND A_BO_MA <> 0, IIF(A_BO_MA > A_BO_WN, A_BO_MA - A_BO_WN, 0), A_BO_MA);
      T_BO_WN = T_BO_WN + N_WN;
      T_BO_MA = T_BO_MA + N_MA;
      WN = A_NARAST_WN - A_MIES_WN;
      MA = A_NARAST_MA - A_MIES_MA;
      N_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      N_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      T_P_WN = T_P_WN + N_WN;
      T_P_MA = T_P_MA + N_MA;
      N_WN = IIF(A_NARAST_WN <> 0 AND A_NARAST_MA <> 0, IIF(A_NARAST_WN > A_NARAST_MA, A_NARAST_WN - A_NARAST_MA, 0), A_NARAST_WN);
      N_MA = IIF(A_NARAST_WN <> 0 AND A_NARAST_MA <> 0, IIF(A_NARAST_MA > A_NARAST_WN, A_NARAST_MA - A_NARAST_WN, 0), A_NARAST_MA);
      T_K_WN = T_K_WN + N_WN;
      T_K_MA = T_K_MA + N_MA;
    END
  END
  IF (BIEZACE IS NOT NULL) THEN
  BEGIN
    NARAST_WN_B_BO = NARAST_WN - BO_WN;
    NARAST_MA_B_BO = NARAST_MA - BO_MA;
    IF (DWUSTRONNE = 1) THEN
    BEGIN
      BO_WN = T_BO_WN;
      BO_MA = T_BO_MA;
      SALDO_WN_P = T_P_WN;
      SALDO_MA_P = T_P_MA;
      SALDO_WN_K = T_K_WN;
      SALDO_MA_K = T_K_MA;
    END
    ELSE
    BEGIN
      WN = NARAST_WN - MIES_WN;
      MA = NARAST_MA - MIES_MA;
      SALDO_WN_P = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      SALDO_MA_P = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      SALDO_WN_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
      SALDO_MA_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
    END
    SUSPEND;
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_OBROTY_ANALITYCZNYCH (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    ID_NAD INTEGER,
    GRUPA INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    SALDO_WN_P NUMERIC(15,2),
    SALDO_MA_P NUMERIC(15,2),
    SALDO_WN_K NUMERIC(15,2),
    SALDO_MA_K NUMERIC(15,2),
    PERSALDO_WN NUMERIC(15,2),
    PERSALDO_MA NUMERIC(15,2),
    ROZRACHUNKOWE INTEGER,
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER,
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE PROCEDURE SUMY (
    LIMIT_OKRESU INTEGER, MIESIAC INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260))
RETURNS (
    KONTO_ID INTEGER, BO_WN NUMERIC(18,2), MIES_WN NUMERIC(18,2), NARAST_WN NUMERIC(18,2), BO_MA NUMERIC(18,2),
    MIES_MA NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
BEGIN
  /* A list of document codes needs every posting with its document: both sides and a zero
     line for every account go through one sort that sums them by account, side and period. */
  IF (RODZAJE IS NOT NULL) THEN
    FOR SELECT CAST(Y.KLUCZ / 256 AS INTEGER),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 0, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = :MIESIAC, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) = 128, Y.KWOTA, 0)),
               SUM(IIF(MOD(Y.KLUCZ, 256) = 128 + :MIESIAC, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0))
          FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                  FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :LIMIT_OKRESU
                           AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                           AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                        IN :RODZAJE) > 0
                        UNION ALL
                        SELECT CAST(P.ID AS BIGINT) * 256, 0 FROM JV_PLANKONT P WHERE P.ID > 0) X (KLUCZ, KWOTA)
                 GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
         GROUP BY 1
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
  ELSE
    /* Otherwise the accounts' turnovers as every statement reads them. */
    FOR SELECT A.KONTO_ID, A.BO_WN, A.MIES_WN, A.NARAST_WN, A.BO_MA, A.MIES_MA, A.NARAST_MA
          FROM JV_OBROTY_KONT(:LIMIT_OKRESU, :MIESIAC, :TYLKO) A
          INTO :KONTO_ID, :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(ID_OKRESU < 0, 100, ID_OKRESU);
  MIESIAC = IIF(ID_OKRESU < 0, NULL, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The months up to the last closed one from its account states, the booked part of the
     later ones from the sums kept for it and their unbooked postings (JV_OBROTY_KONT); a code
     list needs every posting. */
  /* Each account's figures meet the chart through its key. */
  FOR SELECT P.ID, P.ID_NAD, P.NAZWA_WYSWIETLANA, P.NAZWA, P.ROZRACHUNKOWE, P.BILANSOWE, P.SALDO_DWUSTRONNE,
             A.BO_WN, A.MIES_WN, A.NARAST_WN, A.BO_MA, A.MIES_MA, A.NARAST_MA
        FROM SUMY(:LIMIT_OKRESU, :MIESIAC, :TYLKO, :RODZAJE) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
       ORDER BY P.NAZWA_WYSWIETLANA, P.ID
        INTO :ID, :ID_NAD, :KONTO, :NAZWA, :ROZRACHUNKOWE, :BILANSOWE, :SALDO_DWUSTRONNE,
             :BO_WN, :MIES_WN, :NARAST_WN, :BO_MA, :MIES_MA, :NARAST_MA
  DO
  IF (ID > 0) THEN
  BEGIN
    GRUPA = IIF(COALESCE(ID_NAD, 0) = 0, ID, ID_NAD);
    SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
    WN = BO_WN;
    MA = BO_MA;
    BO_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
    BO_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    WN = NARAST_WN - MIES_WN;
    MA = NARAST_MA - MIES_MA;
    SALDO_WN_P = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
    SALDO_MA_P = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    SALDO_WN_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
    SALDO_MA_K = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
    PERSALDO_WN = SALDO_WN_K;
    PERSALDO_MA = SALDO_MA_K;
    SUSPEND;
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_STAN_ROK (
    ID_OKRESU INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    SUM_WN NUMERIC(15,2),
    SUM_MA NUMERIC(15,2),
    BILANSOWE INTEGER,
    ROZRACHUNKOWE INTEGER,
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE OKRES INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE PROCEDURE SUMY (
    OKRES INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260))
RETURNS (
    K INTEGER, NW NUMERIC(18,2), NM NUMERIC(18,2))
AS
BEGIN
  /* A list of document codes needs every posting with its document, and a zero line for every
     account lists the accounts without postings too; otherwise the accounts' turnovers as every
     statement reads them: the closed months from the account states, the booked part of the
     open ones from the sums kept for it, and their unbooked postings. */
  IF (RODZAJE IS NOT NULL) THEN
    FOR SELECT X.K, SUM(X.NW), SUM(X.NM)
          FROM (SELECT D.ID_KONTO_WN, D.KWOTA, 0
                  FROM JV_DEKRETY D
                 WHERE D.ID_OKRESU BETWEEN 0 AND :OKRES AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                   AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                IN :RODZAJE) > 0
                UNION ALL
                SELECT D.ID_KONTO_MA, 0, D.KWOTA
                  FROM JV_DEKRETY D
                 WHERE D.ID_OKRESU BETWEEN 0 AND :OKRES AND (:TYLKO < 0 OR D.ZAKSIEGOWANY + 0 = :TYLKO)
                   AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K WHERE K.ID = D.ID_DOKUMENTU) || ','
                                IN :RODZAJE) > 0
                UNION ALL
                SELECT C.ID, 0, 0 FROM JV_PLANKONT C WHERE C.ID > 0) X (K, NW, NM)
         GROUP BY X.K
          INTO :K, :NW, :NM
    DO
      SUSPEND;
  ELSE
    FOR SELECT A.KONTO_ID, A.NARAST_WN, A.NARAST_MA
          FROM JV_OBROTY_KONT(:OKRES, NULL, :TYLKO) A
          INTO :K, :NW, :NM
    DO
      SUSPEND;
END
BEGIN
  OKRES = IIF(ID_OKRESU IS NULL OR ID_OKRESU < 0, 100, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, A.NW, A.NM, P.BILANSOWE, P.ROZRACHUNKOWE
        FROM SUMY(:OKRES, :TYLKO, :RODZAJE) A
        LEFT JOIN JV_PLANKONT P ON P.ID = A.K
       WHERE P.ID > 0
       ORDER BY P.NAZWA_WYSWIETLANA, P.ID
        INTO :ID, :KONTO, :NAZWA, :SUM_WN, :SUM_MA, :BILANSOWE, :ROZRACHUNKOWE
  DO
  BEGIN
    SUM_WN = COALESCE(SUM_WN, 0);
    SUM_MA = COALESCE(SUM_MA, 0);
    SYNTETYKA = NULL;
    IF (SUM_WN <> 0 OR SUM_MA <> 0) THEN
      SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
    SUSPEND;
  END
END;
COMMIT;
// A closed month's booked sums folded by the month close into one row an account, rows
// netting to zero dropped, rows other transactions hold left as they are.
CREATE OR ALTER PROCEDURE JV_OBROTY_ZAKSIEGOWANE_SCAL (
    ID_OKRESU INTEGER)
AS
DECLARE VARIABLE KONTO INTEGER;
DECLARE VARIABLE ZRODLO BIGINT;
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE S_WN NUMERIC(18,2);
DECLARE VARIABLE S_MA NUMERIC(18,2);
BEGIN
  /* A closed month's booked sums folded into one row an account (ZRODLO 0, which no
     connection writes), and a row netting to zero dropped. A row another transaction still
     holds stays as it is, and an account whose row of its own cannot be written keeps its
     rows: nobody waits for the fold, nor fails on it, and the sums stay whole. */
  FOR SELECT DISTINCT B.ID_KONTO
        FROM JV_OBROTY_ZAKSIEGOWANE B
       WHERE B.ID_OKRESU = :ID_OKRESU
        INTO :KONTO
  DO
  BEGIN
    S_WN = 0;
    S_MA = 0;
    FOR SELECT B.ZRODLO
          FROM JV_OBROTY_ZAKSIEGOWANE B
         WHERE B.ID_OKRESU = :ID_OKRESU AND B.ID_KONTO = :KONTO AND B.ZRODLO <> 0
          INTO :ZRODLO
    DO
    BEGIN
      WN = NULL;
      MA = NULL;
      DELETE FROM JV_OBROTY_ZAKSIEGOWANE
       WHERE ID_OKRESU = :ID_OKRESU AND ID_KONTO = :KONTO AND ZRODLO = :ZRODLO
      RETURNING WN, MA INTO :WN, :MA;
      S_WN = S_WN + COALESCE(WN, 0);
      S_MA = S_MA + COALESCE(MA, 0);
      WHEN GDSCODE LOCK_CONFLICT, GDSCODE UPDATE_CONFLICT, GDSCODE DEADLOCK DO
      BEGIN
        /* Held by a transaction still open, or changed since this one began: left. */
      END
    END
    WN = NULL;
    MA = NULL;
    UPDATE JV_OBROTY_ZAKSIEGOWANE SET WN = WN + :S_WN, MA = MA + :S_MA
     WHERE ID_OKRESU = :ID_OKRESU AND ID_KONTO = :KONTO AND ZRODLO = 0
    RETURNING WN, MA INTO :WN, :MA;
    IF (WN IS NULL) THEN
    BEGIN
      IF (S_WN <> 0 OR S_MA <> 0) THEN
        INSERT INTO JV_OBROTY_ZAKSIEGOWANE (ID_OKRESU, ID_KONTO, ZRODLO, WN, MA)
        VALUES (:ID_OKRESU, :KONTO, 0, :S_WN, :S_MA);
    END
    ELSE IF (WN = 0 AND MA = 0) THEN
      DELETE FROM JV_OBROTY_ZAKSIEGOWANE WHERE ID_OKRESU = :ID_OKRESU AND ID_KONTO = :KONTO AND ZRODLO = 0;
    WHEN GDSCODE LOCK_CONFLICT, GDSCODE UPDATE_CONFLICT, GDSCODE DEADLOCK, GDSCODE UNIQUE_KEY_VIOLATION DO
    BEGIN
      /* The account's row of its own held: the account's rows stay as they were. */
    END
  END
END;
COMMIT;
GRANT EXECUTE ON PROCEDURE JV_OBROTY_ZAKSIEGOWANE_SCAL TO KELM;
COMMIT;
CREATE OR ALTER TRIGGER JV_ROK_OBRACHUNKOWY_AU_OBROTY FOR JV_ROK_OBRACHUNKOWY
ACTIVE AFTER UPDATE POSITION 1
AS
BEGIN
  /* The month close, in its own transaction: the closed month's booked sums folded. */
  IF (NEW.ZAKSIEGOWANY = 1 AND OLD.ZAKSIEGOWANY IS DISTINCT FROM 1) THEN
    EXECUTE PROCEDURE JV_OBROTY_ZAKSIEGOWANE_SCAL (NEW.ID);
END;
COMMIT;
// RB-28 and RB-27 read the classified accounts' running totals as every statement reads them,
// through JV_OBROTY_KONT, instead of grouping each side of all the postings themselves.
CREATE OR ALTER PROCEDURE JV_SPRAWOZDANIE_RB (
    ID_SPRAW INTEGER,
    ID_OKRESU INTEGER,
    KONTO_PLAN VARCHAR(512),
    KONTO_ZAANG VARCHAR(512),
    KONTO_WYK VARCHAR(512),
    KONTO_ZOB VARCHAR(512),
    KONTO_KOSZT VARCHAR(512))
RETURNS (
    PARAGRAF VARCHAR(40),
    "PLAN" NUMERIC(15,2),
    ZAANGAZOWANIE NUMERIC(15,2),
    WYKONANIE NUMERIC(15,2),
    ZOBOWIAZANIA NUMERIC(15,2),
    ZOBOWIAZANIA_UBIEG NUMERIC(15,2),
    ZOBOWIAZANIA_BIEZ NUMERIC(15,2),
    KOSZTY NUMERIC(15,2),
    PARAGRAF_SPRAW VARCHAR(40))
AS
DECLARE VARIABLE L_PLAN VARCHAR(520);
DECLARE VARIABLE L_ZAANG VARCHAR(520);
DECLARE VARIABLE L_WYK VARCHAR(520);
DECLARE VARIABLE L_ZOB VARCHAR(520);
DECLARE VARIABLE L_KOSZT VARCHAR(520);
DECLARE VARIABLE KLASA VARCHAR(60);
DECLARE VARIABLE KLUCZ VARCHAR(60);
DECLARE VARIABLE C_DZIAL INTEGER;
DECLARE VARIABLE C_PARAGRAF INTEGER;
DECLARE VARIABLE C_KOSZT INTEGER;
DECLARE VARIABLE C_ANAL INTEGER;
DECLARE VARIABLE K_DZIAL VARCHAR(20);
DECLARE VARIABLE K_PARAGRAF VARCHAR(20);
DECLARE VARIABLE K_KOSZT VARCHAR(20);
DECLARE VARIABLE A_ID INTEGER;
DECLARE VARIABLE A_SYMBOL VARCHAR(60);
DECLARE VARIABLE TEKST VARCHAR(120);
DECLARE VARIABLE R_WN NUMERIC(18,2);
DECLARE VARIABLE R_MA NUMERIC(18,2);
DECLARE VARIABLE NW NUMERIC(18,2);
DECLARE VARIABLE NM NUMERIC(18,2);
DECLARE VARIABLE S_PLAN NUMERIC(18,2);
DECLARE VARIABLE S_ZAANG NUMERIC(18,2);
DECLARE VARIABLE S_WYK NUMERIC(18,2);
DECLARE VARIABLE S_ZOB NUMERIC(18,2);
DECLARE VARIABLE S_KOSZT NUMERIC(18,2);
DECLARE VARIABLE T_KONIEC TIMESTAMP;
DECLARE VARIABLE PREF VARCHAR(60);
DECLARE VARIABLE L_PREF VARCHAR(520);
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE MIEJSCE INTEGER;
DECLARE VARIABLE NAJBLIZEJ INTEGER;
DECLARE VARIABLE ODSTEP INTEGER;
DECLARE VARIABLE SEP VARCHAR(1);
DECLARE VARIABLE JEST INTEGER;
DECLARE VARIABLE K_NAZWA VARCHAR(60);
DECLARE VARIABLE K_DZIAL_ID INTEGER;
DECLARE VARIABLE K_PARAGRAF_ID INTEGER;
DECLARE VARIABLE K_KOSZT_ID INTEGER;
DECLARE VARIABLE K_ANAL_ID INTEGER;
DECLARE VARIABLE K_PLAN NUMERIC(18,2);
DECLARE VARIABLE K_ZAANG NUMERIC(18,2);
DECLARE VARIABLE K_WYK NUMERIC(18,2);
DECLARE VARIABLE K_SUMA_KOSZT NUMERIC(18,2);
DECLARE VARIABLE JEST_ZOB INTEGER;
DECLARE VARIABLE Z_NAZWA VARCHAR(60);
DECLARE VARIABLE Z_DZIAL_ID INTEGER;
DECLARE VARIABLE Z_PARAGRAF_ID INTEGER;
DECLARE VARIABLE Z_KOSZT_ID INTEGER;
DECLARE VARIABLE Z_ANAL_ID INTEGER;
DECLARE VARIABLE OKRES INTEGER;
/* The open items up to the period's last day in one pass, summed per paragraph and account,
   each group beside every classification whose key (its name without "-") is the paragraph,
   in the classifications' order. An account falls under the first prefix of the list it
   begins with (a prefix ends at ",", N, S, W or M), as the settlement items' budget mode has
   it. */
DECLARE C_ZOB CURSOR FOR (
  SELECT W.NAZWA, W.DZIAL_ID, W.PARAGRAF_ID, W.PARAGRAF_KOSZT_ID, W.PARAGRAF_ANAL_ID, G.SYMBOL, G.WN, G.MA
    FROM (SELECT S.PARAGRAF, P.NAZWA_WYSWIETLANA, S.WN, S.MA
            FROM (SELECT D.PARAGRAF, R.ID_KONTO,
                         SUM(IIF(R.PAROWANY = 0 OR (R.PAROWANY = 1 AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :T_KONIEC)),
                                 COALESCE(R.KWOTA_WN, 0), 0)),
                         SUM(IIF(R.PAROWANY = 0 OR (R.PAROWANY = 1 AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :T_KONIEC)),
                                 COALESCE(R.KWOTA_MA, 0), 0))
                    FROM JV_ROZRACHUNKI R
                    JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
                   WHERE D.ID_OKRESU <= :ID_OKRESU AND D.PARAGRAF IS NOT NULL
                   GROUP BY D.PARAGRAF, R.ID_KONTO) S (PARAGRAF, ID_KONTO, WN, MA)
            JOIN JV_PLANKONT P ON P.ID = S.ID_KONTO) G (PARAGRAF, SYMBOL, WN, MA)
    JOIN (SELECT DISTINCT X.NAZWA, REPLACE(X.NAZWA, '-', ''), X.DZIAL_ID, X.PARAGRAF_ID, X.PARAGRAF_KOSZT_ID, X.PARAGRAF_ANAL_ID
            FROM JV_DZIAL_PAR_WYKAZ(0) X) W (NAZWA, KLUCZ, DZIAL_ID, PARAGRAF_ID, PARAGRAF_KOSZT_ID, PARAGRAF_ANAL_ID)
      ON W.KLUCZ = G.PARAGRAF
   ORDER BY 1, 2, 3, 4, 5);
BEGIN
  T_KONIEC = NULL;
  SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:ID_OKRESU) INTO :T_KONIEC;
  /* The liabilities list's prefixes, each between commas: a prefix ends at ",", N, S, W or M. */
  L_PREF = ',' || REPLACE(REPLACE(REPLACE(REPLACE(COALESCE(KONTO_ZOB, ''), 'N', ','), 'S', ','), 'W', ','), 'M', ',') || ',';
  L_PLAN = ',' || UPPER(REPLACE(COALESCE(KONTO_PLAN, ''), ' ', '')) || ',';
  L_ZAANG = ',' || UPPER(REPLACE(COALESCE(KONTO_ZAANG, ''), ' ', '')) || ',';
  L_WYK = ',' || UPPER(REPLACE(COALESCE(KONTO_WYK, ''), ' ', '')) || ',';
  L_ZOB = ',' || UPPER(REPLACE(COALESCE(KONTO_ZOB, ''), ' ', '')) || ',';
  L_KOSZT = ',' || UPPER(REPLACE(COALESCE(KONTO_KOSZT, ''), ' ', '')) || ',';
  IF (ID_SPRAW > 0) THEN
    DELETE FROM JV_SPRAW_RB28_POZ WHERE ID_SPRAW = :ID_SPRAW;
  /* The classified accounts' year figures in one pass, each account's running totals up to the
     period read as every statement reads them (JV_OBROTY_KONT: the months up to the last closed
     one from its account states, the booked part of the later ones from the sums kept for it and
     their unbooked postings); each account's four column values by its account text, summed
     per classification and named as JV_DZIAL_PAR_WYKAZ names it, in its order; the loop below
     takes them as it meets each classification. */
  OKRES = IIF(ID_OKRESU IS NULL OR ID_OKRESU < 0, 100, ID_OKRESU);
  ODSTEP = NULL;
  SELECT PARAGRAF_SEPARATOR FROM JV_PARAMETRY WHERE ID = 0 INTO :ODSTEP;
  /* Assigned, not chosen by IIF: a CHAR(1) blank would stand between the parts of a name. */
  SEP = '';
  IF (COALESCE(ODSTEP, 1) <> 0) THEN
    SEP = '-';
  JEST_ZOB = 0;
  IF (TRIM(COALESCE(KONTO_ZOB, '')) <> '') THEN
  BEGIN
    OPEN C_ZOB;
    FETCH C_ZOB INTO :Z_NAZWA, :Z_DZIAL_ID, :Z_PARAGRAF_ID, :Z_KOSZT_ID, :Z_ANAL_ID, :A_SYMBOL, :R_WN, :R_MA;
    JEST_ZOB = IIF(ROW_COUNT > 0, 1, 0);
  END
  /* Every classification of the chart with its four sums, met by the classification's
     identifiers (not by its name), so no figure depends on how the names sort: each
     classification once with nothing, and once beside its sums when it has any, added up per
     classification. An inner join, which the engine hashes: an outer join would work the
     accounts' pass out again for every classification. */
  FOR SELECT U.NAZWA, U.DZIAL_ID, U.PARAGRAF_ID, U.PARAGRAF_KOSZT_ID, U.PARAGRAF_ANAL_ID,
             SUM(U.S_PLAN), SUM(U.S_ZAANG), SUM(U.S_WYK), SUM(U.S_KOSZT)
        FROM (SELECT W.NAZWA, W.DZIAL_ID, W.PARAGRAF_ID, W.PARAGRAF_KOSZT_ID, W.PARAGRAF_ANAL_ID, 0, 0, 0, 0
                FROM (SELECT DISTINCT X.NAZWA, X.DZIAL_ID, X.PARAGRAF_ID, X.PARAGRAF_KOSZT_ID, X.PARAGRAF_ANAL_ID
                FROM JV_DZIAL_PAR_WYKAZ(0) X) W
              UNION ALL
              SELECT W.NAZWA, W.DZIAL_ID, W.PARAGRAF_ID, W.PARAGRAF_KOSZT_ID, W.PARAGRAF_ANAL_ID,
                     S.S_PLAN, S.S_ZAANG, S.S_WYK, S.S_KOSZT
                FROM (SELECT DISTINCT X.NAZWA, X.DZIAL_ID, X.PARAGRAF_ID, X.PARAGRAF_KOSZT_ID, X.PARAGRAF_ANAL_ID
                FROM JV_DZIAL_PAR_WYKAZ(0) X) W
                JOIN (SELECT A.C1, A.C2, A.C3, A.C4,
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_PLAN) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_PLAN) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_PLAN) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_PLAN) > 0, A.NM - A.NW, 0)),
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_ZAANG) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_ZAANG) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_ZAANG) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_ZAANG) > 0, A.NM - A.NW, 0)),
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_WYK) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_WYK) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_WYK) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_WYK) > 0, A.NM - A.NW, 0)),
                           SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_KOSZT) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_KOSZT) > 0, A.NM, 0)
                    + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_KOSZT) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_KOSZT) > 0, A.NM - A.NW, 0))
                      FROM (SELECT P.DZIAL_ID, P.PARAGRAF_ID, P.PARAGRAF_KOSZT_ID, P.PARAGRAF_ANAL_ID,
                                   UPPER(IIF(P.NUMER IS NULL, N.NUMER, N.NUMER || '-' || P.NUMER)), P.NAZWA_WYSWIETLANA,
                                   COALESCE(F.NARAST_WN, 0), COALESCE(F.NARAST_MA, 0)
                              FROM JV_OBROTY_KONT(:OKRES, NULL, -1) F
                              JOIN JV_PLANKONT P ON P.ID = F.KONTO_ID AND P.ID > 0
                              LEFT JOIN JV_PLANKONT N ON N.ID = P.ID_NAD
                             WHERE P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL)
                           A (C1, C2, C3, C4, TEKST, SYMBOL, NW, NM)
                     WHERE A.TEKST IS NOT NULL AND A.TEKST <> '' AND UPPER(A.SYMBOL) STARTING WITH A.TEKST
                     GROUP BY A.C1, A.C2, A.C3, A.C4) S (C1, C2, C3, C4, S_PLAN, S_ZAANG, S_WYK, S_KOSZT)
          ON COALESCE(S.C1, -1) = COALESCE(W.DZIAL_ID, -1) AND COALESCE(S.C2, -1) = COALESCE(W.PARAGRAF_ID, -1)
         AND COALESCE(S.C3, -1) = COALESCE(W.PARAGRAF_KOSZT_ID, -1) AND COALESCE(S.C4, -1) = COALESCE(W.PARAGRAF_ANAL_ID, -1))
             U (NAZWA, DZIAL_ID, PARAGRAF_ID, PARAGRAF_KOSZT_ID, PARAGRAF_ANAL_ID, S_PLAN, S_ZAANG, S_WYK, S_KOSZT)
       GROUP BY 1, 2, 3, 4, 5
       ORDER BY 1, 2, 3, 4, 5
        INTO :KLASA, :C_DZIAL, :C_PARAGRAF, :C_KOSZT, :C_ANAL, :S_PLAN, :S_ZAANG, :S_WYK, :S_KOSZT
  DO
  BEGIN
    S_ZOB = 0;
    KLUCZ = REPLACE(KLASA, '-', '');
    /* The liabilities: the rows of the open items' pass that belong to this classification. */
    WHILE (JEST_ZOB = 1 AND Z_DZIAL_ID IS NOT DISTINCT FROM C_DZIAL AND Z_PARAGRAF_ID IS NOT DISTINCT FROM C_PARAGRAF
           AND Z_KOSZT_ID IS NOT DISTINCT FROM C_KOSZT AND Z_ANAL_ID IS NOT DISTINCT FROM C_ANAL) DO
      BEGIN
        /* The list's earliest prefix among the symbol's own beginnings. */
        TEKST = NULL;
        NAJBLIZEJ = NULL;
        I = 1;
        WHILE (I <= CHAR_LENGTH(A_SYMBOL)) DO
        BEGIN
          PREF = LEFT(A_SYMBOL, I);
          MIEJSCE = POSITION(',' || PREF || ',' IN L_PREF);
          IF (MIEJSCE > 0 AND (NAJBLIZEJ IS NULL OR MIEJSCE < NAJBLIZEJ)) THEN
          BEGIN
            NAJBLIZEJ = MIEJSCE;
            TEKST = UPPER(PREF);
          END
          I = I + 1;
        END
        IF (TEKST IS NOT NULL) THEN
          S_ZOB = S_ZOB + IIF(POSITION(',' || TEKST || 'NW,' IN L_ZOB) > 0, R_WN, 0) + IIF(POSITION(',' || TEKST || 'NM,' IN L_ZOB) > 0, R_MA, 0)
                  + IIF(POSITION(',' || TEKST || 'SW,' IN L_ZOB) > 0, R_WN - R_MA, 0) + IIF(POSITION(',' || TEKST || 'SM,' IN L_ZOB) > 0, R_MA - R_WN, 0);
        FETCH C_ZOB INTO :Z_NAZWA, :Z_DZIAL_ID, :Z_PARAGRAF_ID, :Z_KOSZT_ID, :Z_ANAL_ID, :A_SYMBOL, :R_WN, :R_MA;
        JEST_ZOB = IIF(ROW_COUNT > 0, 1, 0);
      END
    IF (S_PLAN <> 0 OR S_ZAANG <> 0 OR S_WYK <> 0 OR S_ZOB <> 0 OR (S_KOSZT <> 0 AND TRIM(COALESCE(KONTO_KOSZT, '')) <> '')) THEN
    BEGIN
      K_DZIAL = NULL;
      K_PARAGRAF = NULL;
      K_KOSZT = NULL;
      SELECT KOD_JV FROM JV_DZIAL WHERE ID = :C_DZIAL INTO :K_DZIAL;
      SELECT KOD_JV FROM JV_PARAGRAFY WHERE ID = :C_PARAGRAF INTO :K_PARAGRAF;
      SELECT KOD_JV FROM JV_PARAGRAFY_KOSZT WHERE ID = :C_KOSZT INTO :K_KOSZT;
      ZOBOWIAZANIA = S_ZOB;
      ZOBOWIAZANIA_UBIEG = 0;
      ZOBOWIAZANIA_BIEZ = 0;
      KOSZTY = S_KOSZT;
      IF (ID_SPRAW > 0) THEN
      BEGIN
        "PLAN" = MAXVALUE(S_PLAN, 0);
        ZAANGAZOWANIE = MAXVALUE(S_ZAANG, 0);
        WYKONANIE = MAXVALUE(S_WYK, 0);
        INSERT INTO JV_SPRAW_RB28_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, PARAGRAF, "PLAN", ZAANGAZOWANIE, WYKONANIE,
                                       ZOBOWIAZANIA, ZOBOWIAZANIA_UBIEG, ZOBOWIAZANIA_BIEZ, KOSZTY)
        VALUES (GEN_ID(GEN_JV_SPRAW_RB28_POZ_ID, 1), :ID_SPRAW, LEFT(:KLASA, 30), LEFT(:K_DZIAL, 10), LEFT(:K_PARAGRAF, 10),
                LEFT(:K_KOSZT, 10), :"PLAN", :ZAANGAZOWANIE, :WYKONANIE, :ZOBOWIAZANIA, 0, 0, :KOSZTY);
        PARAGRAF = LEFT(KLUCZ, 40);
      END
      ELSE
      BEGIN
        "PLAN" = S_PLAN;
        ZAANGAZOWANIE = S_ZAANG;
        WYKONANIE = S_WYK;
        PARAGRAF = LEFT(KLASA, 40);
      END
      PARAGRAF_SPRAW = LEFT(COALESCE(K_DZIAL, '') || COALESCE(K_PARAGRAF, ''), 40);
      SUSPEND;
    END
  END
  IF (TRIM(COALESCE(KONTO_ZOB, '')) <> '') THEN
    CLOSE C_ZOB;
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_SPRAWOZDANIE_RB27 (
    ID_SPRAW INTEGER,
    ID_OKRESU INTEGER,
    KONTO_PLAN VARCHAR(512),
    KONTO_NAL VARCHAR(512),
    KONTO_POT VARCHAR(512),
    KONTO_DOCH VARCHAR(512))
RETURNS (
    PARAGRAF VARCHAR(40),
    "PLAN" NUMERIC(15,2),
    NALICZENIA NUMERIC(15,2),
    POTRACENIA NUMERIC(15,2),
    DOCHODY_WYK NUMERIC(15,2),
    DOCHODY_OTRZ NUMERIC(15,2),
    DOCHODY_SALDO NUMERIC(15,2),
    PARAGRAF_SPRAW VARCHAR(40))
AS
DECLARE VARIABLE L_PLAN VARCHAR(520);
DECLARE VARIABLE L_NAL VARCHAR(520);
DECLARE VARIABLE L_POT VARCHAR(520);
DECLARE VARIABLE L_DOCH VARCHAR(520);
DECLARE VARIABLE KLASA VARCHAR(60);
DECLARE VARIABLE K_DZIAL VARCHAR(20);
DECLARE VARIABLE K_PARAGRAF VARCHAR(20);
DECLARE VARIABLE K_KOSZT VARCHAR(20);
DECLARE VARIABLE S_PLAN NUMERIC(18,2);
DECLARE VARIABLE S_NAL NUMERIC(18,2);
DECLARE VARIABLE S_POT NUMERIC(18,2);
DECLARE VARIABLE S_DOCH NUMERIC(18,2);
DECLARE VARIABLE ODSTEP INTEGER;
DECLARE VARIABLE SEP VARCHAR(1);
DECLARE VARIABLE OKRES INTEGER;
BEGIN
  L_PLAN = ',' || UPPER(REPLACE(COALESCE(KONTO_PLAN, ''), ' ', '')) || ',';
  L_NAL = ',' || UPPER(REPLACE(COALESCE(KONTO_NAL, ''), ' ', '')) || ',';
  L_POT = ',' || UPPER(REPLACE(COALESCE(KONTO_POT, ''), ' ', '')) || ',';
  L_DOCH = ',' || UPPER(REPLACE(COALESCE(KONTO_DOCH, ''), ' ', '')) || ',';
  ODSTEP = NULL;
  SELECT PARAGRAF_SEPARATOR FROM JV_PARAMETRY WHERE ID = 0 INTO :ODSTEP;
  SEP = '';
  IF (COALESCE(ODSTEP, 1) <> 0) THEN
    SEP = '-';
  DELETE FROM JV_SPRAW_RB27_POZ WHERE ID_SPRAW = :ID_SPRAW;
  /* The accounts' year figures as every statement reads them (JV_OBROTY_KONT): the closed
     months from the account states, the booked part of the open ones from the sums kept for it
     and their unbooked postings. */
  OKRES = IIF(ID_OKRESU IS NULL OR ID_OKRESU < 0, 100, ID_OKRESU);
  FOR SELECT CAST(IIF(T3.Z IS NULL, T3.N, T3.N || IIF(T3.N = '', '', :SEP) || T3.Z) AS VARCHAR(60)), T3.DK, T3.Q,
             T3.K, T3.S_PLAN, T3.S_NAL, T3.S_POT, T3.S_DOCH
    FROM (SELECT IIF(T2.K IS NULL, T2.N, T2.N || IIF(T2.N = '', '', :SEP) || T2.K), T2.Z, T2.DK, T2.Q, T2.K, T2.C1, T2.C2,
                 T2.C3, T2.C4, T2.S_PLAN, T2.S_NAL, T2.S_POT, T2.S_DOCH
    FROM (SELECT IIF(T1.Q IS NULL, T1.N, T1.N || IIF(T1.N = '', '', :SEP) || T1.Q), T1.K, T1.Z, T1.DK, T1.Q, T1.C1, T1.C2,
                 T1.C3, T1.C4, T1.S_PLAN, T1.S_NAL, T1.S_POT, T1.S_DOCH
    FROM (SELECT COALESCE(D.KOD_JV, ''), Q.KOD_JV, K.KOD_JV, Z.KOD_JV, D.KOD_JV, S.C1, S.C2, S.C3, S.C4, S.S_PLAN, S.S_NAL,
                 S.S_POT, S.S_DOCH
            FROM (SELECT A.C1, A.C2, A.C3, A.C4,
                         SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_PLAN) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_PLAN) > 0, A.NM, 0)
                  + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_PLAN) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_PLAN) > 0, A.NM - A.NW, 0)),
                         SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_NAL) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_NAL) > 0, A.NM, 0)
                  + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_NAL) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_NAL) > 0, A.NM - A.NW, 0)),
                         SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_POT) > 0, A.NW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_POT) > 0, A.NM, 0)
                  + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_POT) > 0, A.NW - A.NM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_POT) > 0, A.NM - A.NW, 0)),
                         SUM(IIF(POSITION(',' || A.TEKST || 'NW,' IN :L_DOCH) > 0, A.DW, 0) + IIF(POSITION(',' || A.TEKST || 'NM,' IN :L_DOCH) > 0, A.DM, 0)
                  + IIF(POSITION(',' || A.TEKST || 'SW,' IN :L_DOCH) > 0, A.DW - A.DM, 0) + IIF(POSITION(',' || A.TEKST || 'SM,' IN :L_DOCH) > 0, A.DM - A.DW, 0))
                    FROM (SELECT P.DZIAL_ID, P.PARAGRAF_ID, P.PARAGRAF_KOSZT_ID, P.PARAGRAF_ANAL_ID,
                                 UPPER(IIF(P.NUMER IS NULL, N.NUMER, N.NUMER || '-' || P.NUMER)), P.NAZWA_WYSWIETLANA,
                                 COALESCE(F.NARAST_WN, 0), COALESCE(F.NARAST_MA, 0), 0, 0
                            FROM JV_OBROTY_KONT(:OKRES, NULL, -1) F
                            JOIN JV_PLANKONT P ON P.ID = F.KONTO_ID AND P.ID > 0
                            LEFT JOIN JV_PLANKONT N ON N.ID = P.ID_NAD
                           WHERE P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL
                          UNION ALL
                          SELECT I.C1, I.C2, I.C3, I.C4, I.TEKST, I.TEKST, 0, 0,
                                 (SELECT COALESCE(SUM(W.KWOTA), 0) FROM JV_DEKRETY W
                                   WHERE W.NAZWA_WN STARTING WITH I.TEKST AND W.ID_OKRESU + 0 <= :ID_OKRESU),
                                 (SELECT COALESCE(SUM(M.KWOTA), 0) FROM JV_DEKRETY M
                                   WHERE M.NAZWA_MA STARTING WITH I.TEKST AND M.ID_OKRESU + 0 <= :ID_OKRESU)
                            FROM (SELECT P.DZIAL_ID, P.PARAGRAF_ID, P.PARAGRAF_KOSZT_ID, P.PARAGRAF_ANAL_ID,
                                         UPPER(IIF(P.NUMER IS NULL, N.NUMER, N.NUMER || '-' || P.NUMER))
                                    FROM JV_PLANKONT P
                                    LEFT JOIN JV_PLANKONT N ON N.ID = P.ID_NAD
                                   WHERE P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL)
                                 I (C1, C2, C3, C4, TEKST)
                           WHERE I.TEKST <> ''
                             AND (POSITION(',' || I.TEKST || 'NW,' IN :L_DOCH) > 0 OR POSITION(',' || I.TEKST || 'NM,' IN :L_DOCH) > 0
                               OR POSITION(',' || I.TEKST || 'SW,' IN :L_DOCH) > 0 OR POSITION(',' || I.TEKST || 'SM,' IN :L_DOCH) > 0))
                         A (C1, C2, C3, C4, TEKST, SYMBOL, NW, NM, DW, DM)
                   WHERE A.TEKST IS NOT NULL AND A.TEKST <> '' AND UPPER(A.SYMBOL) STARTING WITH A.TEKST
                   GROUP BY A.C1, A.C2, A.C3, A.C4) S (C1, C2, C3, C4, S_PLAN, S_NAL, S_POT, S_DOCH)
            LEFT JOIN JV_DZIAL D ON D.ID = S.C1
            LEFT JOIN JV_PARAGRAFY Q ON Q.ID = S.C2
            LEFT JOIN JV_PARAGRAFY_KOSZT K ON K.ID = S.C3
            LEFT JOIN JV_PARAGRAFY_ANAL Z ON Z.ID = S.C4) T1 (N, Q, K, Z, DK, C1, C2, C3, C4, S_PLAN, S_NAL, S_POT, S_DOCH)
         ) T2 (N, K, Z, DK, Q, C1, C2, C3, C4, S_PLAN, S_NAL, S_POT, S_DOCH)
         ) T3 (N, Z, DK, Q, K, C1, C2, C3, C4, S_PLAN, S_NAL, S_POT, S_DOCH)
   ORDER BY 1, T3.C1, T3.C2, T3.C3, T3.C4
    INTO :KLASA, :K_DZIAL, :K_PARAGRAF, :K_KOSZT, :S_PLAN, :S_NAL, :S_POT, :S_DOCH
  DO
  IF (S_PLAN <> 0 OR S_NAL <> 0 OR S_POT <> 0) THEN
  BEGIN
    "PLAN" = MAXVALUE(S_PLAN, 0);
    NALICZENIA = MAXVALUE(S_NAL, 0);
    POTRACENIA = MAXVALUE(S_POT, 0);
    DOCHODY_OTRZ = MAXVALUE(S_DOCH, 0);
    DOCHODY_WYK = DOCHODY_OTRZ;
    DOCHODY_SALDO = MAXVALUE(S_NAL - S_DOCH, 0);
    INSERT INTO JV_SPRAW_RB27_POZ (ID, ID_SPRAW, KLASYFIKACJA, DZIAL, ROZDZIAL, PARAGRAF, "PLAN", NALICZENIA, POTRACENIA,
                                   DOCHODY_WYK, DOCHODY_OTRZ, DOCHODY_SALDO)
    VALUES (GEN_ID(GEN_JV_SPRAW_RB27_POZ_ID, 1), :ID_SPRAW, LEFT(:KLASA, 30), LEFT(:K_DZIAL, 10), LEFT(:K_PARAGRAF, 10),
            LEFT(:K_KOSZT, 10), :"PLAN", :NALICZENIA, :POTRACENIA, :DOCHODY_WYK, :DOCHODY_OTRZ, :DOCHODY_SALDO);
    PARAGRAF = LEFT(KLASA, 40);
    PARAGRAF_SPRAW = LEFT(COALESCE(K_DZIAL, '') || COALESCE(K_PARAGRAF, ''), 40);
    SUSPEND;
  END
END;
COMMIT;
// The fast presentation of account states and the aggregated presentation read every account's
// turnovers as the statements do, through JV_OBROTY_KONT, and one account's along its keys
// from the same states, kept sums and unbooked postings, instead of the open months' postings
// themselves; a list of document codes still reads every posting.
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_FAST (
    KONTO_ID INTEGER,
    OKRES_ID INTEGER,
    KSIEGOWANY INTEGER,
    BILANSOWE INTEGER)
RETURNS (
    ID INTEGER,
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    NARAST_WN_BO NUMERIC(15,2),
    NARAST_MA_BO NUMERIC(15,2),
    SALDO_POCZ_WN NUMERIC(15,2),
    SALDO_POCZ_MA NUMERIC(15,2),
    SALDO_KON_WN NUMERIC(15,2),
    SALDO_KON_MA NUMERIC(15,2),
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE OKRES INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE BIL INTEGER;
DECLARE VARIABLE KONTO VARCHAR(60);
DECLARE VARIABLE A_BO_WN NUMERIC(18,2);
DECLARE VARIABLE A_BO_MA NUMERIC(18,2);
DECLARE VARIABLE A_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE A_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE PROCEDURE SUMY (
    KONTO_ID INTEGER, OKRES INTEGER, MIESIAC INTEGER, TYLKO INTEGER, BIL INTEGER)
RETURNS (
    K INTEGER, KONTO VARCHAR(60), BO_WN NUMERIC(18,2), BO_MA NUMERIC(18,2), MIES_WN NUMERIC(18,2),
    MIES_MA NUMERIC(18,2), NARAST_WN NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE A_BO_WN NUMERIC(18,2);
DECLARE VARIABLE A_BO_MA NUMERIC(18,2);
DECLARE VARIABLE A_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE A_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE A_BO NUMERIC(18,2);
DECLARE VARIABLE A_MIES NUMERIC(18,2);
DECLARE VARIABLE A_NARAST NUMERIC(18,2);
BEGIN
  IF (KONTO_ID IS NULL) THEN
  BEGIN
    /* Every account: the accounts' turnovers as every statement reads them, met with the
       chart through its key. */
    FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, A.BO_WN, A.BO_MA, A.MIES_WN, A.MIES_MA, A.NARAST_WN, A.NARAST_MA
          FROM JV_OBROTY_KONT(:OKRES, :MIESIAC, :TYLKO) A
          JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
         WHERE A.KONTO_ID > 0 AND (:BIL < 0 OR P.BILANSOWE = :BIL)
         ORDER BY P.NAZWA_WYSWIETLANA, P.ID
          INTO :K, :KONTO, :BO_WN, :BO_MA, :MIES_WN, :MIES_MA, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
    EXIT;
  END
  /* One account and its children, each read along its own keys: the state of the stored
     period by account, the kept sums of each later period by period and account, and the
     unbooked postings by account. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  STAN = MINVALUE(OKRES, COALESCE(ZAMKNIETY, -1));
  OD = MAXVALUE(STAN + 1, 0);
  FOR SELECT C.ID, C.KONTO
        FROM (SELECT P.ID, P.NAZWA_WYSWIETLANA FROM JV_PLANKONT P
               WHERE P.ID = :KONTO_ID AND P.ID > 0 AND (:BIL < 0 OR P.BILANSOWE = :BIL)
              UNION ALL
              SELECT P.ID, P.NAZWA_WYSWIETLANA FROM JV_PLANKONT P
               WHERE P.ID_NAD = :KONTO_ID AND P.ID <> :KONTO_ID AND P.ID > 0 AND (:BIL < 0 OR P.BILANSOWE = :BIL)) C (ID, KONTO)
       ORDER BY C.KONTO, C.ID
        INTO :K, :KONTO
  DO
  BEGIN
    BO_WN = 0;
    BO_MA = 0;
    MIES_WN = 0;
    MIES_MA = 0;
    NARAST_WN = 0;
    NARAST_MA = 0;
    IF (TYLKO <> 0 AND STAN >= 0) THEN
      SELECT COALESCE(S.BO_WN, 0), COALESCE(S.BO_MA, 0), IIF(S.ID_OKRES = :MIESIAC, COALESCE(S.MIES_WN, 0), 0),
             IIF(S.ID_OKRES = :MIESIAC, COALESCE(S.MIES_MA, 0), 0), COALESCE(S.NARAST_WN, 0), COALESCE(S.NARAST_MA, 0)
        FROM JV_STANKONT S WHERE S.ID_OKRES = :STAN AND S.ID_KONTO = :K
        INTO :BO_WN, :BO_MA, :MIES_WN, :MIES_MA, :NARAST_WN, :NARAST_MA;
    IF (TYLKO <> 0) THEN
    BEGIN
      SELECT COALESCE(SUM(IIF(B.ID_OKRESU = 0, B.WN, 0)), 0), COALESCE(SUM(IIF(B.ID_OKRESU = 0, B.MA, 0)), 0),
             COALESCE(SUM(IIF(B.ID_OKRESU = :MIESIAC, B.WN, 0)), 0), COALESCE(SUM(IIF(B.ID_OKRESU = :MIESIAC, B.MA, 0)), 0),
             COALESCE(SUM(B.WN), 0), COALESCE(SUM(B.MA), 0)
        FROM JV_ROK_OBRACHUNKOWY R
        JOIN JV_OBROTY_ZAKSIEGOWANE B ON B.ID_OKRESU = R.ID AND B.ID_KONTO = :K
       WHERE R.ID BETWEEN :OD AND :OKRES
        INTO :A_BO_WN, :A_BO_MA, :A_MIES_WN, :A_MIES_MA, :A_NARAST_WN, :A_NARAST_MA;
      BO_WN = BO_WN + A_BO_WN;
      BO_MA = BO_MA + A_BO_MA;
      MIES_WN = MIES_WN + A_MIES_WN;
      MIES_MA = MIES_MA + A_MIES_MA;
      NARAST_WN = NARAST_WN + A_NARAST_WN;
      NARAST_MA = NARAST_MA + A_NARAST_MA;
    END
    IF (TYLKO <> 1) THEN
    BEGIN
      SELECT COALESCE(SUM(IIF(D.ID_OKRESU = 0, D.KWOTA, 0)), 0), COALESCE(SUM(IIF(D.ID_OKRESU = :MIESIAC, D.KWOTA, 0)), 0),
             COALESCE(SUM(D.KWOTA), 0)
        FROM JV_DEKRETY D
       WHERE D.ID_KONTO_WN = :K AND D.ZAKSIEGOWANY = 0 AND D.ID_OKRESU + 0 BETWEEN :OD AND :OKRES
        INTO :A_BO, :A_MIES, :A_NARAST;
      BO_WN = BO_WN + A_BO;
      MIES_WN = MIES_WN + A_MIES;
      NARAST_WN = NARAST_WN + A_NARAST;
      SELECT COALESCE(SUM(IIF(D.ID_OKRESU = 0, D.KWOTA, 0)), 0), COALESCE(SUM(IIF(D.ID_OKRESU = :MIESIAC, D.KWOTA, 0)), 0),
             COALESCE(SUM(D.KWOTA), 0)
        FROM JV_DEKRETY D
       WHERE D.ID_KONTO_MA = :K AND D.ZAKSIEGOWANY = 0 AND D.ID_OKRESU + 0 BETWEEN :OD AND :OKRES
        INTO :A_BO, :A_MIES, :A_NARAST;
      BO_MA = BO_MA + A_BO;
      MIES_MA = MIES_MA + A_MIES;
      NARAST_MA = NARAST_MA + A_NARAST;
    END
    SUSPEND;
  END
END
BEGIN
  OKRES = IIF(OKRES_ID IS NULL OR OKRES_ID < 0, 100, OKRES_ID);
  MIESIAC = IIF(OKRES > 0 AND OKRES < 100, OKRES, NULL);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  BIL = IIF(BILANSOWE IN (0, 1), BILANSOWE, -1);
  FOR SELECT A.K, A.KONTO, A.BO_WN, A.BO_MA, A.MIES_WN, A.MIES_MA, A.NARAST_WN, A.NARAST_MA
        FROM SUMY(IIF(COALESCE(:KONTO_ID, 0) > 0, :KONTO_ID, NULL), :OKRES, :MIESIAC, :TYLKO, :BIL) A
        INTO :ID, :KONTO, :A_BO_WN, :A_BO_MA, :A_MIES_WN, :A_MIES_MA, :A_NARAST_WN, :A_NARAST_MA
  DO
  BEGIN
    BO_WN = COALESCE(A_BO_WN, 0);
    BO_MA = COALESCE(A_BO_MA, 0);
    MIES_WN = COALESCE(A_MIES_WN, 0);
    MIES_MA = COALESCE(A_MIES_MA, 0);
    NARAST_WN = COALESCE(A_NARAST_WN, 0);
    NARAST_MA = COALESCE(A_NARAST_MA, 0);
    IF (MIES_WN <> 0 OR MIES_MA <> 0 OR NARAST_WN <> 0 OR NARAST_MA <> 0) THEN
    BEGIN
      NARAST_WN_BO = NARAST_WN - BO_WN;
      NARAST_MA_BO = NARAST_MA - BO_MA;
      IF (BO_WN <> 0 AND BO_MA <> 0) THEN
      BEGIN
        IF (BO_WN >= BO_MA) THEN
        BEGIN
          BO_WN = BO_WN - BO_MA;
          BO_MA = 0;
        END
        ELSE
        BEGIN
          BO_MA = BO_MA - BO_WN;
          BO_WN = 0;
        END
      END
      WN = NARAST_WN - MIES_WN;
      MA = NARAST_MA - MIES_MA;
      SALDO_POCZ_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      SALDO_POCZ_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      SALDO_KON_WN = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
      SALDO_KON_MA = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
      SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
      SUSPEND;
    END
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_AGR (
    OKRES INTEGER,
    KSIEGOWANY INTEGER,
    NAZWA_WYSWIETLANA VARCHAR(60),
    START_POZ INTEGER,
    AGREGACJA INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    NARAST_WN_BO NUMERIC(15,2),
    NARAST_MA_BO NUMERIC(15,2),
    SALDO_POCZ_WN NUMERIC(15,2),
    SALDO_POCZ_MA NUMERIC(15,2),
    SALDO_KON_WN NUMERIC(15,2),
    SALDO_KON_MA NUMERIC(15,2),
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER,
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE PRZEDROSTEK VARCHAR(60);
DECLARE VARIABLE AGREGUJ INTEGER;
DECLARE VARIABLE OD_ZNAKU INTEGER;
DECLARE VARIABLE ZNAKOW INTEGER;
DECLARE VARIABLE JEST INTEGER;
DECLARE VARIABLE UDZIAL INTEGER;
DECLARE VARIABLE KLUCZ VARCHAR(60);
DECLARE VARIABLE A_ID INTEGER;
DECLARE VARIABLE A_NAZWA VARCHAR(60);
DECLARE VARIABLE A_BIL INTEGER;
DECLARE VARIABLE A_DWU INTEGER;
DECLARE VARIABLE A_BO_WN NUMERIC(18,2);
DECLARE VARIABLE A_BO_MA NUMERIC(18,2);
DECLARE VARIABLE A_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE A_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE PROCEDURE SUMY (
    LIMIT_OKRESU INTEGER, MIESIAC INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260))
RETURNS (
    KONTO_ID INTEGER, BW NUMERIC(18,2), BM NUMERIC(18,2), MW NUMERIC(18,2), MM NUMERIC(18,2), NW NUMERIC(18,2),
    NM NUMERIC(18,2))
AS
BEGIN
  IF (RODZAJE IS NOT NULL) THEN
    /* Every posting up to the period, whatever its booking and code: the postings that do not
       count still come through, with nothing to add, so that their account takes part. */
    FOR SELECT X.K, SUM(X.BW), SUM(X.BM), SUM(X.MW), SUM(X.MM), SUM(X.NW), SUM(X.NM)
          FROM (SELECT Y.K, IIF(Y.O = 0, Y.KW, 0), 0, IIF(Y.O = :MIESIAC, Y.KW, 0), 0, Y.KW, 0
                  FROM (SELECT D.ID_KONTO_WN, D.ID_OKRESU,
                               IIF((:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                                   AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                         WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0,
                                   D.KWOTA, 0)
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU BETWEEN 0 AND :LIMIT_OKRESU) Y (K, O, KW)
                UNION ALL
                SELECT Y.K, 0, IIF(Y.O = 0, Y.KW, 0), 0, IIF(Y.O = :MIESIAC, Y.KW, 0), 0, Y.KW
                  FROM (SELECT D.ID_KONTO_MA, D.ID_OKRESU,
                               IIF((:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                                   AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                         WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0,
                                   D.KWOTA, 0)
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU BETWEEN 0 AND :LIMIT_OKRESU) Y (K, O, KW))
               X (K, BW, BM, MW, MM, NW, NM)
         GROUP BY X.K
          INTO :KONTO_ID, :BW, :BM, :MW, :MM, :NW, :NM
    DO
      SUSPEND;
  ELSE
    /* Every account of the chart, with zeros where nothing counts. */
    FOR SELECT A.KONTO_ID, A.BO_WN, A.BO_MA, A.MIES_WN, A.MIES_MA, A.NARAST_WN, A.NARAST_MA
          FROM JV_OBROTY_KONT(:LIMIT_OKRESU, :MIESIAC, :TYLKO) A
          INTO :KONTO_ID, :BW, :BM, :MW, :MM, :NW, :NM
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(OKRES IS NULL OR OKRES < 0, 100, OKRES);
  MIESIAC = IIF(LIMIT_OKRESU > 0 AND LIMIT_OKRESU < 100, LIMIT_OKRESU, NULL);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The stored period of the account states, as JV_OBROTY_KONT takes it. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  STAN = MINVALUE(LIMIT_OKRESU, COALESCE(ZAMKNIETY, -1));
  OD = MAXVALUE(STAN + 1, 0);
  PRZEDROSTEK = IIF(TRIM(COALESCE(NAZWA_WYSWIETLANA, '')) = '', NULL, NAZWA_WYSWIETLANA);
  AGREGUJ = IIF(COALESCE(START_POZ, 0) > 0 AND COALESCE(AGREGACJA, 0) > 0, 1, 0);
  OD_ZNAKU = IIF(AGREGUJ = 1, START_POZ, 1);
  ZNAKOW = IIF(AGREGUJ = 1, AGREGACJA, 60);
  JEST = 0;
  FOR SELECT SUBSTRING(P.NAZWA_WYSWIETLANA FROM :OD_ZNAKU FOR :ZNAKOW), P.ID, P.NAZWA, P.BILANSOWE, P.SALDO_DWUSTRONNE,
             A.BW, A.BM, A.MW, A.MM, A.NW, A.NM
        FROM SUMY(:LIMIT_OKRESU, :MIESIAC, :TYLKO, :RODZAJE) A
        JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
       WHERE A.KONTO_ID > 0 AND (:PRZEDROSTEK IS NULL OR P.NAZWA_WYSWIETLANA STARTING WITH :PRZEDROSTEK)
       ORDER BY 1, P.NAZWA_WYSWIETLANA, P.ID
        INTO :KLUCZ, :A_ID, :A_NAZWA, :A_BIL, :A_DWU, :A_BO_WN, :A_BO_MA, :A_MIES_WN, :A_MIES_MA, :A_NARAST_WN, :A_NARAST_MA
  DO
  BEGIN
    /* An account takes part when it has a posting up to the period, whatever its booking and
       code. One with figures has; of the others, read as every statement reads them, one with
       a state of the stored period or a posting of a later month up to the period. */
    UDZIAL = 1;
    IF (RODZAJE IS NULL AND A_BO_WN = 0 AND A_BO_MA = 0 AND A_MIES_WN = 0 AND A_MIES_MA = 0 AND A_NARAST_WN = 0
        AND A_NARAST_MA = 0) THEN
    BEGIN
      UDZIAL = 0;
      IF (EXISTS (SELECT 1 FROM JV_STANKONT S WHERE S.ID_OKRES = :STAN AND S.ID_KONTO = :A_ID)) THEN
        UDZIAL = 1;
      ELSE IF (EXISTS (SELECT 1 FROM JV_DEKRETY D
                        WHERE D.ID_KONTO_WN = :A_ID AND D.ID_OKRESU + 0 BETWEEN :OD AND :LIMIT_OKRESU)) THEN
        UDZIAL = 1;
      ELSE IF (EXISTS (SELECT 1 FROM JV_DEKRETY D
                        WHERE D.ID_KONTO_MA = :A_ID AND D.ID_OKRESU + 0 BETWEEN :OD AND :LIMIT_OKRESU)) THEN
        UDZIAL = 1;
    END
    IF (UDZIAL = 1) THEN
    BEGIN
      IF (JEST = 1 AND KLUCZ IS DISTINCT FROM KONTO) THEN
      BEGIN
        IF (MIES_WN <> 0 OR MIES_MA <> 0 OR NARAST_WN <> 0 OR NARAST_MA <> 0) THEN
        BEGIN
          NARAST_WN_BO = NARAST_WN - BO_WN;
          NARAST_MA_BO = NARAST_MA - BO_MA;
          IF (BO_WN <> 0 AND BO_MA <> 0) THEN
          BEGIN
            IF (BO_WN >= BO_MA) THEN
            BEGIN
              BO_WN = BO_WN - BO_MA;
              BO_MA = 0;
            END
            ELSE
            BEGIN
              BO_MA = BO_MA - BO_WN;
              BO_WN = 0;
            END
          END
          WN = NARAST_WN - MIES_WN;
          MA = NARAST_MA - MIES_MA;
          SALDO_POCZ_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
          SALDO_POCZ_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
          SALDO_KON_WN = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
          SALDO_KON_MA = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
          SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
          SUSPEND;
        END
        JEST = 0;
      END
      IF (JEST = 0) THEN
      BEGIN
        JEST = 1;
        ID = A_ID;
        KONTO = KLUCZ;
        NAZWA = IIF(AGREGUJ = 1, KLUCZ, A_NAZWA);
        BILANSOWE = A_BIL;
        SALDO_DWUSTRONNE = A_DWU;
        BO_WN = 0;
        BO_MA = 0;
        MIES_WN = 0;
        MIES_MA = 0;
        NARAST_WN = 0;
        NARAST_MA = 0;
      END
      BO_WN = BO_WN + COALESCE(A_BO_WN, 0);
      BO_MA = BO_MA + COALESCE(A_BO_MA, 0);
      MIES_WN = MIES_WN + COALESCE(A_MIES_WN, 0);
      MIES_MA = MIES_MA + COALESCE(A_MIES_MA, 0);
      NARAST_WN = NARAST_WN + COALESCE(A_NARAST_WN, 0);
      NARAST_MA = NARAST_MA + COALESCE(A_NARAST_MA, 0);
    END
  END
  IF (JEST = 1 AND (MIES_WN <> 0 OR MIES_MA <> 0 OR NARAST_WN <> 0 OR NARAST_MA <> 0)) THEN
  BEGIN
    NARAST_WN_BO = NARAST_WN - BO_WN;
    NARAST_MA_BO = NARAST_MA - BO_MA;
    IF (BO_WN <> 0 AND BO_MA <> 0) THEN
    BEGIN
      IF (BO_WN >= BO_MA) THEN
      BEGIN
        BO_WN = BO_WN - BO_MA;
        BO_MA = 0;
      END
      ELSE
      BEGIN
        BO_MA = BO_MA - BO_WN;
        BO_WN = 0;
      END
    END
    WN = NARAST_WN - MIES_WN;
    MA = NARAST_MA - MIES_MA;
    SALDO_POCZ_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
    SALDO_POCZ_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    SALDO_KON_WN = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
    SALDO_KON_MA = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
    SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
    SUSPEND;
  END
END;
COMMIT;
// One account's kept sums in the fast presentation read period by period along the sums' key,
// not over every account's rows of the periods.
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_FAST (
    KONTO_ID INTEGER,
    OKRES_ID INTEGER,
    KSIEGOWANY INTEGER,
    BILANSOWE INTEGER)
RETURNS (
    ID INTEGER,
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    NARAST_WN_BO NUMERIC(15,2),
    NARAST_MA_BO NUMERIC(15,2),
    SALDO_POCZ_WN NUMERIC(15,2),
    SALDO_POCZ_MA NUMERIC(15,2),
    SALDO_KON_WN NUMERIC(15,2),
    SALDO_KON_MA NUMERIC(15,2),
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE OKRES INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE BIL INTEGER;
DECLARE VARIABLE KONTO VARCHAR(60);
DECLARE VARIABLE A_BO_WN NUMERIC(18,2);
DECLARE VARIABLE A_BO_MA NUMERIC(18,2);
DECLARE VARIABLE A_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE A_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE PROCEDURE SUMY (
    KONTO_ID INTEGER, OKRES INTEGER, MIESIAC INTEGER, TYLKO INTEGER, BIL INTEGER)
RETURNS (
    K INTEGER, KONTO VARCHAR(60), BO_WN NUMERIC(18,2), BO_MA NUMERIC(18,2), MIES_WN NUMERIC(18,2),
    MIES_MA NUMERIC(18,2), NARAST_WN NUMERIC(18,2), NARAST_MA NUMERIC(18,2))
AS
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE A_BO_WN NUMERIC(18,2);
DECLARE VARIABLE A_BO_MA NUMERIC(18,2);
DECLARE VARIABLE A_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE A_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE A_BO NUMERIC(18,2);
DECLARE VARIABLE A_MIES NUMERIC(18,2);
DECLARE VARIABLE A_NARAST NUMERIC(18,2);
BEGIN
  IF (KONTO_ID IS NULL) THEN
  BEGIN
    /* Every account: the accounts' turnovers as every statement reads them, met with the
       chart through its key. */
    FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, A.BO_WN, A.BO_MA, A.MIES_WN, A.MIES_MA, A.NARAST_WN, A.NARAST_MA
          FROM JV_OBROTY_KONT(:OKRES, :MIESIAC, :TYLKO) A
          JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
         WHERE A.KONTO_ID > 0 AND (:BIL < 0 OR P.BILANSOWE = :BIL)
         ORDER BY P.NAZWA_WYSWIETLANA, P.ID
          INTO :K, :KONTO, :BO_WN, :BO_MA, :MIES_WN, :MIES_MA, :NARAST_WN, :NARAST_MA
    DO
      SUSPEND;
    EXIT;
  END
  /* One account and its children, each read along its own keys: the state of the stored
     period by account, the kept sums of each later period by period and account (the period
     taken from the periods' list, so that the sums' key is met on both its parts, and not a
     range of periods over every account), and the unbooked postings by account. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  STAN = MINVALUE(OKRES, COALESCE(ZAMKNIETY, -1));
  OD = MAXVALUE(STAN + 1, 0);
  FOR SELECT C.ID, C.KONTO
        FROM (SELECT P.ID, P.NAZWA_WYSWIETLANA FROM JV_PLANKONT P
               WHERE P.ID = :KONTO_ID AND P.ID > 0 AND (:BIL < 0 OR P.BILANSOWE = :BIL)
              UNION ALL
              SELECT P.ID, P.NAZWA_WYSWIETLANA FROM JV_PLANKONT P
               WHERE P.ID_NAD = :KONTO_ID AND P.ID <> :KONTO_ID AND P.ID > 0 AND (:BIL < 0 OR P.BILANSOWE = :BIL)) C (ID, KONTO)
       ORDER BY C.KONTO, C.ID
        INTO :K, :KONTO
  DO
  BEGIN
    BO_WN = 0;
    BO_MA = 0;
    MIES_WN = 0;
    MIES_MA = 0;
    NARAST_WN = 0;
    NARAST_MA = 0;
    IF (TYLKO <> 0 AND STAN >= 0) THEN
      SELECT COALESCE(S.BO_WN, 0), COALESCE(S.BO_MA, 0), IIF(S.ID_OKRES = :MIESIAC, COALESCE(S.MIES_WN, 0), 0),
             IIF(S.ID_OKRES = :MIESIAC, COALESCE(S.MIES_MA, 0), 0), COALESCE(S.NARAST_WN, 0), COALESCE(S.NARAST_MA, 0)
        FROM JV_STANKONT S WHERE S.ID_OKRES = :STAN AND S.ID_KONTO = :K
        INTO :BO_WN, :BO_MA, :MIES_WN, :MIES_MA, :NARAST_WN, :NARAST_MA;
    IF (TYLKO <> 0) THEN
    BEGIN
      SELECT COALESCE(SUM(IIF(B.ID_OKRESU = 0, B.WN, 0)), 0), COALESCE(SUM(IIF(B.ID_OKRESU = 0, B.MA, 0)), 0),
             COALESCE(SUM(IIF(B.ID_OKRESU = :MIESIAC, B.WN, 0)), 0), COALESCE(SUM(IIF(B.ID_OKRESU = :MIESIAC, B.MA, 0)), 0),
             COALESCE(SUM(B.WN), 0), COALESCE(SUM(B.MA), 0)
        FROM JV_ROK_OBRACHUNKOWY R
        JOIN JV_OBROTY_ZAKSIEGOWANE B ON B.ID_OKRESU = R.ID + 0 AND B.ID_KONTO = :K
       WHERE R.ID BETWEEN :OD AND :OKRES
        INTO :A_BO_WN, :A_BO_MA, :A_MIES_WN, :A_MIES_MA, :A_NARAST_WN, :A_NARAST_MA;
      BO_WN = BO_WN + A_BO_WN;
      BO_MA = BO_MA + A_BO_MA;
      MIES_WN = MIES_WN + A_MIES_WN;
      MIES_MA = MIES_MA + A_MIES_MA;
      NARAST_WN = NARAST_WN + A_NARAST_WN;
      NARAST_MA = NARAST_MA + A_NARAST_MA;
    END
    IF (TYLKO <> 1) THEN
    BEGIN
      SELECT COALESCE(SUM(IIF(D.ID_OKRESU = 0, D.KWOTA, 0)), 0), COALESCE(SUM(IIF(D.ID_OKRESU = :MIESIAC, D.KWOTA, 0)), 0),
             COALESCE(SUM(D.KWOTA), 0)
        FROM JV_DEKRETY D
       WHERE D.ID_KONTO_WN = :K AND D.ZAKSIEGOWANY = 0 AND D.ID_OKRESU + 0 BETWEEN :OD AND :OKRES
        INTO :A_BO, :A_MIES, :A_NARAST;
      BO_WN = BO_WN + A_BO;
      MIES_WN = MIES_WN + A_MIES;
      NARAST_WN = NARAST_WN + A_NARAST;
      SELECT COALESCE(SUM(IIF(D.ID_OKRESU = 0, D.KWOTA, 0)), 0), COALESCE(SUM(IIF(D.ID_OKRESU = :MIESIAC, D.KWOTA, 0)), 0),
             COALESCE(SUM(D.KWOTA), 0)
        FROM JV_DEKRETY D
       WHERE D.ID_KONTO_MA = :K AND D.ZAKSIEGOWANY = 0 AND D.ID_OKRESU + 0 BETWEEN :OD AND :OKRES
        INTO :A_BO, :A_MIES, :A_NARAST;
      BO_MA = BO_MA + A_BO;
      MIES_MA = MIES_MA + A_MIES;
      NARAST_MA = NARAST_MA + A_NARAST;
    END
    SUSPEND;
  END
END
BEGIN
  OKRES = IIF(OKRES_ID IS NULL OR OKRES_ID < 0, 100, OKRES_ID);
  MIESIAC = IIF(OKRES > 0 AND OKRES < 100, OKRES, NULL);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  BIL = IIF(BILANSOWE IN (0, 1), BILANSOWE, -1);
  FOR SELECT A.K, A.KONTO, A.BO_WN, A.BO_MA, A.MIES_WN, A.MIES_MA, A.NARAST_WN, A.NARAST_MA
        FROM SUMY(IIF(COALESCE(:KONTO_ID, 0) > 0, :KONTO_ID, NULL), :OKRES, :MIESIAC, :TYLKO, :BIL) A
        INTO :ID, :KONTO, :A_BO_WN, :A_BO_MA, :A_MIES_WN, :A_MIES_MA, :A_NARAST_WN, :A_NARAST_MA
  DO
  BEGIN
    BO_WN = COALESCE(A_BO_WN, 0);
    BO_MA = COALESCE(A_BO_MA, 0);
    MIES_WN = COALESCE(A_MIES_WN, 0);
    MIES_MA = COALESCE(A_MIES_MA, 0);
    NARAST_WN = COALESCE(A_NARAST_WN, 0);
    NARAST_MA = COALESCE(A_NARAST_MA, 0);
    IF (MIES_WN <> 0 OR MIES_MA <> 0 OR NARAST_WN <> 0 OR NARAST_MA <> 0) THEN
    BEGIN
      NARAST_WN_BO = NARAST_WN - BO_WN;
      NARAST_MA_BO = NARAST_MA - BO_MA;
      IF (BO_WN <> 0 AND BO_MA <> 0) THEN
      BEGIN
        IF (BO_WN >= BO_MA) THEN
        BEGIN
          BO_WN = BO_WN - BO_MA;
          BO_MA = 0;
        END
        ELSE
        BEGIN
          BO_MA = BO_MA - BO_WN;
          BO_WN = 0;
        END
      END
      WN = NARAST_WN - MIES_WN;
      MA = NARAST_MA - MIES_MA;
      SALDO_POCZ_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
      SALDO_POCZ_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
      SALDO_KON_WN = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
      SALDO_KON_MA = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
      SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
      SUSPEND;
    END
  END
END;
COMMIT;
// The aggregated presentation looks for a group's first account among those with nothing
// counted only once the group has figures, and not among the postings of an empty range.
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_AGR (
    OKRES INTEGER,
    KSIEGOWANY INTEGER,
    NAZWA_WYSWIETLANA VARCHAR(60),
    START_POZ INTEGER,
    AGREGACJA INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    BO_WN NUMERIC(15,2),
    BO_MA NUMERIC(15,2),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    NARAST_WN_BO NUMERIC(15,2),
    NARAST_MA_BO NUMERIC(15,2),
    SALDO_POCZ_WN NUMERIC(15,2),
    SALDO_POCZ_MA NUMERIC(15,2),
    SALDO_KON_WN NUMERIC(15,2),
    SALDO_KON_MA NUMERIC(15,2),
    BILANSOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER,
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE LIMIT_OKRESU INTEGER;
DECLARE VARIABLE MIESIAC INTEGER;
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE PRZEDROSTEK VARCHAR(60);
DECLARE VARIABLE AGREGUJ INTEGER;
DECLARE VARIABLE OD_ZNAKU INTEGER;
DECLARE VARIABLE ZNAKOW INTEGER;
DECLARE VARIABLE JEST INTEGER;
DECLARE VARIABLE ZNANY INTEGER;
DECLARE VARIABLE PIERWSZY_ID INTEGER;
DECLARE VARIABLE PIERWSZY_SYMBOL VARCHAR(60);
DECLARE VARIABLE A_SYMBOL VARCHAR(60);
DECLARE VARIABLE P_ID INTEGER;
DECLARE VARIABLE P_SYMBOL VARCHAR(60);
DECLARE VARIABLE P_NAZWA VARCHAR(60);
DECLARE VARIABLE P_BIL INTEGER;
DECLARE VARIABLE P_DWU INTEGER;
DECLARE VARIABLE KLUCZ VARCHAR(60);
DECLARE VARIABLE A_ID INTEGER;
DECLARE VARIABLE A_NAZWA VARCHAR(60);
DECLARE VARIABLE A_BIL INTEGER;
DECLARE VARIABLE A_DWU INTEGER;
DECLARE VARIABLE A_BO_WN NUMERIC(18,2);
DECLARE VARIABLE A_BO_MA NUMERIC(18,2);
DECLARE VARIABLE A_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE A_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE A_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE PROCEDURE SUMY (
    LIMIT_OKRESU INTEGER, MIESIAC INTEGER, TYLKO INTEGER, RODZAJE VARCHAR(260))
RETURNS (
    KONTO_ID INTEGER, BW NUMERIC(18,2), BM NUMERIC(18,2), MW NUMERIC(18,2), MM NUMERIC(18,2), NW NUMERIC(18,2),
    NM NUMERIC(18,2))
AS
BEGIN
  IF (RODZAJE IS NOT NULL) THEN
    /* Every posting up to the period, whatever its booking and code: the postings that do not
       count still come through, with nothing to add, so that their account takes part. */
    FOR SELECT X.K, SUM(X.BW), SUM(X.BM), SUM(X.MW), SUM(X.MM), SUM(X.NW), SUM(X.NM)
          FROM (SELECT Y.K, IIF(Y.O = 0, Y.KW, 0), 0, IIF(Y.O = :MIESIAC, Y.KW, 0), 0, Y.KW, 0
                  FROM (SELECT D.ID_KONTO_WN, D.ID_OKRESU,
                               IIF((:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                                   AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                         WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0,
                                   D.KWOTA, 0)
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU BETWEEN 0 AND :LIMIT_OKRESU) Y (K, O, KW)
                UNION ALL
                SELECT Y.K, 0, IIF(Y.O = 0, Y.KW, 0), 0, IIF(Y.O = :MIESIAC, Y.KW, 0), 0, Y.KW
                  FROM (SELECT D.ID_KONTO_MA, D.ID_OKRESU,
                               IIF((:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                                   AND POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                         WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0,
                                   D.KWOTA, 0)
                          FROM JV_DEKRETY D
                         WHERE D.ID_OKRESU BETWEEN 0 AND :LIMIT_OKRESU) Y (K, O, KW))
               X (K, BW, BM, MW, MM, NW, NM)
         GROUP BY X.K
          INTO :KONTO_ID, :BW, :BM, :MW, :MM, :NW, :NM
    DO
      SUSPEND;
  ELSE
    /* Every account of the chart, with zeros where nothing counts. */
    FOR SELECT A.KONTO_ID, A.BO_WN, A.BO_MA, A.MIES_WN, A.MIES_MA, A.NARAST_WN, A.NARAST_MA
          FROM JV_OBROTY_KONT(:LIMIT_OKRESU, :MIESIAC, :TYLKO) A
          INTO :KONTO_ID, :BW, :BM, :MW, :MM, :NW, :NM
    DO
      SUSPEND;
END
BEGIN
  LIMIT_OKRESU = IIF(OKRES IS NULL OR OKRES < 0, 100, OKRES);
  MIESIAC = IIF(LIMIT_OKRESU > 0 AND LIMIT_OKRESU < 100, LIMIT_OKRESU, NULL);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The stored period of the account states, as JV_OBROTY_KONT takes it. */
  ZAMKNIETY = NULL;
  SELECT MINVALUE(P.MIESIAC_ZAMK, (SELECT Z.OKRES_ID FROM JV_STANKONT_ZAKRES Z WHERE Z.ID = 0))
    FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :ZAMKNIETY;
  STAN = MINVALUE(LIMIT_OKRESU, COALESCE(ZAMKNIETY, -1));
  OD = MAXVALUE(STAN + 1, 0);
  PRZEDROSTEK = IIF(TRIM(COALESCE(NAZWA_WYSWIETLANA, '')) = '', NULL, NAZWA_WYSWIETLANA);
  AGREGUJ = IIF(COALESCE(START_POZ, 0) > 0 AND COALESCE(AGREGACJA, 0) > 0, 1, 0);
  OD_ZNAKU = IIF(AGREGUJ = 1, START_POZ, 1);
  ZNAKOW = IIF(AGREGUJ = 1, AGREGACJA, 60);
  JEST = 0;
  FOR SELECT SUBSTRING(P.NAZWA_WYSWIETLANA FROM :OD_ZNAKU FOR :ZNAKOW), P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, P.BILANSOWE,
             P.SALDO_DWUSTRONNE, A.BW, A.BM, A.MW, A.MM, A.NW, A.NM
        FROM SUMY(:LIMIT_OKRESU, :MIESIAC, :TYLKO, :RODZAJE) A
        JOIN JV_PLANKONT P ON P.ID = A.KONTO_ID
       WHERE A.KONTO_ID > 0 AND (:PRZEDROSTEK IS NULL OR P.NAZWA_WYSWIETLANA STARTING WITH :PRZEDROSTEK)
       ORDER BY 1, P.NAZWA_WYSWIETLANA, P.ID
        INTO :KLUCZ, :A_ID, :A_SYMBOL, :A_NAZWA, :A_BIL, :A_DWU, :A_BO_WN, :A_BO_MA, :A_MIES_WN, :A_MIES_MA, :A_NARAST_WN,
             :A_NARAST_MA
  DO
  BEGIN
    IF (JEST = 1 AND KLUCZ IS DISTINCT FROM KONTO) THEN
    BEGIN
      IF (MIES_WN <> 0 OR MIES_MA <> 0 OR NARAST_WN <> 0 OR NARAST_MA <> 0) THEN
      BEGIN
        NARAST_WN_BO = NARAST_WN - BO_WN;
        NARAST_MA_BO = NARAST_MA - BO_MA;
        IF (BO_WN <> 0 AND BO_MA <> 0) THEN
        BEGIN
          IF (BO_WN >= BO_MA) THEN
          BEGIN
            BO_WN = BO_WN - BO_MA;
            BO_MA = 0;
          END
          ELSE
          BEGIN
            BO_MA = BO_MA - BO_WN;
            BO_WN = 0;
          END
        END
        WN = NARAST_WN - MIES_WN;
        MA = NARAST_MA - MIES_MA;
        SALDO_POCZ_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
        SALDO_POCZ_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
        SALDO_KON_WN = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
        SALDO_KON_MA = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
        SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
        SUSPEND;
      END
      JEST = 0;
    END
    IF (JEST = 0) THEN
    BEGIN
      JEST = 1;
      KONTO = KLUCZ;
      ZNANY = 0;
      PIERWSZY_ID = NULL;
      PIERWSZY_SYMBOL = NULL;
      BO_WN = 0;
      BO_MA = 0;
      MIES_WN = 0;
      MIES_MA = 0;
      NARAST_WN = 0;
      NARAST_MA = 0;
    END
    /* The group takes the identifier, flags and, without aggregation, the name of its first
       account with a posting up to the period, whatever its booking and code. An account with
       figures has one, and so has every account a code list reads; the accounts before it
       with nothing counted, read as every statement reads them, are looked at only once the
       group has figures: the first with a state of the stored period or a posting of a later
       month up to the period. */
    IF (ZNANY = 0) THEN
    BEGIN
      IF (RODZAJE IS NOT NULL OR A_BO_WN <> 0 OR A_BO_MA <> 0 OR A_MIES_WN <> 0 OR A_MIES_MA <> 0 OR A_NARAST_WN <> 0
          OR A_NARAST_MA <> 0) THEN
      BEGIN
        ZNANY = 1;
        ID = A_ID;
        NAZWA = IIF(AGREGUJ = 1, KLUCZ, A_NAZWA);
        BILANSOWE = A_BIL;
        SALDO_DWUSTRONNE = A_DWU;
        IF (PIERWSZY_ID IS NOT NULL) THEN
          FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, P.BILANSOWE, P.SALDO_DWUSTRONNE
                FROM JV_PLANKONT P
               WHERE P.NAZWA_WYSWIETLANA BETWEEN :PIERWSZY_SYMBOL AND :A_SYMBOL AND P.ID + 0 > 0
                 AND SUBSTRING(P.NAZWA_WYSWIETLANA FROM :OD_ZNAKU FOR :ZNAKOW) = :KLUCZ
                 AND (:PRZEDROSTEK IS NULL OR P.NAZWA_WYSWIETLANA STARTING WITH :PRZEDROSTEK)
               ORDER BY P.NAZWA_WYSWIETLANA, P.ID
                INTO :P_ID, :P_SYMBOL, :P_NAZWA, :P_BIL, :P_DWU
          DO
            IF ((P_SYMBOL > PIERWSZY_SYMBOL OR P_ID >= PIERWSZY_ID) AND (P_SYMBOL < A_SYMBOL OR P_ID < A_ID)) THEN
              IF (EXISTS (SELECT 1 FROM JV_STANKONT S WHERE S.ID_OKRES = :STAN AND S.ID_KONTO = :P_ID)
                  OR (OD <= LIMIT_OKRESU
                      AND (EXISTS (SELECT 1 FROM JV_DEKRETY D
                                    WHERE D.ID_KONTO_WN = :P_ID AND D.ID_OKRESU + 0 BETWEEN :OD AND :LIMIT_OKRESU)
                           OR EXISTS (SELECT 1 FROM JV_DEKRETY D
                                       WHERE D.ID_KONTO_MA = :P_ID AND D.ID_OKRESU + 0 BETWEEN :OD AND :LIMIT_OKRESU)))) THEN
              BEGIN
                ID = P_ID;
                NAZWA = IIF(AGREGUJ = 1, KLUCZ, P_NAZWA);
                BILANSOWE = P_BIL;
                SALDO_DWUSTRONNE = P_DWU;
                LEAVE;
              END
      END
      ELSE IF (PIERWSZY_ID IS NULL) THEN
      BEGIN
        PIERWSZY_ID = A_ID;
        PIERWSZY_SYMBOL = A_SYMBOL;
      END
    END
    BO_WN = BO_WN + COALESCE(A_BO_WN, 0);
    BO_MA = BO_MA + COALESCE(A_BO_MA, 0);
    MIES_WN = MIES_WN + COALESCE(A_MIES_WN, 0);
    MIES_MA = MIES_MA + COALESCE(A_MIES_MA, 0);
    NARAST_WN = NARAST_WN + COALESCE(A_NARAST_WN, 0);
    NARAST_MA = NARAST_MA + COALESCE(A_NARAST_MA, 0);
  END
  IF (JEST = 1 AND (MIES_WN <> 0 OR MIES_MA <> 0 OR NARAST_WN <> 0 OR NARAST_MA <> 0)) THEN
  BEGIN
    NARAST_WN_BO = NARAST_WN - BO_WN;
    NARAST_MA_BO = NARAST_MA - BO_MA;
    IF (BO_WN <> 0 AND BO_MA <> 0) THEN
    BEGIN
      IF (BO_WN >= BO_MA) THEN
      BEGIN
        BO_WN = BO_WN - BO_MA;
        BO_MA = 0;
      END
      ELSE
      BEGIN
        BO_MA = BO_MA - BO_WN;
        BO_WN = 0;
      END
    END
    WN = NARAST_WN - MIES_WN;
    MA = NARAST_MA - MIES_MA;
    SALDO_POCZ_WN = IIF(WN <> 0 AND MA <> 0, IIF(WN > MA, WN - MA, 0), WN);
    SALDO_POCZ_MA = IIF(WN <> 0 AND MA <> 0, IIF(MA > WN, MA - WN, 0), MA);
    SALDO_KON_WN = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0), NARAST_WN);
    SALDO_KON_MA = IIF(NARAST_WN <> 0 AND NARAST_MA <> 0, IIF(NARAST_MA > NARAST_WN, NARAST_MA - NARAST_WN, 0), NARAST_MA);
    SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
    SUSPEND;
  END
END;
COMMIT;
CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_PRZETERMINOWANE (
    I_PRZOD INTEGER,
    KONTO_ROZ INTEGER,
    DATA_PLAT TIMESTAMP,
    PER_1 INTEGER,
    PER_2 INTEGER,
    PER_3 INTEGER,
    PER_4 INTEGER,
    PER_5 INTEGER)
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NUMER VARCHAR(40),
    NAZWA VARCHAR(60),
    WN_1 NUMERIC(15,2),
    MA_1 NUMERIC(15,2),
    WN_2 NUMERIC(15,2),
    MA_2 NUMERIC(15,2),
    WN_3 NUMERIC(15,2),
    MA_3 NUMERIC(15,2),
    WN_4 NUMERIC(15,2),
    MA_4 NUMERIC(15,2),
    WN_5 NUMERIC(15,2),
    MA_5 NUMERIC(15,2),
    WN_6 NUMERIC(15,2),
    MA_6 NUMERIC(15,2))
AS
DECLARE VARIABLE B1 INTEGER;
DECLARE VARIABLE B2 INTEGER;
DECLARE VARIABLE B3 INTEGER;
DECLARE VARIABLE B4 INTEGER;
DECLARE VARIABLE B5 INTEGER;
DECLARE VARIABLE PRZOD INTEGER;
DECLARE VARIABLE L1 NUMERIC(18,2);
DECLARE VARIABLE H1 NUMERIC(18,2);
DECLARE VARIABLE L2 NUMERIC(18,2);
DECLARE VARIABLE H2 NUMERIC(18,2);
DECLARE VARIABLE L3 NUMERIC(18,2);
DECLARE VARIABLE H3 NUMERIC(18,2);
DECLARE VARIABLE L4 NUMERIC(18,2);
DECLARE VARIABLE H4 NUMERIC(18,2);
DECLARE VARIABLE L5 NUMERIC(18,2);
DECLARE VARIABLE H5 NUMERIC(18,2);
DECLARE VARIABLE L6 NUMERIC(18,2);
DECLARE VARIABLE H6 NUMERIC(18,2);
DECLARE VARIABLE OD_DNIA TIMESTAMP;
DECLARE VARIABLE DO_DNIA TIMESTAMP;
BEGIN
  B1 = COALESCE(PER_1, 100000);
  B2 = COALESCE(PER_2, 200000);
  B3 = COALESCE(PER_3, 300000);
  B4 = COALESCE(PER_4, 400000);
  B5 = COALESCE(PER_5, 500000);
  IF (DATA_PLAT IS NULL) THEN
    EXIT;
  /* Backwards (I_PRZOD 0 or NULL) an item counts that was to be paid before the day and was not
     settled by it, its days counted back from the day; forwards, an item to be paid after the
     day and not settled at all, its days counted on to its payment. */
  PRZOD = IIF(COALESCE(I_PRZOD, 0) = 0, 0, 1);
  OD_DNIA = IIF(PRZOD = 1, DATA_PLAT, NULL);
  DO_DNIA = IIF(PRZOD = 1, NULL, DATA_PLAT);
  /* Every item's days are its payment's distance back from the day, to two decimals: the
     brackets (0, B1], (B1, B2] ... (B5, ...) of days back, or forwards the same brackets of
     days on mirrored below zero (a count on in (B1, B2] is one back in [-B2, -B1), that is in
     (-B2 - 0.01, -B1 - 0.01]), so that no item's days are turned round. */
  IF (PRZOD = 0) THEN
  BEGIN
    L1 = 0; H1 = B1; L2 = B1; H2 = B2; L3 = B2; H3 = B3;
    L4 = B3; H4 = B4; L5 = B4; H5 = B5; L6 = B5; H6 = 9999999999999999.99;
  END
  ELSE
  BEGIN
    L1 = -B1 - 0.01; H1 = -0.01; L2 = -B2 - 0.01; H2 = -B1 - 0.01; L3 = -B3 - 0.01; H3 = -B2 - 0.01;
    L4 = -B4 - 0.01; H4 = -B3 - 0.01; L5 = -B5 - 0.01; H5 = -B4 - 0.01; L6 = -9999999999999999.99; H6 = -B5 - 0.01;
  END
  /* The items are summed into the brackets by account alone; only the accounts' rows meet
     their texts. */
  FOR SELECT S.K, P.NAZWA_WYSWIETLANA, P.NUMER, P.NAZWA,
        IIF(S.W1 = 0 AND S.M1 = 0, NULL, S.W1), IIF(S.W1 = 0 AND S.M1 = 0, NULL, S.M1),
        IIF(S.W2 = 0 AND S.M2 = 0, NULL, S.W2), IIF(S.W2 = 0 AND S.M2 = 0, NULL, S.M2),
        IIF(S.W3 = 0 AND S.M3 = 0, NULL, S.W3), IIF(S.W3 = 0 AND S.M3 = 0, NULL, S.M3),
        IIF(S.W4 = 0 AND S.M4 = 0, NULL, S.W4), IIF(S.W4 = 0 AND S.M4 = 0, NULL, S.M4),
        IIF(S.W5 = 0 AND S.M5 = 0, NULL, S.W5), IIF(S.W5 = 0 AND S.M5 = 0, NULL, S.M5),
        IIF(S.W6 = 0 AND S.M6 = 0, NULL, S.W6), IIF(S.W6 = 0 AND S.M6 = 0, NULL, S.M6)
      FROM (SELECT X.K,
              SUM(IIF(X.D > :L1 AND X.D <= :H1, X.WN, 0)), SUM(IIF(X.D > :L1 AND X.D <= :H1, X.MA, 0)),
              SUM(IIF(X.D > :L2 AND X.D <= :H2, X.WN, 0)), SUM(IIF(X.D > :L2 AND X.D <= :H2, X.MA, 0)),
              SUM(IIF(X.D > :L3 AND X.D <= :H3, X.WN, 0)), SUM(IIF(X.D > :L3 AND X.D <= :H3, X.MA, 0)),
              SUM(IIF(X.D > :L4 AND X.D <= :H4, X.WN, 0)), SUM(IIF(X.D > :L4 AND X.D <= :H4, X.MA, 0)),
              SUM(IIF(X.D > :L5 AND X.D <= :H5, X.WN, 0)), SUM(IIF(X.D > :L5 AND X.D <= :H5, X.MA, 0)),
              SUM(IIF(X.D > :L6 AND X.D <= :H6, X.WN, 0)), SUM(IIF(X.D > :L6 AND X.D <= :H6, X.MA, 0))
            FROM (SELECT R.ID_KONTO, COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0),
                         CAST(:DATA_PLAT - R.DATA_PLATNOSCI AS NUMERIC(18,2))
                  FROM JV_ROZRACHUNKI R
                  WHERE (:OD_DNIA IS NULL OR R.DATA_PLATNOSCI > :OD_DNIA)
                    AND (:DO_DNIA IS NULL OR R.DATA_PLATNOSCI < :DO_DNIA)
                    AND (R.DATA_ROZLICZENIA IS NULL OR (:PRZOD = 0 AND R.DATA_ROZLICZENIA > :DATA_PLAT))) X (K, WN, MA, D)
            GROUP BY X.K) S (K, W1, M1, W2, M2, W3, M3, W4, M4, W5, M5, W6, M6)
      JOIN JV_PLANKONT P ON P.ID = S.K
      WHERE P.ROZRACHUNKOWE = 1
        AND (COALESCE(:KONTO_ROZ, 0) <= 0 OR P.ID = :KONTO_ROZ OR P.ID_NAD = :KONTO_ROZ)
        AND (S.W1 <> 0 OR S.M1 <> 0 OR S.W2 <> 0 OR S.M2 <> 0 OR S.W3 <> 0 OR S.M3 <> 0
             OR S.W4 <> 0 OR S.M4 <> 0 OR S.W5 <> 0 OR S.M5 <> 0 OR S.W6 <> 0 OR S.M6 <> 0)
      ORDER BY P.NAZWA_WYSWIETLANA, P.ID
      INTO :ID, :KONTO, :NUMER, :NAZWA, :WN_1, :MA_1, :WN_2, :MA_2, :WN_3, :MA_3, :WN_4, :MA_4,
           :WN_5, :MA_5, :WN_6, :MA_6
  DO
    SUSPEND;
END;
COMMIT;
// Settlements as at a day: an item counts from its operation day (its document's date when it
// has none), so a compensation or payment written after the day, with the due dates of the items
// it offsets, neither shows nor offsets anything on the day.
CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_NA_DZIEN (
    DZIEN TIMESTAMP,
    KONTO_START VARCHAR(60),
    KONTO_KONIEC VARCHAR(60))
RETURNS (
    ROZ_ID INTEGER,
    KONTO_ID INTEGER,
    KONTO_NAZWA VARCHAR(60),
    KONTO_KONTO VARCHAR(60),
    DOK_ID INTEGER,
    DOK_NUMER_DOK VARCHAR(40),
    DEKRET_ID INTEGER,
    DEKRET_LP INTEGER,
    DATA_PLATNOSCI TIMESTAMP,
    DATA_OPERACJI TIMESTAMP,
    DATA_ROZLICZENIA TIMESTAMP,
    RACH_PAR VARCHAR(255),
    KWOTA_WN NUMERIC(15,2),
    KWOTA_MA NUMERIC(15,2),
    OKRES_ID INTEGER,
    OKRES_NAZWA VARCHAR(30))
AS
BEGIN
  /* Due by the day, written by it and not settled by it; without a day only the items never
     settled. */
  FOR SELECT R.ID, R.ID_KONTO, P.NAZWA, P.NAZWA_WYSWIETLANA, C.ID, C.NUMER_DOK, D.ID, D.LP, R.DATA_PLATNOSCI,
             R.DATA_OPERACJI, R.DATA_ROZLICZENIA, R.RACH_PAR, COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0),
             C.ID_OKRESU, K.NAZWA
        FROM JV_ROZRACHUNKI R
        JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO
        JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
        JOIN JV_DOKUMENTY C ON C.ID = D.ID_DOKUMENTU
        JOIN JV_ROK_OBRACHUNKOWY K ON K.ID = C.ID_OKRESU
       WHERE (:KONTO_START IS NULL OR P.NAZWA_WYSWIETLANA >= :KONTO_START)
         AND (:KONTO_KONIEC IS NULL OR P.NAZWA_WYSWIETLANA <= :KONTO_KONIEC)
         AND (:DZIEN IS NULL OR R.DATA_PLATNOSCI <= :DZIEN)
         AND (:DZIEN IS NULL OR CAST(COALESCE(R.DATA_OPERACJI, C.DATA_DOKUMENTU) AS DATE) <= CAST(:DZIEN AS DATE))
         AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :DZIEN)
       ORDER BY R.DATA_PLATNOSCI
        INTO :ROZ_ID, :KONTO_ID, :KONTO_NAZWA, :KONTO_KONTO, :DOK_ID, :DOK_NUMER_DOK, :DEKRET_ID, :DEKRET_LP,
             :DATA_PLATNOSCI, :DATA_OPERACJI, :DATA_ROZLICZENIA, :RACH_PAR, :KWOTA_WN, :KWOTA_MA, :OKRES_ID,
             :OKRES_NAZWA
  DO
    SUSPEND;
END;
COMMIT;
// The documents' booking state has an index: the documents still to be booked are few.
CREATE INDEX JV_DOKUMENTY_ZAKSIEGOWANY ON JV_DOKUMENTY (ZAKSIEGOWANY);
COMMIT;
// The list of postings on accounts sums the whole year by synthetic account from the account
// states and the sums kept by month instead of walking every posting.
CREATE OR ALTER PROCEDURE JV_WYKAZ_DEKRETOW_NA_KONTACH (
    WARUNEK VARCHAR(1500),
    SYNTETYCZNE INTEGER,
    SUMA INTEGER)
RETURNS (
    ID INTEGER,
    INDEKS_RDOK INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    DATA_DOKUMENTU TIMESTAMP,
    LP INTEGER,
    NUMER_DOK VARCHAR(40),
    KWOTA_WN NUMERIC(15,2),
    KWOTA_MA NUMERIC(15,2),
    KONTO_PRZECIWSTAWNE VARCHAR(60),
    TRESC VARCHAR(255),
    ZAKSIEGOWANY INTEGER,
    BILANSOWE INTEGER,
    ROZRACHUNKOWE INTEGER,
    DATA_OP_GOSP TIMESTAMP,
    OKRES_ID INTEGER,
    OKRES_NAZWA VARCHAR(30),
    NR_DZIENNIKA INTEGER,
    NR_RACH VARCHAR(255),
    DATA_PLATNOSCI TIMESTAMP,
    PARAGRAF VARCHAR(40),
    DODAL VARCHAR(10),
    DATA_DODANIA TIMESTAMP,
    ZMIENIL VARCHAR(10),
    DATA_ZMIANY TIMESTAMP,
    DATA_WPROWADZENIA TIMESTAMP,
    DATA_KSIEGOWANIA TIMESTAMP,
    ID_ZADANIE INTEGER,
    KOD_ZADANIE VARCHAR(20),
    NAZWA_ZADANIE VARCHAR(60),
    SYNTETYKA VARCHAR(10),
    DATA_FAKTURY TIMESTAMP)
AS
DECLARE VARIABLE NR_RDOK INTEGER;
DECLARE VARIABLE KONTO_ID INTEGER;
DECLARE VARIABLE KWOTA NUMERIC(18,4);
DECLARE VARIABLE STRONA INTEGER;
DECLARE VARIABLE DRUGIE_ID INTEGER;
DECLARE VARIABLE DRUGIE VARCHAR(60);
DECLARE VARIABLE STRONA_SQL VARCHAR(4000);
DECLARE VARIABLE ZAPYTANIE VARCHAR(8000);
DECLARE VARIABLE DEKRET_ID INTEGER;
DECLARE VARIABLE W_JEST INTEGER;
DECLARE VARIABLE W_ID INTEGER;
DECLARE VARIABLE W_NUMER TYPE OF COLUMN JV_DEKRETY.DOK_NUMER;
DECLARE VARIABLE W_INDEKS INTEGER;
DECLARE VARIABLE W_LP INTEGER;
DECLARE VARIABLE W_OKRES INTEGER;
DECLARE VARIABLE W_DOK INTEGER;
DECLARE VARIABLE M_JEST INTEGER;
DECLARE VARIABLE M_ID INTEGER;
DECLARE VARIABLE M_NUMER TYPE OF COLUMN JV_DEKRETY.DOK_NUMER;
DECLARE VARIABLE M_INDEKS INTEGER;
DECLARE VARIABLE M_LP INTEGER;
DECLARE VARIABLE M_OKRES INTEGER;
DECLARE VARIABLE M_DOK INTEGER;
/* Each names its index: the account's own index beside it would read all the account's postings. */
DECLARE C_WN_NUMER CURSOR FOR (
  SELECT K.ID, K.DOK_NUMER, 0 AS DOK_INDEKS, K.LP, K.DOK_OKRES, K.ID_DOKUMENTU FROM JV_DEKRETY K WHERE K.ID_KONTO_WN = :KONTO_ID
   PLAN (K ORDER JV_DEKRETY_WN_NUMER) ORDER BY K.ID_KONTO_WN, K.DOK_NUMER, K.LP, K.DOK_OKRES, K.ID_DOKUMENTU, K.ID);
DECLARE C_MA_NUMER CURSOR FOR (
  SELECT K.ID, K.DOK_NUMER, 0 AS DOK_INDEKS, K.LP, K.DOK_OKRES, K.ID_DOKUMENTU FROM JV_DEKRETY K WHERE K.ID_KONTO_MA = :KONTO_ID
   PLAN (K ORDER JV_DEKRETY_MA_NUMER) ORDER BY K.ID_KONTO_MA, K.DOK_NUMER, K.LP, K.DOK_OKRES, K.ID_DOKUMENTU, K.ID);
DECLARE C_WN_INDEKS CURSOR FOR (
  SELECT K.ID, '' AS DOK_NUMER, K.DOK_INDEKS, K.LP, K.DOK_OKRES, K.ID_DOKUMENTU FROM JV_DEKRETY K WHERE K.ID_KONTO_WN = :KONTO_ID
   PLAN (K ORDER JV_DEKRETY_WN_INDEKS) ORDER BY K.ID_KONTO_WN, K.DOK_INDEKS, K.LP, K.DOK_OKRES, K.ID_DOKUMENTU, K.ID);
DECLARE C_MA_INDEKS CURSOR FOR (
  SELECT K.ID, '' AS DOK_NUMER, K.DOK_INDEKS, K.LP, K.DOK_OKRES, K.ID_DOKUMENTU FROM JV_DEKRETY K WHERE K.ID_KONTO_MA = :KONTO_ID
   PLAN (K ORDER JV_DEKRETY_MA_INDEKS) ORDER BY K.ID_KONTO_MA, K.DOK_INDEKS, K.LP, K.DOK_OKRES, K.ID_DOKUMENTU, K.ID);
BEGIN
  ID = 0;
  IF (COALESCE(SYNTETYCZNE, 0) <> 1) THEN
  BEGIN
    /* The rows come in the list's order without a sort of the whole: the accounts by their
       symbol, each account's postings of both sides by the document and line, fetched along
       the account's index. Rows of one order tie as the posting split gives them. */
    NR_RDOK = 1;
    SELECT FIRST 1 COALESCE(P.NUMER_RDOK, 1) FROM JV_PARAMETRY P WHERE P.ID = 0 INTO :NR_RDOK;
    IF (UPPER(REPLACE(COALESCE(WARUNEK, ''), ' ', '')) IN ('', 'A.ID>0')) THEN
      /* The whole year, as the menu asks for it: each account's postings of the two sides
         come along the account's two indexes in the list's order (the document's number
         or index, the line, the document's period, the document, the posting) and are
         merged as they come, so a screen of rows reads about a screen of postings. */
      FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, P.BILANSOWE, P.ROZRACHUNKOWE
            FROM JV_PLANKONT P
           WHERE P.ID > 0
           ORDER BY P.NAZWA_WYSWIETLANA, P.ID
            INTO :KONTO_ID, :KONTO, :NAZWA, :BILANSOWE, :ROZRACHUNKOWE
      DO
      BEGIN
        SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
        IF (NR_RDOK = 1) THEN
        BEGIN
          OPEN C_WN_NUMER;
          FETCH C_WN_NUMER INTO :W_ID, :W_NUMER, :W_INDEKS, :W_LP, :W_OKRES, :W_DOK;
          W_JEST = ROW_COUNT;
          OPEN C_MA_NUMER;
          FETCH C_MA_NUMER INTO :M_ID, :M_NUMER, :M_INDEKS, :M_LP, :M_OKRES, :M_DOK;
          M_JEST = ROW_COUNT;
        END
        ELSE
        BEGIN
          OPEN C_WN_INDEKS;
          FETCH C_WN_INDEKS INTO :W_ID, :W_NUMER, :W_INDEKS, :W_LP, :W_OKRES, :W_DOK;
          W_JEST = ROW_COUNT;
          OPEN C_MA_INDEKS;
          FETCH C_MA_INDEKS INTO :M_ID, :M_NUMER, :M_INDEKS, :M_LP, :M_OKRES, :M_DOK;
          M_JEST = ROW_COUNT;
        END
        WHILE (W_JEST > 0 OR M_JEST > 0) DO
        BEGIN
          /* The side whose posting comes first; an empty value comes before any other, as in a sort. */
          IF (M_JEST = 0) THEN
            STRONA = 0;
          ELSE IF (W_JEST = 0) THEN
            STRONA = 1;
          ELSE IF (W_NUMER IS DISTINCT FROM M_NUMER) THEN
            STRONA = IIF(W_NUMER IS NULL, 0, IIF(M_NUMER IS NULL, 1, IIF(W_NUMER < M_NUMER, 0, 1)));
          ELSE IF (W_INDEKS IS DISTINCT FROM M_INDEKS) THEN
            STRONA = IIF(W_INDEKS IS NULL, 0, IIF(M_INDEKS IS NULL, 1, IIF(W_INDEKS < M_INDEKS, 0, 1)));
          ELSE IF (W_LP IS DISTINCT FROM M_LP) THEN
            STRONA = IIF(W_LP IS NULL, 0, IIF(M_LP IS NULL, 1, IIF(W_LP < M_LP, 0, 1)));
          ELSE IF (W_OKRES IS DISTINCT FROM M_OKRES) THEN
            STRONA = IIF(W_OKRES IS NULL, 0, IIF(M_OKRES IS NULL, 1, IIF(W_OKRES < M_OKRES, 0, 1)));
          ELSE IF (W_DOK <> M_DOK) THEN
            STRONA = IIF(W_DOK < M_DOK, 0, 1);
          ELSE
            STRONA = IIF(W_ID <= M_ID, 0, 1);
          DEKRET_ID = IIF(STRONA = 0, W_ID, M_ID);
          /* A posting whose document, code or period is missing is not listed. */
          FOR SELECT A.INDEKS_RDOK, A.DATA_DOKUMENTU, K.LP, A.NUMER_DOK, K.KWOTA, K.TRESC, A.ZAKSIEGOWANY,
                     K.DATA_OP_GOSP, A.ID_OKRESU, N.NAZWA, K.NR_DZIENNIKA, K.NR_RACH, K.DATA_PLATNOSCI, K.PARAGRAF,
                     K.DODAL, K.DATA_DODANIA, K.ZMIENIL, K.DATA_ZMIANY, A.DATA_WPROWADZENIA, A.DATA_KSIEGOWANIA,
                     K.ID_ZADANIE, Z.KOD, Z.NAZWA, K.DATA_FAKTURY,
                     COALESCE(IIF(:STRONA = 0, K.ID_KONTO_MA, K.ID_KONTO_WN), 0), O.NAZWA_WYSWIETLANA
                FROM JV_DEKRETY K
                JOIN JV_DOKUMENTY A ON A.ID = K.ID_DOKUMENTU
                JOIN JV_KODY_DOK B ON B.ID = A.RODZAJ_ID
                JOIN JV_ROK_OBRACHUNKOWY N ON N.ID = A.ID_OKRESU
                LEFT JOIN JV_PLANKONT O ON O.ID = COALESCE(IIF(:STRONA = 0, K.ID_KONTO_MA, K.ID_KONTO_WN), 0)
                LEFT JOIN JV_ZADANIE Z ON Z.ID = K.ID_ZADANIE
               WHERE K.ID = :DEKRET_ID
                INTO :INDEKS_RDOK, :DATA_DOKUMENTU, :LP, :NUMER_DOK, :KWOTA, :TRESC, :ZAKSIEGOWANY,
                     :DATA_OP_GOSP, :OKRES_ID, :OKRES_NAZWA, :NR_DZIENNIKA, :NR_RACH, :DATA_PLATNOSCI, :PARAGRAF, :DODAL,
                     :DATA_DODANIA, :ZMIENIL, :DATA_ZMIANY, :DATA_WPROWADZENIA, :DATA_KSIEGOWANIA, :ID_ZADANIE,
                     :KOD_ZADANIE, :NAZWA_ZADANIE, :DATA_FAKTURY, :DRUGIE_ID, :DRUGIE
          DO
          BEGIN
            ID = ID + 1;
            KWOTA_WN = IIF(STRONA = 0, KWOTA, 0);
            KWOTA_MA = IIF(STRONA = 0, 0, KWOTA);
            KONTO_PRZECIWSTAWNE = IIF(DRUGIE_ID > 0, DRUGIE, '');
            SUSPEND;
          END
          IF (STRONA = 0) THEN
          BEGIN
            IF (NR_RDOK = 1) THEN
              FETCH C_WN_NUMER INTO :W_ID, :W_NUMER, :W_INDEKS, :W_LP, :W_OKRES, :W_DOK;
            ELSE
              FETCH C_WN_INDEKS INTO :W_ID, :W_NUMER, :W_INDEKS, :W_LP, :W_OKRES, :W_DOK;
            W_JEST = ROW_COUNT;
          END
          ELSE
          BEGIN
            IF (NR_RDOK = 1) THEN
              FETCH C_MA_NUMER INTO :M_ID, :M_NUMER, :M_INDEKS, :M_LP, :M_OKRES, :M_DOK;
            ELSE
              FETCH C_MA_INDEKS INTO :M_ID, :M_NUMER, :M_INDEKS, :M_LP, :M_OKRES, :M_DOK;
            M_JEST = ROW_COUNT;
          END
        END
        IF (NR_RDOK = 1) THEN
        BEGIN
          CLOSE C_WN_NUMER;
          CLOSE C_MA_NUMER;
        END
        ELSE
        BEGIN
          CLOSE C_WN_INDEKS;
          CLOSE C_MA_INDEKS;
        END
      END
    ELSE
    BEGIN
    STRONA_SQL = 'SELECT a.INDEKS_RDOK, a.DATA_DOKUMENTU, k.LP, a.NUMER_DOK, k.KWOTA, k.TRESC, a.ZAKSIEGOWANY, '
      || 'k.DATA_OP_GOSP, a.ID_OKRESU, n.NAZWA, k.NR_DZIENNIKA, k.NR_RACH, k.DATA_PLATNOSCI, k.PARAGRAF, k.DODAL, '
      || 'k.DATA_DODANIA, k.ZMIENIL, k.DATA_ZMIANY, a.DATA_WPROWADZENIA, a.DATA_KSIEGOWANIA, k.ID_ZADANIE, z.KOD, '
      || 'z.NAZWA, k.DATA_FAKTURY, a.ID, k.ID, #STRONA, COALESCE(#DRUGIE, 0), o.NAZWA_WYSWIETLANA '
      || 'FROM JV_DEKRETY k '
      || 'JOIN JV_DOKUMENTY a ON a.ID = k.ID_DOKUMENTU '
      || 'JOIN JV_KODY_DOK b ON b.ID = a.RODZAJ_ID '
      || 'JOIN JV_ROK_OBRACHUNKOWY n ON n.ID = a.ID_OKRESU '
      || 'LEFT JOIN JV_PLANKONT l ON l.ID = COALESCE(k.ID_KONTO_WN, 0) '
      || 'LEFT JOIN JV_PLANKONT m ON m.ID = COALESCE(k.ID_KONTO_MA, 0) '
      || 'LEFT JOIN JV_PLANKONT o ON o.ID = COALESCE(#DRUGIE, 0) '
      || 'LEFT JOIN JV_ZADANIE z ON z.ID = k.ID_ZADANIE '
      || 'WHERE #TA = :KONTO';
    IF (TRIM(COALESCE(WARUNEK, '')) <> '') THEN
      STRONA_SQL = STRONA_SQL || ' AND (' || WARUNEK || ')';
    ZAPYTANIE = REPLACE(REPLACE(REPLACE(STRONA_SQL, '#STRONA', '0'), '#DRUGIE', 'k.ID_KONTO_MA'), '#TA', 'k.ID_KONTO_WN')
      || ' UNION ALL '
      || REPLACE(REPLACE(REPLACE(STRONA_SQL, '#STRONA', '1'), '#DRUGIE', 'k.ID_KONTO_WN'), '#TA', 'k.ID_KONTO_MA')
      || IIF(NR_RDOK = 1, ' ORDER BY 4, 3, 9, 25, 26, 27', ' ORDER BY 1, 3, 9, 25, 26, 27');
    FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, P.BILANSOWE, P.ROZRACHUNKOWE
          FROM JV_PLANKONT P
         WHERE P.ID > 0
         ORDER BY P.NAZWA_WYSWIETLANA, P.ID
          INTO :KONTO_ID, :KONTO, :NAZWA, :BILANSOWE, :ROZRACHUNKOWE
    DO
    BEGIN
      SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
      FOR EXECUTE STATEMENT (ZAPYTANIE) (KONTO := :KONTO_ID)
          INTO :INDEKS_RDOK, :DATA_DOKUMENTU, :LP, :NUMER_DOK, :KWOTA, :TRESC, :ZAKSIEGOWANY,
               :DATA_OP_GOSP, :OKRES_ID, :OKRES_NAZWA, :NR_DZIENNIKA, :NR_RACH, :DATA_PLATNOSCI, :PARAGRAF, :DODAL,
               :DATA_DODANIA, :ZMIENIL, :DATA_ZMIANY, :DATA_WPROWADZENIA, :DATA_KSIEGOWANIA, :ID_ZADANIE, :KOD_ZADANIE,
               :NAZWA_ZADANIE, :DATA_FAKTURY, :DRUGIE_ID, :DRUGIE_ID, :STRONA, :DRUGIE_ID, :DRUGIE
      DO
      BEGIN
        ID = ID + 1;
        KWOTA_WN = IIF(STRONA = 0, KWOTA, 0);
        KWOTA_MA = IIF(STRONA = 0, 0, KWOTA);
        KONTO_PRZECIWSTAWNE = IIF(DRUGIE_ID > 0, DRUGIE, '');
        SUSPEND;
      END
    END
    END
  END
  ELSE IF (UPPER(REPLACE(COALESCE(WARUNEK, ''), ' ', '')) IN ('', 'A.ID>0')) THEN
  BEGIN
    /* The whole year's sums per synthetic account and booking state without a walk of its
       postings. Every posting's sums by account come from the account states, the sums kept
       by account and month and the unbooked postings (JV_OBROTY_KONT over every period); the
       postings of the documents still to be booked, which the documents' booking index finds
       (the documents first: the join's order is fixed by the outer joins), are taken out of
       them into rows of their own. A booked row whose sums are nought is
       listed when a posting of a booked document is there, as the walk lists it. */
    SELECT MAX(R.ID) FROM JV_ROK_OBRACHUNKOWY R INTO :KONTO_ID;
    FOR SELECT S.SYNTETYKA, S.STAN, SUM(S.WN), SUM(S.MA)
          FROM (SELECT CAST(IIF(POSITION('-' IN T.SYMBOL) > 0, LEFT(T.SYMBOL, MINVALUE(POSITION('-' IN T.SYMBOL) - 1, 5)), LEFT(T.SYMBOL, 5)) AS VARCHAR(10)), T.STAN, T.WN, T.MA
                  FROM (SELECT P.NAZWA_WYSWIETLANA, 1, O.NARAST_WN, O.NARAST_MA
                          FROM JV_OBROTY_KONT(:KONTO_ID, 0, -1) O
                          JOIN JV_PLANKONT P ON P.ID = O.KONTO_ID
                         WHERE O.KONTO_ID > 0
                        UNION ALL
                        SELECT P.NAZWA_WYSWIETLANA, X.STAN, IIF(X.STAN = 1, -K.KWOTA, K.KWOTA), 0
                          FROM JV_DOKUMENTY A
                          LEFT JOIN JV_DEKRETY K ON K.ID_DOKUMENTU = A.ID
                          LEFT JOIN JV_PLANKONT P ON P.ID = K.ID_KONTO_WN
                          CROSS JOIN (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE) X (STAN)
                         WHERE A.ZAKSIEGOWANY = 0 AND K.ID_KONTO_WN > 0 AND P.ID IS NOT NULL
                           AND EXISTS(SELECT 1 FROM JV_KODY_DOK B WHERE B.ID = A.RODZAJ_ID)
                           AND EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY N WHERE N.ID = A.ID_OKRESU)
                        UNION ALL
                        SELECT P.NAZWA_WYSWIETLANA, X.STAN, 0, IIF(X.STAN = 1, -K.KWOTA, K.KWOTA)
                          FROM JV_DOKUMENTY A
                          LEFT JOIN JV_DEKRETY K ON K.ID_DOKUMENTU = A.ID
                          LEFT JOIN JV_PLANKONT P ON P.ID = K.ID_KONTO_MA
                          CROSS JOIN (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE) X (STAN)
                         WHERE A.ZAKSIEGOWANY = 0 AND K.ID_KONTO_MA > 0 AND P.ID IS NOT NULL
                           AND EXISTS(SELECT 1 FROM JV_KODY_DOK B WHERE B.ID = A.RODZAJ_ID)
                           AND EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY N WHERE N.ID = A.ID_OKRESU)) T (SYMBOL, STAN, WN, MA)) S (SYNTETYKA, STAN, WN, MA)
         GROUP BY 1, 2
         ORDER BY 1, 2
          INTO :KONTO, :ZAKSIEGOWANY, :KWOTA_WN, :KWOTA_MA
    DO
    BEGIN
      W_JEST = IIF(ZAKSIEGOWANY = 0 OR KWOTA_WN <> 0 OR KWOTA_MA <> 0, 1, 0);
      IF (W_JEST = 0) THEN
        FOR SELECT P.ID FROM JV_PLANKONT P
             WHERE P.ID > 0 AND IIF(POSITION('-' IN P.NAZWA_WYSWIETLANA) > 0, LEFT(P.NAZWA_WYSWIETLANA, MINVALUE(POSITION('-' IN P.NAZWA_WYSWIETLANA) - 1, 5)), LEFT(P.NAZWA_WYSWIETLANA, 5)) = :KONTO
              INTO :DRUGIE_ID
        DO
          IF (W_JEST = 0) THEN
            SELECT COUNT(*) FROM RDB$DATABASE
             WHERE EXISTS(SELECT 1 FROM JV_DEKRETY D JOIN JV_DOKUMENTY A ON A.ID = D.ID_DOKUMENTU
                           WHERE D.ID_KONTO_WN = :DRUGIE_ID AND A.ZAKSIEGOWANY = 1)
                OR EXISTS(SELECT 1 FROM JV_DEKRETY D JOIN JV_DOKUMENTY A ON A.ID = D.ID_DOKUMENTU
                           WHERE D.ID_KONTO_MA = :DRUGIE_ID AND A.ZAKSIEGOWANY = 1)
              INTO :W_JEST;
      IF (W_JEST > 0) THEN
      BEGIN
        ID = ID + 1;
        SYNTETYKA = KONTO;
        NAZWA = NULL;
        BILANSOWE = NULL;
        ROZRACHUNKOWE = NULL;
        SELECT FIRST 1 P.NAZWA, P.BILANSOWE, P.ROZRACHUNKOWE
          FROM JV_PLANKONT P
         WHERE P.NAZWA_WYSWIETLANA = :KONTO
         ORDER BY P.ID
          INTO :NAZWA, :BILANSOWE, :ROZRACHUNKOWE;
        SUSPEND;
      END
    END
  END
  ELSE
    /* Sums per synthetic account and booking state; the document and posting columns stay empty. */
    FOR SELECT R.SYNTETYKA, R.ZAKSIEGOWANY, SUM(R.KWOTA_WN), SUM(R.KWOTA_MA)
          FROM JV_ROZBIJ_DEKRETY(:WARUNEK) R
         GROUP BY R.SYNTETYKA, R.ZAKSIEGOWANY
         ORDER BY 1, 2
          INTO :KONTO, :ZAKSIEGOWANY, :KWOTA_WN, :KWOTA_MA
    DO
    BEGIN
      ID = ID + 1;
      SYNTETYKA = KONTO;
      NAZWA = NULL;
      BILANSOWE = NULL;
      ROZRACHUNKOWE = NULL;
      SELECT FIRST 1 P.NAZWA, P.BILANSOWE, P.ROZRACHUNKOWE
        FROM JV_PLANKONT P
       WHERE P.NAZWA_WYSWIETLANA = :KONTO
       ORDER BY P.ID
        INTO :NAZWA, :BILANSOWE, :ROZRACHUNKOWE;
      SUSPEND;
    END
END;
COMMIT;
