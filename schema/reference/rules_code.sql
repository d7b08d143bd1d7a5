SET SQL DIALECT 3;

/* The bodies of the ledger's database rules, sent after every shell of the other code
   files exists, so a body may call any procedure. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE KL_SYNTETYKA (
    KONTO VARCHAR(60))
RETURNS (
    SYNTETYKA VARCHAR(10))
AS
DECLARE VARIABLE P INTEGER;
BEGIN
  P = POSITION('-' IN KONTO);
  IF (P > 0) THEN
    SYNTETYKA = LEFT(KONTO, MINVALUE(P - 1, 5));
  ELSE
    SYNTETYKA = LEFT(KONTO, 5);
  SUSPEND;
END^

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
END^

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
END^

CREATE OR ALTER PROCEDURE JV_KONTO_SALDO_MIESIAC (
    KONTO_START VARCHAR(60),
    KONTO_KONIEC VARCHAR(60),
    OKRES INTEGER)
RETURNS (
    DZIEN TIMESTAMP,
    WN NUMERIC(15,2),
    MA NUMERIC(15,2),
    SALDO_WN NUMERIC(15,2),
    SALDO_MA NUMERIC(15,2))
AS
DECLARE VARIABLE SALDO NUMERIC(18,2);
BEGIN
  /* The balance before the period, then day by day through it; postings on accounts of the
     range only, booked or not. */
  SELECT COALESCE(SUM(IIF(D.ID_KONTO_WN > 0 AND D.NAZWA_WN BETWEEN :KONTO_START AND :KONTO_KONIEC, D.KWOTA, 0)), 0)
       - COALESCE(SUM(IIF(D.ID_KONTO_MA > 0 AND D.NAZWA_MA BETWEEN :KONTO_START AND :KONTO_KONIEC, D.KWOTA, 0)), 0)
    FROM JV_DEKRETY D
    JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU
   WHERE K.ID_OKRESU < :OKRES
     AND (D.NAZWA_WN BETWEEN :KONTO_START AND :KONTO_KONIEC OR D.NAZWA_MA BETWEEN :KONTO_START AND :KONTO_KONIEC)
    INTO :SALDO;
  DZIEN = NULL;
  WN = NULL;
  MA = NULL;
  SALDO_WN = IIF(SALDO > 0, SALDO, NULL);
  SALDO_MA = IIF(SALDO > 0, NULL, -SALDO);
  SUSPEND;
  FOR SELECT CAST(K.DATA_DOKUMENTU AS DATE),
             COALESCE(SUM(IIF(D.ID_KONTO_WN > 0 AND D.NAZWA_WN BETWEEN :KONTO_START AND :KONTO_KONIEC, D.KWOTA, 0)), 0),
             COALESCE(SUM(IIF(D.ID_KONTO_MA > 0 AND D.NAZWA_MA BETWEEN :KONTO_START AND :KONTO_KONIEC, D.KWOTA, 0)), 0)
        FROM JV_DEKRETY D
        JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU
       WHERE K.ID_OKRESU = :OKRES
         AND (D.NAZWA_WN BETWEEN :KONTO_START AND :KONTO_KONIEC OR D.NAZWA_MA BETWEEN :KONTO_START AND :KONTO_KONIEC)
       GROUP BY 1
       ORDER BY 1
        INTO :DZIEN, :WN, :MA
  DO
  BEGIN
    IF (WN <> 0 OR MA <> 0) THEN
    BEGIN
      SALDO = SALDO + WN - MA;
      SALDO_WN = IIF(SALDO > 0, SALDO, 0);
      SALDO_MA = IIF(SALDO > 0, 0, -SALDO);
      SUSPEND;
    END
  END
END^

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
END^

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
END^

CREATE OR ALTER PROCEDURE JV_STANKONT_GENERUJ (
    OKRES_ID INTEGER)
RETURNS (
    REKORD INTEGER)
AS
DECLARE VARIABLE KONTO_ID INTEGER;
DECLARE VARIABLE OKRES INTEGER;
DECLARE VARIABLE BIEZACE INTEGER;
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE BO_WN NUMERIC(18,2);
DECLARE VARIABLE BO_MA NUMERIC(18,2);
DECLARE VARIABLE NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE NARAST_MA NUMERIC(18,2);
BEGIN
  /* Both sides of the postings and a zero line for every account and period go through one
     sort keyed by account, side and period; the running sums follow account by account. */
  REKORD = 0;
  DELETE FROM JV_STANKONT WHERE ID > 0;
  FOR SELECT CAST(Y.KLUCZ / 256 AS INTEGER), MOD(MOD(Y.KLUCZ, 256), 128),
             SUM(IIF(MOD(Y.KLUCZ, 256) < 128, Y.KWOTA, 0)), SUM(IIF(MOD(Y.KLUCZ, 256) >= 128, Y.KWOTA, 0))
        FROM (SELECT X.KLUCZ, SUM(X.KWOTA)
                FROM (SELECT CAST(D.ID_KONTO_WN AS BIGINT) * 256 + D.ID_OKRESU, D.KWOTA
                        FROM JV_DEKRETY D
                       WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :OKRES_ID
                      UNION ALL
                      SELECT CAST(D.ID_KONTO_MA AS BIGINT) * 256 + 128 + D.ID_OKRESU, D.KWOTA
                        FROM JV_DEKRETY D
                       WHERE D.ID_OKRESU + 0 BETWEEN 0 AND :OKRES_ID
                      UNION ALL
                      SELECT CAST(P.ID AS BIGINT) * 256 + R.ID, 0
                        FROM JV_PLANKONT P
                       CROSS JOIN JV_ROK_OBRACHUNKOWY R
                       WHERE P.ID > 0 AND R.ID BETWEEN 0 AND :OKRES_ID) X (KLUCZ, KWOTA)
               GROUP BY X.KLUCZ) Y (KLUCZ, KWOTA)
       GROUP BY 1, 2
       ORDER BY 1, 2
        INTO :KONTO_ID, :OKRES, :WN, :MA
  DO
  IF (KONTO_ID > 0) THEN
  BEGIN
    IF (BIEZACE IS NULL OR KONTO_ID <> BIEZACE) THEN
    BEGIN
      BIEZACE = KONTO_ID;
      BO_WN = 0;
      BO_MA = 0;
      NARAST_WN = 0;
      NARAST_MA = 0;
    END
    IF (OKRES = 0) THEN
    BEGIN
      BO_WN = WN;
      BO_MA = MA;
    END
    NARAST_WN = NARAST_WN + WN;
    NARAST_MA = NARAST_MA + MA;
    IF (WN <> 0 OR MA <> 0 OR NARAST_WN <> 0 OR NARAST_MA <> 0) THEN
    BEGIN
      INSERT INTO JV_STANKONT (ID, ID_KONTO, ID_OKRES, BO_WN, BO_MA, MIES_WN, MIES_MA, NARAST_WN, NARAST_MA)
      VALUES (GEN_ID(GEN_JV_STANKONT_ID, 1), :KONTO_ID, :OKRES, :BO_WN, :BO_MA, :WN, :MA, :NARAST_WN, :NARAST_MA);
      REKORD = REKORD + 1;
    END
  END
  /* The months the states now describe, by which a close may carry them on. */
  UPDATE OR INSERT INTO JV_STANKONT_ZAKRES (ID, OKRES_ID) VALUES (0, :OKRES_ID) MATCHING (ID);
  IF (REKORD > 0) THEN
    SUSPEND;
END^

CREATE OR ALTER PROCEDURE KL_OSTATNI_DZIEN_OKRES (
    I_OKRES_ID INTEGER)
RETURNS (
    OST_DZIEN TIMESTAMP)
AS
DECLARE VARIABLE ROK INTEGER;
BEGIN
  OST_DZIEN = NULL;
  SELECT ROK FROM JV_ROK_OBRACHUNKOWY WHERE ID = 0 INTO :ROK;
  IF (ROK IS NOT NULL AND I_OKRES_ID BETWEEN 0 AND 12) THEN
  BEGIN
    IF (I_OKRES_ID = 12) THEN
      OST_DZIEN = CAST(ROK || '-12-31' AS TIMESTAMP);
    ELSE
      OST_DZIEN = DATEADD(-1 DAY TO CAST(ROK || '-' || LPAD(I_OKRES_ID + 1, 2, '0') || '-01' AS TIMESTAMP));
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE JV_KONTO_PRZENIESIENIE (
    MOJE_KONTO VARCHAR(60),
    MOJA_STRONA VARCHAR(2))
RETURNS (
    ID_KONTO INTEGER,
    KONTO VARCHAR(60),
    STRONA VARCHAR(2))
AS
DECLARE VARIABLE REGULA INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE WE VARCHAR(60);
DECLARE VARIABLE WY VARCHAR(60);
DECLARE VARIABLE WY_STRONA VARCHAR(2);
DECLARE VARIABLE WZOR VARCHAR(60);
DECLARE VARIABLE SYMBOL VARCHAR(60);
DECLARE VARIABLE ZNAK CHAR(1);
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE J INTEGER;
DECLARE VARIABLE P INTEGER;
DECLARE VARIABLE KONTO_ISTNIEJE INTEGER;
DECLARE VARIABLE POMIN_WYLACZANE INTEGER;
BEGIN
  /* The cost-allocation run marks its own transaction: the rules it must not apply are skipped
     there alone, so no other writer ever sees them switched off. */
  POMIN_WYLACZANE = IIF(RDB$GET_CONTEXT('USER_TRANSACTION', 'KELM_ROZLICZENIE_KOSZTOW') = '1', 1, 0);
  FOR SELECT R.ID, R.NR, R.KONTO_WE, R.WY, R.WY_STRONA FROM (
        SELECT ID, 1 AS NR, KONTO_WE, KONTO_WY_1 AS WY, WY_1_WN AS WY_STRONA, AKTYWNY, WE_WN, WYLACZ_5_NA_4 FROM JV_PRZENIESIENIE
        UNION ALL
        SELECT ID, 2, KONTO_WE, KONTO_WY_2, WY_2_WN, AKTYWNY, WE_WN, WYLACZ_5_NA_4 FROM JV_PRZENIESIENIE
        UNION ALL
        SELECT ID, 3, KONTO_WE, KONTO_WY_3, WY_3_WN, AKTYWNY, WE_WN, WYLACZ_5_NA_4 FROM JV_PRZENIESIENIE
        UNION ALL
        SELECT ID, 4, KONTO_WE, KONTO_WY_4, WY_4_WN, AKTYWNY, WE_WN, WYLACZ_5_NA_4 FROM JV_PRZENIESIENIE) R
      WHERE R.AKTYWNY = 1 AND UPPER(R.WE_WN) = UPPER(:MOJA_STRONA) AND R.WY IS NOT NULL AND R.WY <> ''
        AND (COALESCE(R.WYLACZ_5_NA_4, 0) <> 1 OR :POMIN_WYLACZANE = 0)
      ORDER BY R.ID, R.NR
      INTO :REGULA, :NR, :WE, :WY, :WY_STRONA
  DO
  BEGIN
    WZOR = '';
    I = 1;
    WHILE (I <= CHAR_LENGTH(WE)) DO
    BEGIN
      ZNAK = SUBSTRING(WE FROM I FOR 1);
      IF (ZNAK = '-' OR ZNAK BETWEEN '0' AND '9') THEN
        WZOR = WZOR || ZNAK;
      ELSE
        WZOR = WZOR || '_';
      I = I + 1;
    END
    IF (MOJE_KONTO LIKE WZOR) THEN
    BEGIN
      KONTO_ISTNIEJE = 0;
      IF (EXISTS(SELECT 1 FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = :MOJE_KONTO)) THEN
        KONTO_ISTNIEJE = 1;
      IF (KONTO_ISTNIEJE = 1) THEN
      BEGIN
        SYMBOL = '';
        I = 1;
        WHILE (I <= CHAR_LENGTH(WY)) DO
        BEGIN
          ZNAK = SUBSTRING(WY FROM I FOR 1);
          IF (ZNAK = '-' OR ZNAK BETWEEN '0' AND '9') THEN
            SYMBOL = SYMBOL || ZNAK;
          ELSE
          BEGIN
            P = 0;
            IF (SUBSTRING(WE FROM I FOR 1) = ZNAK) THEN
              P = I;
            J = 1;
            WHILE (P = 0 AND J <= CHAR_LENGTH(WE)) DO
            BEGIN
              IF (SUBSTRING(WE FROM CHAR_LENGTH(WE) - J + 1 FOR 1) = ZNAK) THEN
                P = CHAR_LENGTH(WE) - J + 1;
              J = J + 1;
            END
            IF (P > 0) THEN
              SYMBOL = SYMBOL || SUBSTRING(MOJE_KONTO FROM P FOR 1);
            ELSE
              SYMBOL = SYMBOL || ZNAK;
          END
          I = I + 1;
        END
        ID_KONTO = NULL;
        IF (SYMBOL <> '') THEN
          SELECT FIRST 1 ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = :SYMBOL ORDER BY ID INTO :ID_KONTO;
        IF (ID_KONTO IS NOT NULL) THEN
        BEGIN
          KONTO = SYMBOL;
          STRONA = UPPER(WY_STRONA);
          SUSPEND;
        END
      END
    END
  END
END^

CREATE OR ALTER PROCEDURE JV_DZIAL_PAR_PODP (
    ID_KONTO INTEGER)
RETURNS (
    KONTO_ID INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    DZIAL_ID INTEGER,
    DZIAL_KOD VARCHAR(20),
    DZIAL_NAZWA VARCHAR(60),
    PARAGRAF_ID INTEGER,
    PARAGRAF_KOD VARCHAR(20),
    PARAGRAF_NAZWA VARCHAR(60),
    NAZWA_PAR VARCHAR(60),
    PARAGRAF_KOSZT_ID INTEGER,
    PARAGRAF_KOSZT_KOD VARCHAR(20),
    PARAGRAF_ANAL_ID INTEGER,
    PARAGRAF_ANAL_KOD VARCHAR(20))
AS
BEGIN
  FOR SELECT K.ID, K.NAZWA_WYSWIETLANA, K.NAZWA, K.DZIAL_ID, D.KOD_JV, D.NAZWA, K.PARAGRAF_ID, P.KOD_JV, P.NAZWA,
             K.PARAGRAF_KOSZT_ID, PK.KOD_JV, K.PARAGRAF_ANAL_ID, PA.KOD_JV
      FROM JV_PLANKONT K
      LEFT JOIN JV_DZIAL D ON D.ID = K.DZIAL_ID
      LEFT JOIN JV_PARAGRAFY P ON P.ID = K.PARAGRAF_ID
      LEFT JOIN JV_PARAGRAFY_KOSZT PK ON PK.ID = K.PARAGRAF_KOSZT_ID
      LEFT JOIN JV_PARAGRAFY_ANAL PA ON PA.ID = K.PARAGRAF_ANAL_ID
      WHERE K.DZIAL_ID IS NOT NULL OR K.PARAGRAF_ID IS NOT NULL
      ORDER BY K.NAZWA_WYSWIETLANA
      INTO :KONTO_ID, :KONTO, :NAZWA, :DZIAL_ID, :DZIAL_KOD, :DZIAL_NAZWA, :PARAGRAF_ID, :PARAGRAF_KOD, :PARAGRAF_NAZWA,
           :PARAGRAF_KOSZT_ID, :PARAGRAF_KOSZT_KOD, :PARAGRAF_ANAL_ID, :PARAGRAF_ANAL_KOD
  DO
  BEGIN
    NAZWA_PAR = SUBSTRING(COALESCE(DZIAL_KOD, '') || COALESCE(PARAGRAF_KOD, '') || COALESCE(PARAGRAF_KOSZT_KOD, '')
                          || COALESCE(PARAGRAF_ANAL_KOD, '') FROM 1 FOR 60);
    SUSPEND;
  END
END^

CREATE OR ALTER PROCEDURE JV_DOKUMENT_PRZELICZ (
    ID_DOK INTEGER)
RETURNS (
    S_WN NUMERIC(15,2),
    S_MA NUMERIC(15,2),
    S_WN_P NUMERIC(15,2),
    S_MA_P NUMERIC(15,2))
AS
BEGIN
  SELECT COALESCE(SUM(IIF(D.ID_KONTO_WN > 0 AND W.BILANSOWE = 1, D.KWOTA, 0)), 0),
         COALESCE(SUM(IIF(D.ID_KONTO_MA > 0 AND M.BILANSOWE = 1, D.KWOTA, 0)), 0),
         COALESCE(SUM(IIF(D.ID_KONTO_WN > 0 AND W.BILANSOWE <> 1, D.KWOTA, 0)), 0),
         COALESCE(SUM(IIF(D.ID_KONTO_MA > 0 AND M.BILANSOWE <> 1, D.KWOTA, 0)), 0)
    FROM JV_DEKRETY D
    JOIN JV_PLANKONT W ON W.ID = D.ID_KONTO_WN
    JOIN JV_PLANKONT M ON M.ID = D.ID_KONTO_MA
    WHERE D.ID_DOKUMENTU = :ID_DOK AND D.KWOTA IS NOT NULL
    INTO :S_WN, :S_MA, :S_WN_P, :S_MA_P;
  UPDATE JV_DOKUMENTY SET SUMA_WINIEN = :S_WN, SUMA_MA = :S_MA, SUMA_WINIEN_P = :S_WN_P, SUMA_MA_P = :S_MA_P,
         KOMPLETNY = IIF(:S_WN = :S_MA, 1, 0)
    WHERE ID = :ID_DOK;
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE JV_DOKUMENT_SYMULACJA (
    ID_DOKUMENT INTEGER)
RETURNS (
    ID_KONTO INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    DEKRET_LICZBA INTEGER,
    KWOTA_WN NUMERIC(15,2),
    KWOTA_MA NUMERIC(15,2),
    ZAKS_WN NUMERIC(15,2),
    ZAKS_MA NUMERIC(15,2),
    SALDO_WN NUMERIC(15,2),
    SALDO_MA NUMERIC(15,2))
AS
BEGIN
  FOR SELECT ID_KONTO, KONTO, NAZWA, COUNT(*), SUM(COALESCE(KWOTA_WN, 0)), SUM(COALESCE(KWOTA_MA, 0))
      FROM JV_ROZBIJ_DEKRETY('a.ID=' || :ID_DOKUMENT)
      GROUP BY ID_KONTO, KONTO, NAZWA
      ORDER BY KONTO
      INTO :ID_KONTO, :KONTO, :NAZWA, :DEKRET_LICZBA, :KWOTA_WN, :KWOTA_MA
  DO
  BEGIN
    SELECT COALESCE(SUM(IIF(D.ID_KONTO_WN = :ID_KONTO, D.KWOTA, 0)), 0),
           COALESCE(SUM(IIF(D.ID_KONTO_MA = :ID_KONTO, D.KWOTA, 0)), 0)
      FROM JV_DEKRETY D
      JOIN JV_DOKUMENTY A ON A.ID = D.ID_DOKUMENTU
      WHERE A.ZAKSIEGOWANY = 1 AND A.ID <> :ID_DOKUMENT
        AND (D.ID_KONTO_WN = :ID_KONTO OR D.ID_KONTO_MA = :ID_KONTO)
      INTO :ZAKS_WN, :ZAKS_MA;
    ZAKS_WN = ZAKS_WN + KWOTA_WN;
    ZAKS_MA = ZAKS_MA + KWOTA_MA;
    SALDO_WN = 0;
    SALDO_MA = 0;
    IF (ZAKS_WN <> 0 AND ZAKS_MA <> 0) THEN
    BEGIN
      IF (ZAKS_WN > ZAKS_MA) THEN
        SALDO_WN = ZAKS_WN - ZAKS_MA;
      ELSE IF (ZAKS_MA > ZAKS_WN) THEN
        SALDO_MA = ZAKS_MA - ZAKS_WN;
    END
    ELSE IF (ZAKS_WN <> 0) THEN
      SALDO_WN = ZAKS_WN;
    ELSE IF (ZAKS_MA <> 0) THEN
      SALDO_MA = ZAKS_MA;
    SUSPEND;
  END
END^

/* The runs of document numbers known to have no gap: an insert of the number after a run
   lengthens it; a number that leaves a scope is written down for that scope's next search. */

CREATE OR ALTER TRIGGER JV_DOKUMENTY_AIUD_NUMERY FOR JV_DOKUMENTY
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE N INTEGER;
BEGIN
  IF (NOT INSERTING) THEN
  BEGIN
    IF (DELETING OR NEW.INDEKS_RDOK IS DISTINCT FROM OLD.INDEKS_RDOK OR NEW.RODZAJ_ID IS DISTINCT FROM OLD.RODZAJ_ID
        OR NEW.ID_OKRESU IS DISTINCT FROM OLD.ID_OKRESU) THEN
    BEGIN
      /* The number leaves every scope it was counted in; -1 stands for all codes or all periods. */
      N = COALESCE(OLD.INDEKS_RDOK, 0);
      INSERT INTO JV_NUMERY_ZWOLNIONE (ID, RODZAJ_ID, ID_OKRESU, NUMER)
        VALUES (GEN_ID(GEN_JV_NUMERY_ZWOLNIONE_ID, 1), -1, -1, :N);
      IF (OLD.RODZAJ_ID IS NOT NULL) THEN
        INSERT INTO JV_NUMERY_ZWOLNIONE (ID, RODZAJ_ID, ID_OKRESU, NUMER)
          VALUES (GEN_ID(GEN_JV_NUMERY_ZWOLNIONE_ID, 1), OLD.RODZAJ_ID, -1, :N);
      IF (OLD.ID_OKRESU IS NOT NULL) THEN
        INSERT INTO JV_NUMERY_ZWOLNIONE (ID, RODZAJ_ID, ID_OKRESU, NUMER)
          VALUES (GEN_ID(GEN_JV_NUMERY_ZWOLNIONE_ID, 1), -1, OLD.ID_OKRESU, :N);
      IF (OLD.RODZAJ_ID IS NOT NULL AND OLD.ID_OKRESU IS NOT NULL) THEN
        INSERT INTO JV_NUMERY_ZWOLNIONE (ID, RODZAJ_ID, ID_OKRESU, NUMER)
          VALUES (GEN_ID(GEN_JV_NUMERY_ZWOLNIONE_ID, 1), OLD.RODZAJ_ID, OLD.ID_OKRESU, :N);
    END
  END
  ELSE IF (NEW.INDEKS_RDOK IS NOT NULL) THEN
  BEGIN
    /* A number right after a run lengthens it. Another session lengthening the same run
       meanwhile leaves it as it is: the next search walks on from there. */
    BEGIN
      UPDATE JV_NUMERY_CIAGLE SET NUMER_DO = IIF(NUMER_DO = NEW.INDEKS_RDOK - 1, NEW.INDEKS_RDOK, NUMER_DO),
          DALEJ_DO = IIF(DALEJ_DO = NEW.INDEKS_RDOK - 1, NEW.INDEKS_RDOK, DALEJ_DO)
        WHERE (NUMER_DO = NEW.INDEKS_RDOK - 1 OR DALEJ_DO = NEW.INDEKS_RDOK - 1) AND ((RODZAJ_ID = -1 AND ID_OKRESU = -1)
          OR (RODZAJ_ID = NEW.RODZAJ_ID AND ID_OKRESU = -1) OR (RODZAJ_ID = -1 AND ID_OKRESU = NEW.ID_OKRESU)
          OR (RODZAJ_ID = NEW.RODZAJ_ID AND ID_OKRESU = NEW.ID_OKRESU));
      WHEN ANY DO
      BEGIN
      END
    END
  END
END^

/* Each posting keeps its document's number, index and period, the order of the list of
   postings on accounts. */

CREATE OR ALTER TRIGGER JV_DEKRETY_BIU_DOKUMENT FOR JV_DEKRETY
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (INSERTING OR NEW.ID_DOKUMENTU IS DISTINCT FROM OLD.ID_DOKUMENTU OR NEW.DOK_NUMER IS DISTINCT FROM OLD.DOK_NUMER
      OR NEW.DOK_INDEKS IS DISTINCT FROM OLD.DOK_INDEKS OR NEW.DOK_OKRES IS DISTINCT FROM OLD.DOK_OKRES) THEN
  BEGIN
    NEW.DOK_NUMER = NULL;
    NEW.DOK_INDEKS = NULL;
    NEW.DOK_OKRES = NULL;
    SELECT NUMER_DOK, INDEKS_RDOK, ID_OKRESU FROM JV_DOKUMENTY WHERE ID = NEW.ID_DOKUMENTU
      INTO NEW.DOK_NUMER, NEW.DOK_INDEKS, NEW.DOK_OKRES;
  END
END^

CREATE OR ALTER TRIGGER JV_DOKUMENTY_AU_DEKRETY FOR JV_DOKUMENTY
ACTIVE AFTER UPDATE POSITION 20
AS
BEGIN
  IF (NEW.NUMER_DOK IS DISTINCT FROM OLD.NUMER_DOK OR NEW.INDEKS_RDOK IS DISTINCT FROM OLD.INDEKS_RDOK
      OR NEW.ID_OKRESU IS DISTINCT FROM OLD.ID_OKRESU) THEN
    UPDATE JV_DEKRETY SET DOK_NUMER = NEW.NUMER_DOK, DOK_INDEKS = NEW.INDEKS_RDOK, DOK_OKRES = NEW.ID_OKRESU
     WHERE ID_DOKUMENTU = NEW.ID;
END^

CREATE OR ALTER TRIGGER JV_DOKUMENTY_BIUD0 FOR JV_DOKUMENTY
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE ZAMKNIETY INTEGER;
BEGIN
  IF (INSERTING) THEN
    SELECT ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = NEW.ID_OKRESU INTO :ZAMKNIETY;
  ELSE
    SELECT ZAKSIEGOWANY FROM JV_ROK_OBRACHUNKOWY WHERE ID = OLD.ID_OKRESU INTO :ZAMKNIETY;
  IF (ZAMKNIETY = 1) THEN
    EXCEPTION JV_MIESIAC_ZAMKNIETY;
END^

CREATE OR ALTER TRIGGER JV_DOKUMENTY_BD0 FOR JV_DOKUMENTY
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (OLD.ZAKSIEGOWANY = 1) THEN
    EXCEPTION JV_DOKUMENT_ZAKSIEGOWANY;
  IF (OLD.ZABLOKOWANY = 1) THEN
    EXCEPTION JV_DOKUMENT_ZABLOKOWANY;
  IF (OLD.ID_OKRESU = 0 AND EXISTS(SELECT 1 FROM JV_DEKRETY WHERE ID_DOKUMENTU = OLD.ID)) THEN
    EXCEPTION JV_DOKUMENT_MIES_ZEROWY;
  UPDATE JV_KOMPENSATA SET ID_DOKUMENT = NULL, ZAKSIEGOWANY = 0 WHERE ID_DOKUMENT = OLD.ID;
  UPDATE DOK_FS SET ID_DOKUMENTU_JV = NULL WHERE ID_DOKUMENTU_JV = OLD.ID;
  UPDATE DOK_FZ SET ID_DOKUMENTU_JV = NULL WHERE ID_DOKUMENTU_JV = OLD.ID;
  UPDATE PR_PRZELEWY_ZREALIZOWANE SET ID_DOKUMENTU_JV = NULL WHERE ID_DOKUMENTU_JV = OLD.ID;
  UPDATE XQ_DOKUMENTY SET ID_DOKUMENTU_JV = NULL WHERE ID_DOKUMENTU_JV = OLD.ID;
END^

CREATE OR ALTER TRIGGER JV_DOKUMENTY_AIU0_KONTROLA FOR JV_DOKUMENTY
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.ZAKSIEGOWANY <> OLD.ZAKSIEGOWANY) THEN
      UPDATE JV_DEKRETY SET ZAKSIEGOWANY = NEW.ZAKSIEGOWANY WHERE ID_DOKUMENTU = NEW.ID;
END^

CREATE OR ALTER TRIGGER JV_DEKRETY_AIUD_TOTAL FOR JV_DEKRETY
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE K INTEGER;
DECLARE VARIABLE L INTEGER;
DECLARE VARIABLE P_ID INTEGER;
DECLARE VARIABLE P_KONTO VARCHAR(60);
DECLARE VARIABLE P_STRONA VARCHAR(2);
DECLARE VARIABLE ODNOWA INTEGER = 0;
DECLARE VARIABLE USUN INTEGER = 0;
DECLARE VARIABLE UTWORZ INTEGER = 0;
DECLARE VARIABLE SUMY_STARE INTEGER = 0;
DECLARE VARIABLE SUMY_NOWE INTEGER = 0;
DECLARE VARIABLE B_WN INTEGER;
DECLARE VARIABLE B_MA INTEGER;
DECLARE VARIABLE R_WN INTEGER;
DECLARE VARIABLE R_MA INTEGER;
DECLARE VARIABLE S_WN INTEGER;
DECLARE VARIABLE S_MA INTEGER;
DECLARE VARIABLE ZNALEZIONE INTEGER;
DECLARE VARIABLE R_KONTO INTEGER;
DECLARE VARIABLE R_KLUCZ INTEGER;
DECLARE VARIABLE DOKUMENT INTEGER;
DECLARE VARIABLE D_WN NUMERIC(18,4) = 0;
DECLARE VARIABLE D_MA NUMERIC(18,4) = 0;
DECLARE VARIABLE D_WN_P NUMERIC(18,4) = 0;
DECLARE VARIABLE D_MA_P NUMERIC(18,4) = 0;
DECLARE VARIABLE N_WN NUMERIC(18,4) = 0;
DECLARE VARIABLE N_MA NUMERIC(18,4) = 0;
DECLARE VARIABLE N_WN_P NUMERIC(18,4) = 0;
DECLARE VARIABLE N_MA_P NUMERIC(18,4) = 0;
BEGIN
  IF (DELETING) THEN
  BEGIN
    USUN = 1;
    SUMY_STARE = 1;
  END
  IF (INSERTING) THEN
  BEGIN
    K = 1;
    IF (NEW.NAZWA_WN IS NOT NULL AND NEW.NAZWA_WN <> '') THEN
      FOR SELECT ID_KONTO, KONTO, STRONA FROM JV_KONTO_PRZENIESIENIE(NEW.NAZWA_WN, 'WN')
          INTO :P_ID, :P_KONTO, :P_STRONA
      DO
      BEGIN
        /* Line numbers are unique in a document: a taken one gives way to the next past the last. */
        L = NEW.LP + :K;
        IF (EXISTS(SELECT 1 FROM JV_DEKRETY WHERE ID_DOKUMENTU = NEW.ID_DOKUMENTU AND LP = :L)) THEN
          SELECT MAX(LP) + 1 FROM JV_DEKRETY WHERE ID_DOKUMENTU = NEW.ID_DOKUMENTU INTO :L;
        INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, POZYCJA_DO_LP, TRESC, ID_KONTO_WN, NAZWA_WN,
                                ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_DZIENNIKA, NR_RACH, DATA_PLATNOSCI,
                                WALUTA, WAL_KWOTA, WAL_KURS, DATA_PIERW, DOK_PIERW, LP_PIERW, ZAKSIEGOWANY,
                                ID_PRZENIESIENIA, PARAGRAF, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
        VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), NEW.ID_DOKUMENTU, NEW.ID_OKRESU, :L, NEW.POZYCJA_DO_LP, NEW.TRESC,
                IIF(UPPER(:P_STRONA) = 'WN', :P_ID, 0), IIF(UPPER(:P_STRONA) = 'WN', :P_KONTO, ''),
                IIF(UPPER(:P_STRONA) = 'WN', 0, :P_ID), IIF(UPPER(:P_STRONA) = 'WN', '', :P_KONTO),
                NEW.KWOTA, NEW.DATA_OP_GOSP, NEW.NR_DZIENNIKA, NEW.NR_RACH, NEW.DATA_PLATNOSCI,
                NEW.WALUTA, NEW.WAL_KWOTA, NEW.WAL_KURS, NEW.DATA_PIERW, NEW.DOK_PIERW, NEW.LP_PIERW, NEW.ZAKSIEGOWANY,
                NEW.ID, NEW.PARAGRAF, NEW.DODAL, NEW.DATA_DODANIA, NEW.ZMIENIL, NEW.DATA_ZMIANY);
        K = K + 1;
      END
    /* The transfer postings of the credit side follow those of the debit side. */
    IF (NEW.NAZWA_MA IS NOT NULL AND NEW.NAZWA_MA <> '') THEN
      FOR SELECT ID_KONTO, KONTO, STRONA FROM JV_KONTO_PRZENIESIENIE(NEW.NAZWA_MA, 'MA')
          INTO :P_ID, :P_KONTO, :P_STRONA
      DO
      BEGIN
        /* Line numbers are unique in a document: a taken one gives way to the next past the last. */
        L = NEW.LP + :K;
        IF (EXISTS(SELECT 1 FROM JV_DEKRETY WHERE ID_DOKUMENTU = NEW.ID_DOKUMENTU AND LP = :L)) THEN
          SELECT MAX(LP) + 1 FROM JV_DEKRETY WHERE ID_DOKUMENTU = NEW.ID_DOKUMENTU INTO :L;
        INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, POZYCJA_DO_LP, TRESC, ID_KONTO_WN, NAZWA_WN,
                                ID_KONTO_MA, NAZWA_MA, KWOTA, DATA_OP_GOSP, NR_DZIENNIKA, NR_RACH, DATA_PLATNOSCI,
                                WALUTA, WAL_KWOTA, WAL_KURS, DATA_PIERW, DOK_PIERW, LP_PIERW, ZAKSIEGOWANY,
                                ID_PRZENIESIENIA, PARAGRAF, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
        VALUES (GEN_ID(GEN_JV_DEKRETY_ID, 1), NEW.ID_DOKUMENTU, NEW.ID_OKRESU, :L, NEW.POZYCJA_DO_LP, NEW.TRESC,
                IIF(UPPER(:P_STRONA) = 'WN', :P_ID, 0), IIF(UPPER(:P_STRONA) = 'WN', :P_KONTO, ''),
                IIF(UPPER(:P_STRONA) = 'WN', 0, :P_ID), IIF(UPPER(:P_STRONA) = 'WN', '', :P_KONTO),
                NEW.KWOTA, NEW.DATA_OP_GOSP, NEW.NR_DZIENNIKA, NEW.NR_RACH, NEW.DATA_PLATNOSCI,
                NEW.WALUTA, NEW.WAL_KWOTA, NEW.WAL_KURS, NEW.DATA_PIERW, NEW.DOK_PIERW, NEW.LP_PIERW, NEW.ZAKSIEGOWANY,
                NEW.ID, NEW.PARAGRAF, NEW.DODAL, NEW.DATA_DODANIA, NEW.ZMIENIL, NEW.DATA_ZMIANY);
        K = K + 1;
      END
    UTWORZ = 1;
    SUMY_NOWE = 1;
  END
  IF (UPDATING) THEN
  BEGIN
    IF (NEW.KWOTA IS DISTINCT FROM OLD.KWOTA) THEN
      UPDATE JV_DEKRETY SET KWOTA = NEW.KWOTA WHERE ID_PRZENIESIENIA = NEW.ID AND ID_DOKUMENTU = NEW.ID_DOKUMENTU;
    IF (NEW.NR_RACH IS DISTINCT FROM OLD.NR_RACH) THEN
      ODNOWA = 1;
    IF (NEW.KWOTA IS DISTINCT FROM OLD.KWOTA OR NEW.ID_KONTO_WN IS DISTINCT FROM OLD.ID_KONTO_WN
        OR NEW.ID_KONTO_MA IS DISTINCT FROM OLD.ID_KONTO_MA) THEN
    BEGIN
      USUN = 1;
      UTWORZ = 1;
    END
    IF (NEW.KWOTA IS DISTINCT FROM OLD.KWOTA OR NEW.ID_KONTO_WN IS DISTINCT FROM OLD.ID_KONTO_WN
        OR NEW.ID_KONTO_MA IS DISTINCT FROM OLD.ID_KONTO_MA OR NEW.ID_DOKUMENTU IS DISTINCT FROM OLD.ID_DOKUMENTU) THEN
    BEGIN
      SUMY_STARE = 1;
      SUMY_NOWE = 1;
    END
    IF (NEW.DATA_OP_GOSP IS DISTINCT FROM OLD.DATA_OP_GOSP OR NEW.DATA_PLATNOSCI IS DISTINCT FROM OLD.DATA_PLATNOSCI
        OR NEW.TRESC IS DISTINCT FROM OLD.TRESC) THEN
      UPDATE JV_ROZRACHUNKI SET DATA_PLATNOSCI = NEW.DATA_PLATNOSCI, DATA_OPERACJI = NEW.DATA_OP_GOSP
        WHERE ID_DEKRET = NEW.ID;
  END

  IF (DELETING) THEN
  BEGIN
    /* The partners of a key share its account: found along (ID_KONTO, KLUCZ), never by a scan. */
    FOR SELECT DISTINCT Z.ID_KONTO, Z.KLUCZ FROM JV_ROZRACHUNKI Z WHERE Z.ID_DEKRET = OLD.ID AND Z.KLUCZ > 0
        INTO :R_KONTO, :R_KLUCZ
    DO
      UPDATE JV_ROZRACHUNKI R
        SET RACH_PAR = (SELECT X.NR_RACH FROM JV_DEKRETY X WHERE X.ID = R.ID_DEKRET),
            KLUCZ = -1, PAROWANY = 0, DATA_ROZLICZENIA = NULL
        WHERE R.ID_KONTO = :R_KONTO AND R.KLUCZ = :R_KLUCZ AND R.ID_DEKRET <> OLD.ID;
    DELETE FROM JV_ROZRACHUNKI WHERE ID_DEKRET = OLD.ID;
    DELETE FROM JV_DEKRETY WHERE ID_DOKUMENTU = OLD.ID_DOKUMENTU AND ID_PRZENIESIENIA = OLD.ID;
    IF (OLD.LP > 0 AND EXISTS(SELECT 1 FROM JV_DOKUMENTY WHERE ID = OLD.ID_DOKUMENTU)) THEN
    BEGIN
      K = OLD.LP;
      FOR SELECT ID FROM JV_DEKRETY WHERE ID_DOKUMENTU = OLD.ID_DOKUMENTU AND LP > OLD.LP ORDER BY LP, ID INTO :P_ID
      DO
      BEGIN
        UPDATE JV_DEKRETY SET LP = :K WHERE ID = :P_ID;
        K = K + 1;
      END
    END
  END
  ELSE
  BEGIN
    IF (ODNOWA = 1 OR USUN = 1) THEN
      FOR SELECT DISTINCT Z.ID_KONTO, Z.KLUCZ FROM JV_ROZRACHUNKI Z WHERE Z.ID_DEKRET = NEW.ID AND Z.KLUCZ > 0
          INTO :R_KONTO, :R_KLUCZ
      DO
        UPDATE JV_ROZRACHUNKI R
          SET RACH_PAR = (SELECT X.NR_RACH FROM JV_DEKRETY X WHERE X.ID = R.ID_DEKRET),
              KLUCZ = -1, PAROWANY = 0, DATA_ROZLICZENIA = NULL
          WHERE R.ID_KONTO = :R_KONTO AND R.KLUCZ = :R_KLUCZ AND R.ID_DEKRET <> NEW.ID;
    IF (ODNOWA = 1) THEN
      UPDATE JV_ROZRACHUNKI SET RACH_PAR = NEW.NR_RACH, KLUCZ = -1, PAROWANY = 0, DATA_ROZLICZENIA = NULL
        WHERE ID_DEKRET = NEW.ID;
    IF (USUN = 1) THEN
      DELETE FROM JV_ROZRACHUNKI WHERE ID_DEKRET = NEW.ID;
    IF (UTWORZ = 1) THEN
    BEGIN
      R_WN = 0;
      R_MA = 0;
      /* An item names the counterparty its account is bound to; an account bound to none gives none. */
      IF (NEW.ID_KONTO_WN > 0) THEN
        SELECT P.ROZRACHUNKOWE, C.ID FROM JV_PLANKONT P
          LEFT JOIN KL_KONTAKT C ON C.ID = P.SLOWNIK_ID AND P.SLOWNIK_NALEZY = 2
          WHERE P.ID = NEW.ID_KONTO_WN INTO :R_WN, :S_WN;
      IF (NEW.ID_KONTO_MA > 0) THEN
        SELECT P.ROZRACHUNKOWE, C.ID FROM JV_PLANKONT P
          LEFT JOIN KL_KONTAKT C ON C.ID = P.SLOWNIK_ID AND P.SLOWNIK_NALEZY = 2
          WHERE P.ID = NEW.ID_KONTO_MA INTO :R_MA, :S_MA;
      IF (R_WN = 1) THEN
        INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ,
                                    RACH_PAR, PAROWANY, OPIS, DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL,
                                    DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
        VALUES (GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), :S_WN, NEW.ID, NEW.ID_KONTO_WN, 1,
                IIF(NEW.ID_KONTO_MA = NEW.ID_KONTO_WN, 1, 0), NEW.KWOTA,
                IIF(NEW.ID_KONTO_MA = NEW.ID_KONTO_WN, NEW.KWOTA, 0), -1, NEW.NR_RACH, 0, NEW.TRESC,
                NEW.DATA_PLATNOSCI, NEW.DATA_OP_GOSP, NULL, NEW.DODAL, CURRENT_DATE, NULL, NULL);
      IF (R_MA = 1 AND NEW.ID_KONTO_MA IS DISTINCT FROM NEW.ID_KONTO_WN) THEN
        INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ,
                                    RACH_PAR, PAROWANY, OPIS, DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL,
                                    DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
        VALUES (GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), :S_MA, NEW.ID, NEW.ID_KONTO_MA, 0, 1, 0, NEW.KWOTA, -1,
                NEW.NR_RACH, 0, NEW.TRESC, NEW.DATA_PLATNOSCI, NEW.DATA_OP_GOSP, NULL, NEW.DODAL, CURRENT_DATE,
                NULL, NULL);
    END
  END

  IF (SUMY_STARE = 1 AND OLD.KWOTA IS NOT NULL) THEN
  BEGIN
    ZNALEZIONE = 0;
    SELECT 1, W.BILANSOWE, M.BILANSOWE FROM JV_PLANKONT W, JV_PLANKONT M
      WHERE W.ID = OLD.ID_KONTO_WN AND M.ID = OLD.ID_KONTO_MA
      INTO :ZNALEZIONE, :B_WN, :B_MA;
    IF (ZNALEZIONE = 1) THEN
    BEGIN
      IF (OLD.ID_KONTO_WN > 0) THEN
        IF (B_WN = 1) THEN D_WN = D_WN - OLD.KWOTA; ELSE D_WN_P = D_WN_P - OLD.KWOTA;
      IF (OLD.ID_KONTO_MA > 0) THEN
        IF (B_MA = 1) THEN D_MA = D_MA - OLD.KWOTA; ELSE D_MA_P = D_MA_P - OLD.KWOTA;
    END
  END
  IF (SUMY_NOWE = 1 AND NEW.KWOTA IS NOT NULL) THEN
  BEGIN
    ZNALEZIONE = 0;
    SELECT 1, W.BILANSOWE, M.BILANSOWE FROM JV_PLANKONT W, JV_PLANKONT M
      WHERE W.ID = NEW.ID_KONTO_WN AND M.ID = NEW.ID_KONTO_MA
      INTO :ZNALEZIONE, :B_WN, :B_MA;
    IF (ZNALEZIONE = 1) THEN
    BEGIN
      IF (NEW.ID_KONTO_WN > 0) THEN
        IF (B_WN = 1) THEN N_WN = NEW.KWOTA; ELSE N_WN_P = NEW.KWOTA;
      IF (NEW.ID_KONTO_MA > 0) THEN
        IF (B_MA = 1) THEN N_MA = NEW.KWOTA; ELSE N_MA_P = NEW.KWOTA;
    END
  END
  IF (SUMY_STARE = 1 AND SUMY_NOWE = 1 AND NEW.ID_DOKUMENTU IS DISTINCT FROM OLD.ID_DOKUMENTU) THEN
  BEGIN
    UPDATE JV_DOKUMENTY SET SUMA_WINIEN = COALESCE(SUMA_WINIEN, 0) + :D_WN, SUMA_MA = COALESCE(SUMA_MA, 0) + :D_MA,
           SUMA_WINIEN_P = COALESCE(SUMA_WINIEN_P, 0) + :D_WN_P, SUMA_MA_P = COALESCE(SUMA_MA_P, 0) + :D_MA_P,
           KOMPLETNY = IIF(COALESCE(SUMA_WINIEN, 0) + :D_WN = COALESCE(SUMA_MA, 0) + :D_MA, 1, 0)
      WHERE ID = OLD.ID_DOKUMENTU AND SYSTEMOWY = 0;
    D_WN = 0;
    D_MA = 0;
    D_WN_P = 0;
    D_MA_P = 0;
  END
  IF (SUMY_STARE = 1 OR SUMY_NOWE = 1) THEN
  BEGIN
    IF (DELETING) THEN
      DOKUMENT = OLD.ID_DOKUMENTU;
    ELSE
      DOKUMENT = NEW.ID_DOKUMENTU;
    D_WN = D_WN + N_WN;
    D_MA = D_MA + N_MA;
    D_WN_P = D_WN_P + N_WN_P;
    D_MA_P = D_MA_P + N_MA_P;
    UPDATE JV_DOKUMENTY SET SUMA_WINIEN = COALESCE(SUMA_WINIEN, 0) + :D_WN, SUMA_MA = COALESCE(SUMA_MA, 0) + :D_MA,
           SUMA_WINIEN_P = COALESCE(SUMA_WINIEN_P, 0) + :D_WN_P, SUMA_MA_P = COALESCE(SUMA_MA_P, 0) + :D_MA_P,
           KOMPLETNY = IIF(COALESCE(SUMA_WINIEN, 0) + :D_WN = COALESCE(SUMA_MA, 0) + :D_MA, 1, 0)
      WHERE ID = :DOKUMENT AND SYSTEMOWY = 0;
  END
END^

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
END^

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
END^

/* The chart of accounts follows its counterparties: a bound account takes the new name,
   and a counterparty bound to an account is not deleted. */

CREATE OR ALTER TRIGGER KL_KONTAKT_AU_PLANKONT FOR KL_KONTAKT
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (NEW.NAZWA_JV IS DISTINCT FROM OLD.NAZWA_JV) THEN
    UPDATE JV_PLANKONT SET NAZWA = NEW.NAZWA_JV
      WHERE SLOWNIK_NALEZY = 2 AND SLOWNIK_ID = NEW.ID;
END^

CREATE OR ALTER TRIGGER KL_KONTAKT_BD_PLANKONT FOR KL_KONTAKT
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS(SELECT 1 FROM JV_PLANKONT WHERE SLOWNIK_NALEZY = 2 AND SLOWNIK_ID = OLD.ID)) THEN
    EXCEPTION KARTOTEKA_W_PLANKONT;
END^

/* Guards of the dictionary entries that accounts carry, and the renaming of accounts
   bound to a bank or a cost centre. */

CREATE OR ALTER TRIGGER KL_BANKI_AU0 FOR KL_BANKI
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (NEW.NAZWA <> OLD.NAZWA) THEN
    UPDATE JV_PLANKONT SET NAZWA = NEW.NAZWA WHERE SLOWNIK_NALEZY = 1 AND SLOWNIK_ID = NEW.ID;
END^

CREATE OR ALTER TRIGGER KL_BANKI_BD_PLANKONT FOR KL_BANKI
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS(SELECT 1 FROM JV_PLANKONT WHERE SLOWNIK_NALEZY = 1 AND SLOWNIK_ID = OLD.ID)) THEN
    EXCEPTION KARTOTEKA_W_PLANKONT;
END^

CREATE OR ALTER TRIGGER JV_DZIAL_AU FOR JV_DZIAL
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (NEW.KOD_JV <> OLD.KOD_JV AND EXISTS(SELECT 1 FROM JV_PLANKONT WHERE DZIAL_ID = NEW.ID)) THEN
    EXCEPTION KARTOTEKA_W_PLANKONT;
END^

CREATE OR ALTER TRIGGER JV_DZIAL_BD_PLANKONT FOR JV_DZIAL
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS(SELECT 1 FROM JV_PLANKONT WHERE DZIAL_ID = OLD.ID)) THEN
    EXCEPTION KARTOTEKA_W_PLANKONT;
END^

CREATE OR ALTER TRIGGER JV_MIEJSCAKOSZTOW_AU0 FOR JV_MIEJSCAKOSZTOW
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (NEW.NAZWA <> OLD.NAZWA) THEN
    UPDATE JV_PLANKONT SET NAZWA = NEW.NAZWA WHERE SLOWNIK_NALEZY = 4 AND SLOWNIK_ID = NEW.ID;
END^

CREATE OR ALTER TRIGGER JV_MIEJSCAKOSZTOW_BD_PLANKONT FOR JV_MIEJSCAKOSZTOW
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS(SELECT 1 FROM JV_PLANKONT WHERE SLOWNIK_NALEZY = 4 AND SLOWNIK_ID = OLD.ID)) THEN
    EXCEPTION KARTOTEKA_W_PLANKONT;
END^

CREATE OR ALTER TRIGGER JV_PARAGRAFY_AU0 FOR JV_PARAGRAFY
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (NEW.KOD_JV <> OLD.KOD_JV AND EXISTS(SELECT 1 FROM JV_PLANKONT WHERE PARAGRAF_ID = NEW.ID)) THEN
    EXCEPTION KARTOTEKA_W_PLANKONT;
END^

CREATE OR ALTER TRIGGER JV_PARAGRAFY_BD_PLANKONT FOR JV_PARAGRAFY
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS(SELECT 1 FROM JV_PLANKONT WHERE PARAGRAF_ID = OLD.ID)) THEN
    EXCEPTION KARTOTEKA_W_PLANKONT;
END^

CREATE OR ALTER PROCEDURE JV_ROZBIJ_DEKRETY (
    WARUNEK VARCHAR(1500))
RETURNS (
    ID INTEGER,
    ID_OKRESU INTEGER,
    RODZAJ_ID INTEGER,
    INDEKS_RDOK INTEGER,
    NUMER_DOK VARCHAR(40),
    DATA_DOKUMENTU TIMESTAMP,
    DATA_WPROWADZENIA TIMESTAMP,
    DATA_KSIEGOWANIA TIMESTAMP,
    ZAKSIEGOWANY INTEGER,
    ID_KONTO INTEGER,
    ID_KONTO_NAD INTEGER,
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    LP INTEGER,
    KWOTA_WN NUMERIC(15,2),
    KWOTA_MA NUMERIC(15,2),
    KONTO_PRZECIWSTAWNE VARCHAR(60),
    BILANSOWE INTEGER,
    ROZRACHUNKOWE INTEGER,
    SALDO_DWUSTRONNE INTEGER,
    TRESC VARCHAR(255),
    NR_RACH VARCHAR(255),
    OKRES VARCHAR(30),
    DATA_OP_GOSP TIMESTAMP,
    NR_DZIENNIKA INTEGER,
    DATA_PLATNOSCI TIMESTAMP,
    PARAGRAF VARCHAR(40),
    DODAL VARCHAR(10),
    DATA_DODANIA TIMESTAMP,
    ZMIENIL VARCHAR(10),
    DATA_ZMIANY TIMESTAMP,
    ID_ZADANIE INTEGER,
    KOD_ZADANIE VARCHAR(20),
    NAZWA_ZADANIE VARCHAR(60),
    SYNTETYKA VARCHAR(10),
    DATA_FAKTURY TIMESTAMP)
AS
DECLARE VARIABLE ZAPYTANIE VARCHAR(4000);
DECLARE VARIABLE KWOTA NUMERIC(18,4);
DECLARE VARIABLE WN_ID INTEGER;
DECLARE VARIABLE WN_NAD INTEGER;
DECLARE VARIABLE WN_KONTO VARCHAR(60);
DECLARE VARIABLE WN_NAZWA VARCHAR(60);
DECLARE VARIABLE WN_BILANSOWE INTEGER;
DECLARE VARIABLE WN_ROZRACHUNKOWE INTEGER;
DECLARE VARIABLE WN_DWUSTRONNE INTEGER;
DECLARE VARIABLE MA_ID INTEGER;
DECLARE VARIABLE MA_NAD INTEGER;
DECLARE VARIABLE MA_KONTO VARCHAR(60);
DECLARE VARIABLE MA_NAZWA VARCHAR(60);
DECLARE VARIABLE MA_BILANSOWE INTEGER;
DECLARE VARIABLE MA_ROZRACHUNKOWE INTEGER;
DECLARE VARIABLE MA_DWUSTRONNE INTEGER;
BEGIN
  /* WARUNEK is the caller's search condition over the aliases of these joins
     (a document, b its code, k posting, l debit account, m credit account, n period). */
  ZAPYTANIE = 'SELECT a.ID_OKRESU, a.RODZAJ_ID, a.INDEKS_RDOK, a.NUMER_DOK, a.DATA_DOKUMENTU, '
    || 'a.DATA_WPROWADZENIA, a.DATA_KSIEGOWANIA, a.ZAKSIEGOWANY, k.LP, k.KWOTA, k.TRESC, k.NR_RACH, '
    || 'n.NAZWA, k.DATA_OP_GOSP, k.NR_DZIENNIKA, k.DATA_PLATNOSCI, k.PARAGRAF, k.DODAL, k.DATA_DODANIA, '
    || 'k.ZMIENIL, k.DATA_ZMIANY, k.ID_ZADANIE, z.KOD, z.NAZWA, k.DATA_FAKTURY, '
    || 'COALESCE(k.ID_KONTO_WN, 0), l.ID_NAD, l.NAZWA_WYSWIETLANA, l.NAZWA, l.BILANSOWE, l.ROZRACHUNKOWE, '
    || 'l.SALDO_DWUSTRONNE, '
    || 'COALESCE(k.ID_KONTO_MA, 0), m.ID_NAD, m.NAZWA_WYSWIETLANA, m.NAZWA, m.BILANSOWE, m.ROZRACHUNKOWE, '
    || 'm.SALDO_DWUSTRONNE '
    || 'FROM JV_DOKUMENTY a '
    || 'JOIN JV_KODY_DOK b ON b.ID = a.RODZAJ_ID '
    || 'JOIN JV_DEKRETY k ON k.ID_DOKUMENTU = a.ID '
    || 'JOIN JV_ROK_OBRACHUNKOWY n ON n.ID = a.ID_OKRESU '
    || 'LEFT JOIN JV_PLANKONT l ON l.ID = COALESCE(k.ID_KONTO_WN, 0) '
    || 'LEFT JOIN JV_PLANKONT m ON m.ID = COALESCE(k.ID_KONTO_MA, 0) '
    || 'LEFT JOIN JV_ZADANIE z ON z.ID = k.ID_ZADANIE';
  IF (TRIM(COALESCE(WARUNEK, '')) <> '') THEN
    ZAPYTANIE = ZAPYTANIE || ' WHERE (' || WARUNEK || ')';
  ZAPYTANIE = ZAPYTANIE || ' ORDER BY a.ID_OKRESU, a.ID, k.LP, k.ID';
  ID = 0;
  FOR EXECUTE STATEMENT ZAPYTANIE
      INTO :ID_OKRESU, :RODZAJ_ID, :INDEKS_RDOK, :NUMER_DOK, :DATA_DOKUMENTU,
           :DATA_WPROWADZENIA, :DATA_KSIEGOWANIA, :ZAKSIEGOWANY, :LP, :KWOTA, :TRESC, :NR_RACH,
           :OKRES, :DATA_OP_GOSP, :NR_DZIENNIKA, :DATA_PLATNOSCI, :PARAGRAF, :DODAL, :DATA_DODANIA,
           :ZMIENIL, :DATA_ZMIANY, :ID_ZADANIE, :KOD_ZADANIE, :NAZWA_ZADANIE, :DATA_FAKTURY,
           :WN_ID, :WN_NAD, :WN_KONTO, :WN_NAZWA, :WN_BILANSOWE, :WN_ROZRACHUNKOWE, :WN_DWUSTRONNE,
           :MA_ID, :MA_NAD, :MA_KONTO, :MA_NAZWA, :MA_BILANSOWE, :MA_ROZRACHUNKOWE, :MA_DWUSTRONNE
  DO
  BEGIN
    IF (WN_ID > 0) THEN
    BEGIN
      ID = ID + 1;
      ID_KONTO = WN_ID;
      ID_KONTO_NAD = WN_NAD;
      KONTO = WN_KONTO;
      NAZWA = WN_NAZWA;
      BILANSOWE = WN_BILANSOWE;
      ROZRACHUNKOWE = WN_ROZRACHUNKOWE;
      SALDO_DWUSTRONNE = WN_DWUSTRONNE;
      KWOTA_WN = KWOTA;
      KWOTA_MA = 0;
      KONTO_PRZECIWSTAWNE = IIF(MA_ID > 0, MA_KONTO, '');
      SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
      SUSPEND;
    END
    IF (MA_ID > 0) THEN
    BEGIN
      ID = ID + 1;
      ID_KONTO = MA_ID;
      ID_KONTO_NAD = MA_NAD;
      KONTO = MA_KONTO;
      NAZWA = MA_NAZWA;
      BILANSOWE = MA_BILANSOWE;
      ROZRACHUNKOWE = MA_ROZRACHUNKOWE;
      SALDO_DWUSTRONNE = MA_DWUSTRONNE;
      KWOTA_WN = 0;
      KWOTA_MA = KWOTA;
      KONTO_PRZECIWSTAWNE = IIF(WN_ID > 0, WN_KONTO, '');
      SYNTETYKA = IIF(POSITION('-' IN KONTO) > 0, LEFT(KONTO, MINVALUE(POSITION('-' IN KONTO) - 1, 5)), LEFT(KONTO, 5));
      SUSPEND;
    END
  END
END^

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
END^

CREATE OR ALTER PROCEDURE JV_TRANSAKCJE_KONTA (
    ID_KONTA INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    ID_OKRESU INTEGER,
    OKRES VARCHAR(30),
    NUMER_DOK VARCHAR(60),
    INDEKS_DOK INTEGER,
    NUMER_DZIENNIKA INTEGER,
    DATA_OP TIMESTAMP,
    DATA_DOK TIMESTAMP,
    LP INTEGER,
    KWOTA_WN NUMERIC(15,2),
    KWOTA_MA NUMERIC(15,2),
    KONTO_PRZECIW VARCHAR(60),
    TRESC VARCHAR(255),
    NR_RACH VARCHAR(255),
    ZAKSIEGOWANY INTEGER,
    RODZAJ_DOK VARCHAR(5))
AS
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE KWOTA NUMERIC(18,4);
DECLARE VARIABLE WN_ID INTEGER;
DECLARE VARIABLE MA_ID INTEGER;
DECLARE VARIABLE WN_KONTO VARCHAR(60);
DECLARE VARIABLE MA_KONTO VARCHAR(60);
BEGIN
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  /* The booking criterion is the document's flag; the code list is matched as ",id,". */
  FOR SELECT K.ID, A.ID_OKRESU, N.NAZWA, A.NUMER_DOK, A.INDEKS_RDOK, K.NR_DZIENNIKA, K.DATA_OP_GOSP,
             A.DATA_DOKUMENTU, K.LP, K.KWOTA, COALESCE(K.ID_KONTO_WN, 0), COALESCE(K.ID_KONTO_MA, 0),
             K.NAZWA_WN, K.NAZWA_MA, K.TRESC, K.NR_RACH, K.ZAKSIEGOWANY, B.KOD
        FROM JV_DEKRETY K
        JOIN JV_DOKUMENTY A ON A.ID = K.ID_DOKUMENTU
        JOIN JV_ROK_OBRACHUNKOWY N ON N.ID = A.ID_OKRESU
        JOIN JV_KODY_DOK B ON B.ID = A.RODZAJ_ID
       WHERE (K.ID_KONTO_WN = :ID_KONTA OR K.ID_KONTO_MA = :ID_KONTA)
         AND (:TYLKO < 0 OR A.ZAKSIEGOWANY = :TYLKO)
         AND (:RODZAJE IS NULL OR POSITION(',' || A.RODZAJ_ID || ',' IN :RODZAJE) > 0)
       ORDER BY A.ID_OKRESU, A.NUMER_DOK, K.LP, K.ID
        INTO :ID, :ID_OKRESU, :OKRES, :NUMER_DOK, :INDEKS_DOK, :NUMER_DZIENNIKA, :DATA_OP,
             :DATA_DOK, :LP, :KWOTA, :WN_ID, :MA_ID,
             :WN_KONTO, :MA_KONTO, :TRESC, :NR_RACH, :ZAKSIEGOWANY, :RODZAJ_DOK
  DO
  BEGIN
    /* A posting on the account's both sides is listed once, as a credit. */
    IF (MA_ID = ID_KONTA) THEN
    BEGIN
      KWOTA_WN = NULL;
      KWOTA_MA = KWOTA;
      KONTO_PRZECIW = IIF(WN_ID > 0, WN_KONTO, '');
    END
    ELSE
    BEGIN
      KWOTA_WN = KWOTA;
      KWOTA_MA = NULL;
      KONTO_PRZECIW = IIF(MA_ID > 0, MA_KONTO, '');
    END
    SUSPEND;
  END
END^

CREATE OR ALTER PROCEDURE JV_PREZENTACJA_STAN_KONTO (
    KONTO_ID INTEGER,
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256))
RETURNS (
    ID INTEGER,
    OKRES VARCHAR(30),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    SALDO_WN NUMERIC(15,2),
    SALDO_MA NUMERIC(15,2),
    SALDO_WN_K NUMERIC(15,2),
    SALDO_MA_K NUMERIC(15,2),
    CUR_MIES INTEGER)
AS
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
BEGIN
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  NARAST_WN = 0;
  NARAST_MA = 0;
  /* The account's turnovers by the posting's period (its booked flag is the criterion);
     the aggregate is read first, the periods joined by their key. */
  FOR SELECT R.ID, IIF(R.ID = 0, 'BO', R.NAZWA), COALESCE(S.WN, 0), COALESCE(S.MA, 0)
        FROM (SELECT D.ID_OKRESU,
                     SUM(IIF(D.ID_KONTO_WN = :KONTO_ID, D.KWOTA, 0)),
                     SUM(IIF(D.ID_KONTO_MA = :KONTO_ID, D.KWOTA, 0))
                FROM JV_DEKRETY D
               WHERE (D.ID_KONTO_WN = :KONTO_ID OR D.ID_KONTO_MA = :KONTO_ID)
                 AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT A.RODZAJ_ID FROM JV_DOKUMENTY A
                                                            WHERE A.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
               GROUP BY D.ID_OKRESU) S (OKRES_ID, WN, MA)
        JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = S.OKRES_ID
       WHERE R.ID >= 0
       ORDER BY R.ID
        INTO :ID, :OKRES, :MIES_WN, :MIES_MA
  DO
  IF (MIES_WN <> 0 OR MIES_MA <> 0) THEN
  BEGIN
    NARAST_WN = NARAST_WN + MIES_WN;
    NARAST_MA = NARAST_MA + MIES_MA;
    SALDO_WN = IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0);
    SALDO_MA = IIF(NARAST_WN > NARAST_MA, 0, NARAST_MA - NARAST_WN);
    SALDO_WN_K = SALDO_WN;
    SALDO_MA_K = SALDO_MA;
    CUR_MIES = ID;
    SUSPEND;
  END
END^

CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_ROZLICZ (
    ID_KONTO INTEGER)
RETURNS (
    RACH_PAR VARCHAR(255),
    DATA_ROZ TIMESTAMP)
AS
DECLARE VARIABLE I_ID INTEGER;
DECLARE VARIABLE S_RACH VARCHAR(255);
DECLARE VARIABLE T_DATA TIMESTAMP;
DECLARE VARIABLE I_KLUCZ INTEGER;
BEGIN
  /* One ordered pass over the account's open items with a bill number, in bill order (case
     ignored), each item carrying its bill's sums and latest operation date: a bill whose items
     balance to the grosz gets a new key, settled on that date. Items without a bill number
     stay open. */
  RACH_PAR = NULL;
  FOR SELECT X.ID, X.RACH, X.DATA_ROZ
        FROM (SELECT R.ID, UPPER(R.RACH_PAR),
                     SUM(R.KWOTA_WN) OVER (PARTITION BY UPPER(R.RACH_PAR)),
                     SUM(R.KWOTA_MA) OVER (PARTITION BY UPPER(R.RACH_PAR)),
                     MAX(R.DATA_OPERACJI) OVER (PARTITION BY UPPER(R.RACH_PAR))
                FROM JV_ROZRACHUNKI R
               WHERE R.ID_KONTO = :ID_KONTO AND R.KLUCZ = -1 AND R.RACH_PAR IS NOT NULL AND TRIM(R.RACH_PAR) <> '')
             X (ID, RACH, S_WN, S_MA, DATA_ROZ)
       WHERE X.S_WN = X.S_MA
       ORDER BY X.RACH
        INTO :I_ID, :S_RACH, :T_DATA
  DO
  BEGIN
    IF (RACH_PAR IS DISTINCT FROM S_RACH) THEN
    BEGIN
      IF (RACH_PAR IS NOT NULL) THEN
        SUSPEND;
      RACH_PAR = S_RACH;
      DATA_ROZ = T_DATA;
      I_KLUCZ = GEN_ID(KOD_JV_KLUCZ_ROZ, 1);
    END
    UPDATE JV_ROZRACHUNKI SET KLUCZ = :I_KLUCZ, PAROWANY = 1, DATA_ROZLICZENIA = :T_DATA WHERE ID = :I_ID;
  END
  IF (RACH_PAR IS NOT NULL) THEN
    SUSPEND;
END^

/* ---- Overdue settlements, compensations and interest ---- */

/* Open settlement items of every settlement account (with KONTO_ROZ above 0: that account and
   those directly under it) by the days between their payment date and DATA_PLAT, backwards
   (overdue; I_PRZOD 0, items settled after the date still count) or forwards (due later; open
   items only), summed into six day brackets bounded by PER_1 to PER_5 (a missing bound: k x
   100000 days). One grouped pass; a bracket without any amount shows NULL, an account without
   any bracket gives no row. */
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
BEGIN
  B1 = COALESCE(PER_1, 100000);
  B2 = COALESCE(PER_2, 200000);
  B3 = COALESCE(PER_3, 300000);
  B4 = COALESCE(PER_4, 400000);
  B5 = COALESCE(PER_5, 500000);
  PRZOD = IIF(COALESCE(I_PRZOD, 0) = 0, 0, 1);
  FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NUMER, P.NAZWA,
        SUM(IIF(X.D > 0 AND X.D <= :B1, X.WN, 0)), SUM(IIF(X.D > 0 AND X.D <= :B1, X.MA, 0)),
        SUM(IIF(X.D > :B1 AND X.D <= :B2, X.WN, 0)), SUM(IIF(X.D > :B1 AND X.D <= :B2, X.MA, 0)),
        SUM(IIF(X.D > :B2 AND X.D <= :B3, X.WN, 0)), SUM(IIF(X.D > :B2 AND X.D <= :B3, X.MA, 0)),
        SUM(IIF(X.D > :B3 AND X.D <= :B4, X.WN, 0)), SUM(IIF(X.D > :B3 AND X.D <= :B4, X.MA, 0)),
        SUM(IIF(X.D > :B4 AND X.D <= :B5, X.WN, 0)), SUM(IIF(X.D > :B4 AND X.D <= :B5, X.MA, 0)),
        SUM(IIF(X.D > :B5, X.WN, 0)), SUM(IIF(X.D > :B5, X.MA, 0))
      FROM (SELECT R.ID_KONTO AS K, COALESCE(R.KWOTA_WN, 0) AS WN, COALESCE(R.KWOTA_MA, 0) AS MA,
                   CAST(IIF(:PRZOD = 1, R.DATA_PLATNOSCI - :DATA_PLAT, :DATA_PLAT - R.DATA_PLATNOSCI)
                        AS NUMERIC(18,2)) AS D
            FROM JV_ROZRACHUNKI R
            WHERE (:PRZOD = 0 AND R.DATA_PLATNOSCI < :DATA_PLAT
                   AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :DATA_PLAT))
               OR (:PRZOD = 1 AND R.DATA_PLATNOSCI > :DATA_PLAT AND R.DATA_ROZLICZENIA IS NULL)) X
      JOIN JV_PLANKONT P ON P.ID = X.K
      WHERE P.ROZRACHUNKOWE = 1
        AND (COALESCE(:KONTO_ROZ, 0) <= 0 OR P.ID = :KONTO_ROZ OR P.ID_NAD = :KONTO_ROZ)
      GROUP BY P.NAZWA_WYSWIETLANA, P.ID, P.NUMER, P.NAZWA
      INTO :ID, :KONTO, :NUMER, :NAZWA, :WN_1, :MA_1, :WN_2, :MA_2, :WN_3, :MA_3, :WN_4, :MA_4,
           :WN_5, :MA_5, :WN_6, :MA_6
  DO
  BEGIN
    IF (WN_1 = 0 AND MA_1 = 0) THEN BEGIN WN_1 = NULL; MA_1 = NULL; END
    IF (WN_2 = 0 AND MA_2 = 0) THEN BEGIN WN_2 = NULL; MA_2 = NULL; END
    IF (WN_3 = 0 AND MA_3 = 0) THEN BEGIN WN_3 = NULL; MA_3 = NULL; END
    IF (WN_4 = 0 AND MA_4 = 0) THEN BEGIN WN_4 = NULL; MA_4 = NULL; END
    IF (WN_5 = 0 AND MA_5 = 0) THEN BEGIN WN_5 = NULL; MA_5 = NULL; END
    IF (WN_6 = 0 AND MA_6 = 0) THEN BEGIN WN_6 = NULL; MA_6 = NULL; END
    IF (WN_1 IS NOT NULL OR WN_2 IS NOT NULL OR WN_3 IS NOT NULL OR WN_4 IS NOT NULL
        OR WN_5 IS NOT NULL OR WN_6 IS NOT NULL) THEN
      SUSPEND;
  END
END^

/* The items behind one account's row of the overdue brackets: items paid strictly before
   (backwards) or after (forwards) DATA_PLAT, with their posting, document and period, each with
   its days and its amounts in the bracket that holds them. */
CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_PRZETER_POZ (
    I_PRZOD INTEGER,
    ID_KONTO INTEGER,
    DATA_PLAT TIMESTAMP,
    PER_1 INTEGER,
    PER_2 INTEGER,
    PER_3 INTEGER,
    PER_4 INTEGER,
    PER_5 INTEGER)
RETURNS (
    ID INTEGER,
    DATA_PLATNOSCI TIMESTAMP,
    DATA_OPERACJI TIMESTAMP,
    RACH_PAR VARCHAR(255),
    NUMER_DOK VARCHAR(40),
    DATA_DOKUMENTU TIMESTAMP,
    LP INTEGER,
    TRESC VARCHAR(255),
    ID_OKRESU INTEGER,
    OKRES VARCHAR(30),
    ILOSC_DNI INTEGER,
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
DECLARE VARIABLE K_WN NUMERIC(15,2);
DECLARE VARIABLE K_MA NUMERIC(15,2);
DECLARE VARIABLE D NUMERIC(18,2);
BEGIN
  B1 = COALESCE(PER_1, 100000);
  B2 = COALESCE(PER_2, 200000);
  B3 = COALESCE(PER_3, 300000);
  B4 = COALESCE(PER_4, 400000);
  B5 = COALESCE(PER_5, 500000);
  PRZOD = IIF(COALESCE(I_PRZOD, 0) = 0, 0, 1);
  FOR SELECT R.ID, R.DATA_PLATNOSCI, R.DATA_OPERACJI, R.RACH_PAR, DD.NUMER_DOK, DD.DATA_DOKUMENTU, D.LP,
             D.TRESC, DD.ID_OKRESU, O.NAZWA, COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0),
             CAST(IIF(:PRZOD = 1, R.DATA_PLATNOSCI - :DATA_PLAT, :DATA_PLAT - R.DATA_PLATNOSCI) AS NUMERIC(18,2))
      FROM JV_ROZRACHUNKI R
      JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
      JOIN JV_DOKUMENTY DD ON DD.ID = D.ID_DOKUMENTU
      JOIN JV_ROK_OBRACHUNKOWY O ON O.ID = DD.ID_OKRESU
      WHERE R.ID_KONTO = :ID_KONTO
        AND ((:PRZOD = 0 AND R.DATA_PLATNOSCI < :DATA_PLAT
              AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :DATA_PLAT))
          OR (:PRZOD = 1 AND R.DATA_PLATNOSCI > :DATA_PLAT AND R.DATA_ROZLICZENIA IS NULL))
      INTO :ID, :DATA_PLATNOSCI, :DATA_OPERACJI, :RACH_PAR, :NUMER_DOK, :DATA_DOKUMENTU, :LP, :TRESC,
           :ID_OKRESU, :OKRES, :K_WN, :K_MA, :D
  DO
  BEGIN
    ILOSC_DNI = CAST(ROUND(D, 0) AS INTEGER);
    WN_1 = NULL; MA_1 = NULL; WN_2 = NULL; MA_2 = NULL; WN_3 = NULL; MA_3 = NULL;
    WN_4 = NULL; MA_4 = NULL; WN_5 = NULL; MA_5 = NULL; WN_6 = NULL; MA_6 = NULL;
    IF (D > 0 AND D <= B1) THEN BEGIN WN_1 = K_WN; MA_1 = K_MA; END
    IF (D > B1 AND D <= B2) THEN BEGIN WN_2 = K_WN; MA_2 = K_MA; END
    IF (D > B2 AND D <= B3) THEN BEGIN WN_3 = K_WN; MA_3 = K_MA; END
    IF (D > B3 AND D <= B4) THEN BEGIN WN_4 = K_WN; MA_4 = K_MA; END
    IF (D > B4 AND D <= B5) THEN BEGIN WN_5 = K_WN; MA_5 = K_MA; END
    IF (D > B5) THEN BEGIN WN_6 = K_WN; MA_6 = K_MA; END
    SUSPEND;
  END
END^

/* Counterparties whose receivable analytic account (under I_KONTO_NAL) and liability analytic
   account (under I_KONTO_ZOB) both hold a non-zero balance of open items dated on or before the
   day of T_DATA (I_DATA_TYP 0 operation date, 1 payment date, other: no date condition), one row per pair of
   accounts in one grouped pass; I_KONTR 0 or above: that counterparty's open items instead, per
   pair of its accounts, items of its other accounts included. An item on one of the two analytic
   accounts is the account's counterparty's even when it was written before the account was bound
   to the counterparty. */
CREATE OR ALTER PROCEDURE JV_KOMPENSATA_WYKAZ (
    I_KONTO_NAL INTEGER,
    I_KONTO_ZOB INTEGER,
    I_DATA_TYP INTEGER,
    T_DATA TIMESTAMP,
    I_KONTR INTEGER)
RETURNS (
    ID INTEGER,
    ID_ROZ INTEGER,
    SYMBOL VARCHAR(20),
    NAZWA VARCHAR(40),
    PELNA VARCHAR(100),
    SALDO_ZOB NUMERIC(15,2),
    SALDO_NAL NUMERIC(15,2),
    PERSALDO NUMERIC(15,2),
    NUMER_RACH VARCHAR(256),
    DATA_PLATNOSCI TIMESTAMP,
    DATA_OPERACJI TIMESTAMP,
    NUMER_DOK VARCHAR(40),
    LP INTEGER,
    NAL INTEGER,
    ZOB INTEGER,
    KWOTA_WN NUMERIC(15,2),
    KWOTA_MA NUMERIC(15,2))
AS
DECLARE VARIABLE N_ID INTEGER;
DECLARE VARIABLE Z_ID INTEGER;
DECLARE VARIABLE R_KONTO INTEGER;
DECLARE VARIABLE TYP INTEGER;
DECLARE VARIABLE T_DO TIMESTAMP;
BEGIN
  TYP = IIF(I_DATA_TYP IN (0, 1), I_DATA_TYP, 2);
  T_DO = DATEADD(1 DAY TO CAST(T_DATA AS DATE));
  IF (I_KONTR < 0) THEN
  BEGIN
    FOR SELECT K.ID, K.KOD_JV, K.NAZWA_JV, K.PELNA,
          SUM(IIF(R.ID_KONTO = N.ID, COALESCE(R.KWOTA_WN, 0) - COALESCE(R.KWOTA_MA, 0), 0)),
          SUM(IIF(R.ID_KONTO = Z.ID, COALESCE(R.KWOTA_MA, 0) - COALESCE(R.KWOTA_WN, 0), 0))
        FROM KL_KONTAKT K
        JOIN JV_PLANKONT N ON N.SLOWNIK_ID = K.ID AND N.SLOWNIK_NALEZY = 2 AND N.ID_NAD = :I_KONTO_NAL
        JOIN JV_PLANKONT Z ON Z.SLOWNIK_ID = K.ID AND Z.SLOWNIK_NALEZY = 2 AND Z.ID_NAD = :I_KONTO_ZOB
        JOIN JV_ROZRACHUNKI R ON R.ID_KONTO = N.ID OR R.ID_KONTO = Z.ID
        JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
        JOIN JV_DOKUMENTY DD ON DD.ID = D.ID_DOKUMENTU
        WHERE K.ID > 0 AND R.PAROWANY = 0
          AND ((:TYP = 0 AND R.DATA_OPERACJI < :T_DO) OR (:TYP = 1 AND R.DATA_PLATNOSCI < :T_DO) OR :TYP = 2)
        GROUP BY K.KOD_JV, K.ID, K.NAZWA_JV, K.PELNA, N.ID, Z.ID
        INTO :ID, :SYMBOL, :NAZWA, :PELNA, :SALDO_NAL, :SALDO_ZOB
    DO
    BEGIN
      IF (SALDO_NAL <> 0 AND SALDO_ZOB <> 0) THEN
      BEGIN
        PERSALDO = SALDO_NAL - SALDO_ZOB;
        ID_ROZ = NULL; NUMER_RACH = NULL; DATA_PLATNOSCI = NULL; DATA_OPERACJI = NULL; NUMER_DOK = NULL;
        LP = NULL; NAL = 0; ZOB = 0; KWOTA_WN = NULL; KWOTA_MA = NULL;
        SUSPEND;
      END
    END
  END
  ELSE
  BEGIN
    SALDO_ZOB = 0; SALDO_NAL = 0; PERSALDO = 0;
    FOR SELECT K.ID, K.KOD_JV, K.NAZWA_JV, K.PELNA, N.ID, Z.ID
        FROM KL_KONTAKT K
        JOIN JV_PLANKONT N ON N.SLOWNIK_ID = K.ID AND N.SLOWNIK_NALEZY = 2 AND N.ID_NAD = :I_KONTO_NAL
        JOIN JV_PLANKONT Z ON Z.SLOWNIK_ID = K.ID AND Z.SLOWNIK_NALEZY = 2 AND Z.ID_NAD = :I_KONTO_ZOB
        WHERE K.ID = :I_KONTR
        INTO :ID, :SYMBOL, :NAZWA, :PELNA, :N_ID, :Z_ID
    DO
      FOR SELECT R.ID, R.ID_KONTO, D.NR_RACH, D.DATA_PLATNOSCI, D.DATA_OP_GOSP, DD.NUMER_DOK, D.LP,
                 COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0)
          FROM JV_ROZRACHUNKI R
          JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
          JOIN JV_DOKUMENTY DD ON DD.ID = D.ID_DOKUMENTU
          WHERE R.ID_KONTR = :I_KONTR AND R.PAROWANY = 0
            AND ((:TYP = 0 AND R.DATA_OPERACJI < :T_DO) OR (:TYP = 1 AND R.DATA_PLATNOSCI < :T_DO) OR :TYP = 2)
        UNION ALL
        SELECT R.ID, R.ID_KONTO, D.NR_RACH, D.DATA_PLATNOSCI, D.DATA_OP_GOSP, DD.NUMER_DOK, D.LP,
                 COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0)
          FROM JV_ROZRACHUNKI R
          JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
          JOIN JV_DOKUMENTY DD ON DD.ID = D.ID_DOKUMENTU
          WHERE (R.ID_KONTO = :N_ID OR R.ID_KONTO = :Z_ID) AND R.ID_KONTR IS DISTINCT FROM :I_KONTR AND R.PAROWANY = 0
            AND ((:TYP = 0 AND R.DATA_OPERACJI < :T_DO) OR (:TYP = 1 AND R.DATA_PLATNOSCI < :T_DO) OR :TYP = 2)
          ORDER BY 1
          INTO :ID_ROZ, :R_KONTO, :NUMER_RACH, :DATA_PLATNOSCI, :DATA_OPERACJI, :NUMER_DOK, :LP, :KWOTA_WN, :KWOTA_MA
      DO
      BEGIN
        NAL = IIF(R_KONTO = N_ID, 1, 0);
        ZOB = IIF(R_KONTO = Z_ID, 1, 0);
        SUSPEND;
      END
  END
END^

/* ---- end of overdue settlements, compensations and interest ---- */

/* ==== Analyses: year presentations, aggregations and journals ==== */

/* Year figures of the presentations, one rule for all of them: the months up to the last
   closed one come from the account's state of min(period, last closed month), the open months
   after it from their postings; closed months hold booked postings only, so "unbooked" takes
   nothing from the states, and a list of document codes (which the states do not keep) reads
   the postings of every month. Period 0 (the opening balance) and the whole year have no
   month turnovers. */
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
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE ZE_STANU INTEGER;
DECLARE VARIABLE MIES_STANU INTEGER;
DECLARE VARIABLE BIL INTEGER;
DECLARE VARIABLE KONTO VARCHAR(60);
DECLARE VARIABLE A_BO NUMERIC(18,2);
DECLARE VARIABLE A_MIES NUMERIC(18,2);
DECLARE VARIABLE A_NARAST NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
BEGIN
  OKRES = IIF(OKRES_ID IS NULL OR OKRES_ID < 0, 100, OKRES_ID);
  MIESIAC = IIF(OKRES > 0 AND OKRES < 100, OKRES, -1);
  ZAMKNIETY = NULL;
  SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0 INTO :ZAMKNIETY;
  ZAMKNIETY = COALESCE(ZAMKNIETY, -1);
  STAN = MINVALUE(OKRES, ZAMKNIETY);
  OD = MAXVALUE(STAN + 1, 0);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  MIES_STANU = IIF(MIESIAC > 0 AND MIESIAC <= ZAMKNIETY, 1, 0);
  BIL = IIF(BILANSOWE IN (0, 1), BILANSOWE, -1);
  IF (COALESCE(KONTO_ID, 0) > 0) THEN
  BEGIN
    /* One account and its children: each read along the account's own indexes, the account by
       its key and the children by their parent link, never by a walk over the chart. */
    FOR SELECT C.ID, C.KONTO
          FROM (SELECT P.ID, P.NAZWA_WYSWIETLANA FROM JV_PLANKONT P
                 WHERE P.ID = :KONTO_ID AND P.ID > 0 AND (:BIL < 0 OR P.BILANSOWE = :BIL)
                UNION ALL
                SELECT P.ID, P.NAZWA_WYSWIETLANA FROM JV_PLANKONT P
                 WHERE P.ID_NAD = :KONTO_ID AND P.ID <> :KONTO_ID AND P.ID > 0 AND (:BIL < 0 OR P.BILANSOWE = :BIL)) C (ID, KONTO)
         ORDER BY C.KONTO, C.ID
          INTO :ID, :KONTO
    DO
    BEGIN
      BO_WN = 0;
      BO_MA = 0;
      MIES_WN = 0;
      MIES_MA = 0;
      NARAST_WN = 0;
      NARAST_MA = 0;
      IF (ZE_STANU = 1 AND STAN >= 0) THEN
        SELECT COALESCE(S.BO_WN, 0), COALESCE(S.BO_MA, 0), COALESCE(S.MIES_WN, 0) * :MIES_STANU,
               COALESCE(S.MIES_MA, 0) * :MIES_STANU, COALESCE(S.NARAST_WN, 0), COALESCE(S.NARAST_MA, 0)
          FROM JV_STANKONT S WHERE S.ID_OKRES = :STAN AND S.ID_KONTO = :ID
          INTO :BO_WN, :BO_MA, :MIES_WN, :MIES_MA, :NARAST_WN, :NARAST_MA;
      SELECT COALESCE(SUM(IIF(D.ID_OKRESU = 0, D.KWOTA, 0)), 0), COALESCE(SUM(IIF(D.ID_OKRESU = :MIESIAC, D.KWOTA, 0)), 0),
             COALESCE(SUM(D.KWOTA), 0)
        FROM JV_DEKRETY D
       WHERE D.ID_KONTO_WN = :ID AND D.ID_OKRESU BETWEEN :OD AND :OKRES AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
        INTO :A_BO, :A_MIES, :A_NARAST;
      BO_WN = BO_WN + A_BO;
      MIES_WN = MIES_WN + A_MIES;
      NARAST_WN = NARAST_WN + A_NARAST;
      SELECT COALESCE(SUM(IIF(D.ID_OKRESU = 0, D.KWOTA, 0)), 0), COALESCE(SUM(IIF(D.ID_OKRESU = :MIESIAC, D.KWOTA, 0)), 0),
             COALESCE(SUM(D.KWOTA), 0)
        FROM JV_DEKRETY D
       WHERE D.ID_KONTO_MA = :ID AND D.ID_OKRESU BETWEEN :OD AND :OKRES AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
        INTO :A_BO, :A_MIES, :A_NARAST;
      BO_MA = BO_MA + A_BO;
      MIES_MA = MIES_MA + A_MIES;
      NARAST_MA = NARAST_MA + A_NARAST;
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
    EXIT;
  END
  /* Every account: the states of one period and the postings of the open months go through one
     sort by account; the figures meet the chart through its key. */
  FOR SELECT A.K, P.NAZWA_WYSWIETLANA, A.BW, A.BM, A.MW, A.MM, A.NW, A.NM
        FROM (SELECT X.K, SUM(X.BW), SUM(X.BM), SUM(X.MW), SUM(X.MM), SUM(X.NW), SUM(X.NM)
                FROM (SELECT S.ID_KONTO, S.BO_WN * :ZE_STANU, S.BO_MA * :ZE_STANU, S.MIES_WN * :ZE_STANU * :MIES_STANU,
                             S.MIES_MA * :ZE_STANU * :MIES_STANU, S.NARAST_WN * :ZE_STANU, S.NARAST_MA * :ZE_STANU
                        FROM JV_STANKONT S
                       WHERE S.ID_OKRES = :STAN
                      UNION ALL
                      SELECT D.ID_KONTO_WN, IIF(D.ID_OKRESU = 0, D.KWOTA, 0), 0, IIF(D.ID_OKRESU = :MIESIAC, D.KWOTA, 0), 0,
                             D.KWOTA, 0
                        FROM JV_DEKRETY D
                       WHERE D.ID_OKRESU BETWEEN :OD AND :OKRES AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                      UNION ALL
                      SELECT D.ID_KONTO_MA, 0, IIF(D.ID_OKRESU = 0, D.KWOTA, 0), 0, IIF(D.ID_OKRESU = :MIESIAC, D.KWOTA, 0),
                             0, D.KWOTA
                        FROM JV_DEKRETY D
                       WHERE D.ID_OKRESU BETWEEN :OD AND :OKRES AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO))
                     X (K, BW, BM, MW, MM, NW, NM)
               GROUP BY X.K) A (K, BW, BM, MW, MM, NW, NM)
        LEFT JOIN JV_PLANKONT P ON P.ID = A.K
       WHERE A.K > 0 AND P.ID IS NOT NULL AND (:BIL < 0 OR P.BILANSOWE = :BIL)
       ORDER BY P.NAZWA_WYSWIETLANA, P.ID
        INTO :ID, :KONTO, :BO_WN, :BO_MA, :MIES_WN, :MIES_MA, :NARAST_WN, :NARAST_MA
  DO
  BEGIN
    BO_WN = COALESCE(BO_WN, 0);
    BO_MA = COALESCE(BO_MA, 0);
    MIES_WN = COALESCE(MIES_WN, 0);
    MIES_MA = COALESCE(MIES_MA, 0);
    NARAST_WN = COALESCE(NARAST_WN, 0);
    NARAST_MA = COALESCE(NARAST_MA, 0);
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
END^

/* The aggregated presentation reads JV_PREZENTACJA_FAST once, as the outer stream of its
   join with the chart, and sums its members key by key. */
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_AGR_FAST (
    OKRES_ID INTEGER,
    KSIEGOWANY INTEGER,
    KONTO_BILANSOWE INTEGER,
    SCHEMAT_ID INTEGER,
    ZNAK_START INTEGER,
    ZNAK_END INTEGER,
    KONTO_SYNT VARCHAR(256),
    POKAZ_SZCZEGOL INTEGER)
RETURNS (
    ID INTEGER,
    AGREGACJA VARCHAR(60),
    AGREGACJA_SUM INTEGER,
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
DECLARE VARIABLE ZS INTEGER;
DECLARE VARIABLE ZE INTEGER;
DECLARE VARIABLE SYNT VARCHAR(260);
DECLARE VARIABLE S1 INTEGER;
DECLARE VARIABLE S2 INTEGER;
DECLARE VARIABLE S3 INTEGER;
DECLARE VARIABLE S4 INTEGER;
DECLARE VARIABLE S5 INTEGER;
DECLARE VARIABLE E1 INTEGER;
DECLARE VARIABLE E2 INTEGER;
DECLARE VARIABLE E3 INTEGER;
DECLARE VARIABLE E4 INTEGER;
DECLARE VARIABLE E5 INTEGER;
DECLARE VARIABLE W1 VARCHAR(30);
DECLARE VARIABLE W2 VARCHAR(30);
DECLARE VARIABLE W3 VARCHAR(30);
DECLARE VARIABLE W4 VARCHAR(30);
DECLARE VARIABLE W5 VARCHAR(30);
DECLARE VARIABLE SCHEMAT INTEGER;
DECLARE VARIABLE KLUCZ VARCHAR(60);
DECLARE VARIABLE BIEZACY VARCHAR(60);
DECLARE VARIABLE JEST INTEGER;
DECLARE VARIABLE POMIN INTEGER;
DECLARE VARIABLE M_ID INTEGER;
DECLARE VARIABLE M_KONTO VARCHAR(60);
DECLARE VARIABLE M_NAZWA VARCHAR(60);
DECLARE VARIABLE OST_NAZWA VARCHAR(60);
DECLARE VARIABLE M_BIL INTEGER;
DECLARE VARIABLE M_DWU INTEGER;
DECLARE VARIABLE T_BO_WN NUMERIC(18,2);
DECLARE VARIABLE T_BO_MA NUMERIC(18,2);
DECLARE VARIABLE T_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE T_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE T_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE T_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE M_BO_WN NUMERIC(18,2);
DECLARE VARIABLE M_BO_MA NUMERIC(18,2);
DECLARE VARIABLE M_MIES_WN NUMERIC(18,2);
DECLARE VARIABLE M_MIES_MA NUMERIC(18,2);
DECLARE VARIABLE M_NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE M_NARAST_MA NUMERIC(18,2);
DECLARE VARIABLE D_BO_WN NUMERIC(18,2);
DECLARE VARIABLE D_BO_MA NUMERIC(18,2);
DECLARE VARIABLE D_NARAST_WN_BO NUMERIC(18,2);
DECLARE VARIABLE D_NARAST_MA_BO NUMERIC(18,2);
DECLARE VARIABLE D_SALDO_POCZ_WN NUMERIC(18,2);
DECLARE VARIABLE D_SALDO_POCZ_MA NUMERIC(18,2);
DECLARE VARIABLE D_SALDO_KON_WN NUMERIC(18,2);
DECLARE VARIABLE D_SALDO_KON_MA NUMERIC(18,2);
DECLARE VARIABLE D_SYNTETYKA VARCHAR(10);
DECLARE VARIABLE OBA INTEGER;
BEGIN
  ZS = COALESCE(ZNAK_START, 0);
  ZE = COALESCE(ZNAK_END, 0);
  SYNT = KONTO_SYNT;
  SCHEMAT = 0;
  IF (COALESCE(SCHEMAT_ID, 0) > 0) THEN
  BEGIN
    SELECT COALESCE(G.ZNAK_START, 0), COALESCE(G.ZNAK_END, 0), G.KONTO_SYNT,
           G.START_1, G.START_2, G.START_3, G.START_4, G.START_5, G.END_1, G.END_2, G.END_3, G.END_4, G.END_5,
           G.WARTOSC_1, G.WARTOSC_2, G.WARTOSC_3, G.WARTOSC_4, G.WARTOSC_5
      FROM JV_SCHEMAT_AGR G WHERE G.ID = :SCHEMAT_ID
      INTO :ZS, :ZE, :SYNT, :S1, :S2, :S3, :S4, :S5, :E1, :E2, :E3, :E4, :E5, :W1, :W2, :W3, :W4, :W5;
    SCHEMAT = 1;
  END
  IF (ZS <= 0 AND ZE <= 0) THEN
  BEGIN
    FOR SELECT F.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, F.BO_WN, F.BO_MA, F.MIES_WN, F.MIES_MA, F.NARAST_WN, F.NARAST_MA,
               F.NARAST_WN_BO, F.NARAST_MA_BO, F.SALDO_POCZ_WN, F.SALDO_POCZ_MA, F.SALDO_KON_WN, F.SALDO_KON_MA,
               P.BILANSOWE, P.SALDO_DWUSTRONNE, F.SYNTETYKA
          FROM JV_PREZENTACJA_FAST(0, :OKRES_ID, :KSIEGOWANY, :KONTO_BILANSOWE) F
          LEFT JOIN JV_PLANKONT P ON P.ID = F.ID
          INTO :ID, :KONTO, :NAZWA, :BO_WN, :BO_MA, :MIES_WN, :MIES_MA, :NARAST_WN, :NARAST_MA,
               :NARAST_WN_BO, :NARAST_MA_BO, :SALDO_POCZ_WN, :SALDO_POCZ_MA, :SALDO_KON_WN, :SALDO_KON_MA,
               :BILANSOWE, :SALDO_DWUSTRONNE, :SYNTETYKA
    DO
    BEGIN
      AGREGACJA = KONTO;
      AGREGACJA_SUM = 1;
      SUSPEND;
    END
    EXIT;
  END
  OBA = IIF(ZS > 0 AND ZE > 0, 1, 0);
  ZS = MAXVALUE(ZS, 1);
  SYNT = IIF(TRIM(COALESCE(SYNT, '')) = '', NULL, ',' || REPLACE(SYNT, ' ', '') || ',');
  JEST = 0;
  FOR SELECT SUBSTRING(P.NAZWA_WYSWIETLANA FROM :ZS FOR MAXVALUE(:ZE - :ZS + 1, 0)), P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA,
             P.BILANSOWE, P.SALDO_DWUSTRONNE, F.NARAST_WN - F.NARAST_WN_BO, F.NARAST_MA - F.NARAST_MA_BO, F.MIES_WN,
             F.MIES_MA, F.NARAST_WN, F.NARAST_MA, F.BO_WN, F.BO_MA, F.NARAST_WN_BO, F.NARAST_MA_BO, F.SALDO_POCZ_WN,
             F.SALDO_POCZ_MA, F.SALDO_KON_WN, F.SALDO_KON_MA, F.SYNTETYKA
        FROM JV_PREZENTACJA_FAST(0, :OKRES_ID, :KSIEGOWANY, :KONTO_BILANSOWE) F
        LEFT JOIN JV_PLANKONT P ON P.ID = F.ID
       WHERE P.ID IS NOT NULL AND CHAR_LENGTH(P.NAZWA_WYSWIETLANA) >= :ZE
         AND (:SYNT IS NULL OR POSITION(',' || P.ID_NAD || ',' IN :SYNT) > 0)
       ORDER BY 1, P.NAZWA_WYSWIETLANA, P.ID
        INTO :KLUCZ, :M_ID, :M_KONTO, :M_NAZWA, :M_BIL, :M_DWU, :M_BO_WN, :M_BO_MA, :M_MIES_WN, :M_MIES_MA,
             :M_NARAST_WN, :M_NARAST_MA, :D_BO_WN, :D_BO_MA, :D_NARAST_WN_BO, :D_NARAST_MA_BO, :D_SALDO_POCZ_WN,
             :D_SALDO_POCZ_MA, :D_SALDO_KON_WN, :D_SALDO_KON_MA, :D_SYNTETYKA
  DO
  BEGIN
    IF (JEST = 1 AND KLUCZ IS DISTINCT FROM BIEZACY) THEN
    BEGIN
      IF (T_MIES_WN <> 0 OR T_MIES_MA <> 0 OR T_NARAST_WN <> 0 OR T_NARAST_MA <> 0) THEN
      BEGIN
        ID = -1;
        AGREGACJA = BIEZACY;
        KONTO = BIEZACY;
        AGREGACJA_SUM = 1;
        NAZWA = IIF(OBA = 1, 'AGREAGACJA : ' || BIEZACY, OST_NAZWA);
        BILANSOWE = 0;
        SALDO_DWUSTRONNE = 0;
        BO_WN = T_BO_WN;
        BO_MA = T_BO_MA;
        MIES_WN = T_MIES_WN;
        MIES_MA = T_MIES_MA;
        NARAST_WN = T_NARAST_WN;
        NARAST_MA = T_NARAST_MA;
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
        SYNTETYKA = IIF(POSITION('-' IN BIEZACY) > 0, LEFT(BIEZACY, MINVALUE(POSITION('-' IN BIEZACY) - 1, 5)), LEFT(BIEZACY, 5));
        SUSPEND;
      END
      JEST = 0;
    END
    IF (JEST = 0) THEN
    BEGIN
      JEST = 1;
      BIEZACY = KLUCZ;
      T_BO_WN = 0;
      T_BO_MA = 0;
      T_MIES_WN = 0;
      T_MIES_MA = 0;
      T_NARAST_WN = 0;
      T_NARAST_MA = 0;
    END
    /* A scheme's conditions leave out the members whose symbol shows the given characters. */
    POMIN = 0;
    IF (SCHEMAT = 1) THEN
      IF ((S1 > 0 AND E1 >= S1 AND SUBSTRING(M_KONTO FROM S1 FOR E1 - S1 + 1) = W1)
       OR (S2 > 0 AND E2 >= S2 AND SUBSTRING(M_KONTO FROM S2 FOR E2 - S2 + 1) = W2)
       OR (S3 > 0 AND E3 >= S3 AND SUBSTRING(M_KONTO FROM S3 FOR E3 - S3 + 1) = W3)
       OR (S4 > 0 AND E4 >= S4 AND SUBSTRING(M_KONTO FROM S4 FOR E4 - S4 + 1) = W4)
       OR (S5 > 0 AND E5 >= S5 AND SUBSTRING(M_KONTO FROM S5 FOR E5 - S5 + 1) = W5)) THEN
        POMIN = 1;
    IF (POMIN = 0) THEN
    BEGIN
      OST_NAZWA = M_NAZWA;
      T_BO_WN = T_BO_WN + M_BO_WN;
      T_BO_MA = T_BO_MA + M_BO_MA;
      T_MIES_WN = T_MIES_WN + M_MIES_WN;
      T_MIES_MA = T_MIES_MA + M_MIES_MA;
      T_NARAST_WN = T_NARAST_WN + M_NARAST_WN;
      T_NARAST_MA = T_NARAST_MA + M_NARAST_MA;
      IF (POKAZ_SZCZEGOL = 1) THEN
      BEGIN
        ID = M_ID;
        AGREGACJA = KLUCZ;
        AGREGACJA_SUM = 0;
        KONTO = M_KONTO;
        NAZWA = M_NAZWA;
        BO_WN = D_BO_WN;
        BO_MA = D_BO_MA;
        MIES_WN = M_MIES_WN;
        MIES_MA = M_MIES_MA;
        NARAST_WN = M_NARAST_WN;
        NARAST_MA = M_NARAST_MA;
        NARAST_WN_BO = D_NARAST_WN_BO;
        NARAST_MA_BO = D_NARAST_MA_BO;
        SALDO_POCZ_WN = D_SALDO_POCZ_WN;
        SALDO_POCZ_MA = D_SALDO_POCZ_MA;
        SALDO_KON_WN = D_SALDO_KON_WN;
        SALDO_KON_MA = D_SALDO_KON_MA;
        BILANSOWE = M_BIL;
        SALDO_DWUSTRONNE = M_DWU;
        SYNTETYKA = D_SYNTETYKA;
        SUSPEND;
      END
    END
  END
  IF (JEST = 1 AND (T_MIES_WN <> 0 OR T_MIES_MA <> 0 OR T_NARAST_WN <> 0 OR T_NARAST_MA <> 0)) THEN
  BEGIN
      ID = -1;
      AGREGACJA = BIEZACY;
      KONTO = BIEZACY;
      AGREGACJA_SUM = 1;
      NAZWA = IIF(OBA = 1, 'AGREAGACJA : ' || BIEZACY, OST_NAZWA);
      BILANSOWE = 0;
      SALDO_DWUSTRONNE = 0;
      BO_WN = T_BO_WN;
      BO_MA = T_BO_MA;
      MIES_WN = T_MIES_WN;
      MIES_MA = T_MIES_MA;
      NARAST_WN = T_NARAST_WN;
      NARAST_MA = T_NARAST_MA;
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
      SYNTETYKA = IIF(POSITION('-' IN BIEZACY) > 0, LEFT(BIEZACY, MINVALUE(POSITION('-' IN BIEZACY) - 1, 5)), LEFT(BIEZACY, 5));
      SUSPEND;
  END
END^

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
DECLARE VARIABLE ZAMKNIETY INTEGER;
DECLARE VARIABLE STAN INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE ZE_STANU INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
BEGIN
  OKRES = IIF(ID_OKRESU IS NULL OR ID_OKRESU < 0, 100, ID_OKRESU);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  ZAMKNIETY = NULL;
  SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0 INTO :ZAMKNIETY;
  ZAMKNIETY = IIF(RODZAJE IS NULL, COALESCE(ZAMKNIETY, -1), -1);
  STAN = MINVALUE(OKRES, ZAMKNIETY);
  OD = MAXVALUE(STAN + 1, 0);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  /* A zero line for every account lists the accounts without postings too. */
  FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, A.NW, A.NM, P.BILANSOWE, P.ROZRACHUNKOWE
        FROM (SELECT X.K, SUM(X.NW), SUM(X.NM)
                FROM (SELECT S.ID_KONTO, S.NARAST_WN * :ZE_STANU, S.NARAST_MA * :ZE_STANU
                        FROM JV_STANKONT S
                       WHERE S.ID_OKRES = :STAN
                      UNION ALL
                      SELECT D.ID_KONTO_WN, D.KWOTA, 0
                        FROM JV_DEKRETY D
                       WHERE D.ID_OKRESU BETWEEN :OD AND :OKRES AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                         AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                                    WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                      UNION ALL
                      SELECT D.ID_KONTO_MA, 0, D.KWOTA
                        FROM JV_DEKRETY D
                       WHERE D.ID_OKRESU BETWEEN :OD AND :OKRES AND (:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                         AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                                    WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0)
                      UNION ALL
                      SELECT C.ID, 0, 0 FROM JV_PLANKONT C WHERE C.ID > 0) X (K, NW, NM)
               GROUP BY X.K) A (K, NW, NM)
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
END^

/* Rows by the group key (a stretch of the symbol, or the whole symbol), each summing the
   accounts with a posting up to the period; the group takes the first account's identifier,
   flags and, without aggregation, its name. */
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
DECLARE VARIABLE ZE_STANU INTEGER;
DECLARE VARIABLE MIES_STANU INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE PRZEDROSTEK VARCHAR(60);
DECLARE VARIABLE AGREGUJ INTEGER;
DECLARE VARIABLE OD_ZNAKU INTEGER;
DECLARE VARIABLE ZNAKOW INTEGER;
DECLARE VARIABLE JEST INTEGER;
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
BEGIN
  LIMIT_OKRESU = IIF(OKRES IS NULL OR OKRES < 0, 100, OKRES);
  MIESIAC = IIF(LIMIT_OKRESU > 0 AND LIMIT_OKRESU < 100, LIMIT_OKRESU, -1);
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  ZAMKNIETY = NULL;
  SELECT MIESIAC_ZAMK FROM JV_PARAMETRY WHERE ID = 0 INTO :ZAMKNIETY;
  ZAMKNIETY = IIF(RODZAJE IS NULL, COALESCE(ZAMKNIETY, -1), -1);
  STAN = MINVALUE(LIMIT_OKRESU, ZAMKNIETY);
  OD = MAXVALUE(STAN + 1, 0);
  ZE_STANU = IIF(TYLKO = 0, 0, 1);
  MIES_STANU = IIF(MIESIAC > 0 AND MIESIAC <= ZAMKNIETY, 1, 0);
  PRZEDROSTEK = IIF(TRIM(COALESCE(NAZWA_WYSWIETLANA, '')) = '', NULL, NAZWA_WYSWIETLANA);
  AGREGUJ = IIF(COALESCE(START_POZ, 0) > 0 AND COALESCE(AGREGACJA, 0) > 0, 1, 0);
  OD_ZNAKU = IIF(AGREGUJ = 1, START_POZ, 1);
  ZNAKOW = IIF(AGREGUJ = 1, AGREGACJA, 60);
  JEST = 0;
  /* An account takes part when it has a posting up to the period, whatever its booking and
     code: the postings that do not count still come through, with nothing to add. */
  FOR SELECT SUBSTRING(P.NAZWA_WYSWIETLANA FROM :OD_ZNAKU FOR :ZNAKOW), P.ID, P.NAZWA, P.BILANSOWE, P.SALDO_DWUSTRONNE,
             A.BW, A.BM, A.MW, A.MM, A.NW, A.NM
        FROM (SELECT X.K, SUM(X.BW), SUM(X.BM), SUM(X.MW), SUM(X.MM), SUM(X.NW), SUM(X.NM)
                FROM (SELECT S.ID_KONTO, S.BO_WN * :ZE_STANU, S.BO_MA * :ZE_STANU, S.MIES_WN * :ZE_STANU * :MIES_STANU,
                             S.MIES_MA * :ZE_STANU * :MIES_STANU, S.NARAST_WN * :ZE_STANU, S.NARAST_MA * :ZE_STANU
                        FROM JV_STANKONT S
                       WHERE S.ID_OKRES = :STAN
                      UNION ALL
                      SELECT Y.K, IIF(Y.O = 0, Y.KW, 0), 0, IIF(Y.O = :MIESIAC, Y.KW, 0), 0, Y.KW, 0
                        FROM (SELECT D.ID_KONTO_WN, D.ID_OKRESU,
                                     IIF((:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                                         AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                                                   WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0),
                                         D.KWOTA, 0)
                                FROM JV_DEKRETY D
                               WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU) Y (K, O, KW)
                      UNION ALL
                      SELECT Y.K, 0, IIF(Y.O = 0, Y.KW, 0), 0, IIF(Y.O = :MIESIAC, Y.KW, 0), 0, Y.KW
                        FROM (SELECT D.ID_KONTO_MA, D.ID_OKRESU,
                                     IIF((:TYLKO < 0 OR D.ZAKSIEGOWANY = :TYLKO)
                                         AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT K.RODZAJ_ID FROM JV_DOKUMENTY K
                                                                                   WHERE K.ID = D.ID_DOKUMENTU) || ',' IN :RODZAJE) > 0),
                                         D.KWOTA, 0)
                                FROM JV_DEKRETY D
                               WHERE D.ID_OKRESU BETWEEN :OD AND :LIMIT_OKRESU) Y (K, O, KW))
                     X (K, BW, BM, MW, MM, NW, NM)
               GROUP BY X.K) A (K, BW, BM, MW, MM, NW, NM)
        LEFT JOIN JV_PLANKONT P ON P.ID = A.K
       WHERE A.K > 0 AND P.ID IS NOT NULL AND (:PRZEDROSTEK IS NULL OR P.NAZWA_WYSWIETLANA STARTING WITH :PRZEDROSTEK)
       ORDER BY 1, P.NAZWA_WYSWIETLANA, P.ID
        INTO :KLUCZ, :A_ID, :A_NAZWA, :A_BIL, :A_DWU, :A_BO_WN, :A_BO_MA, :A_MIES_WN, :A_MIES_MA, :A_NARAST_WN, :A_NARAST_MA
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
END^

/* Per document code: the journal range of the month over both sides and the turnovers of the
   month and of periods 1 to the month, on balance and off-balance accounts. */
CREATE OR ALTER PROCEDURE JV_DZIENNIKI_ZEST_SYNT (
    MIESIAC INTEGER)
RETURNS (
    KOD_DOK VARCHAR(5),
    KOD_NAZWA VARCHAR(30),
    NR_MIN INTEGER,
    NR_MAX INTEGER,
    BIL_WN NUMERIC(15,2),
    BIL_MA NUMERIC(15,2),
    BIL_NARAST_WN NUMERIC(15,2),
    BIL_NARAST_MA NUMERIC(15,2),
    P_BIL_WN NUMERIC(15,2),
    P_BIL_MA NUMERIC(15,2),
    P_BIL_NARAST_WN NUMERIC(15,2),
    P_BIL_NARAST_MA NUMERIC(15,2))
AS
DECLARE VARIABLE KOD_ID INTEGER;
DECLARE VARIABLE STRONA INTEGER;
DECLARE VARIABLE OKRES INTEGER;
DECLARE VARIABLE BIL INTEGER;
DECLARE VARIABLE KWOTA NUMERIC(18,2);
DECLARE VARIABLE N_MIN INTEGER;
DECLARE VARIABLE N_MAX INTEGER;
BEGIN
  FOR SELECT K.ID, K.KOD, K.OPIS FROM JV_KODY_DOK K ORDER BY K.KOD INTO :KOD_ID, :KOD_DOK, :KOD_NAZWA
  DO
  BEGIN
    NR_MIN = NULL;
    NR_MAX = NULL;
    BIL_WN = 0;
    BIL_MA = 0;
    BIL_NARAST_WN = 0;
    BIL_NARAST_MA = 0;
    P_BIL_WN = 0;
    P_BIL_MA = 0;
    P_BIL_NARAST_WN = 0;
    P_BIL_NARAST_MA = 0;
    FOR SELECT 0, D.ID_OKRESU, P.BILANSOWE, SUM(D.KWOTA), MIN(D.NR_DZIENNIKA), MAX(D.NR_DZIENNIKA)
          FROM JV_DOKUMENTY A
          JOIN JV_DEKRETY D ON D.ID_DOKUMENTU = A.ID
          JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_WN
         WHERE A.RODZAJ_ID = :KOD_ID AND D.ID_OKRESU BETWEEN 1 AND :MIESIAC AND D.ID_KONTO_WN > 0
         GROUP BY D.ID_OKRESU, P.BILANSOWE
        UNION ALL
        SELECT 1, D.ID_OKRESU, P.BILANSOWE, SUM(D.KWOTA), MIN(D.NR_DZIENNIKA), MAX(D.NR_DZIENNIKA)
          FROM JV_DOKUMENTY A
          JOIN JV_DEKRETY D ON D.ID_DOKUMENTU = A.ID
          JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_MA
         WHERE A.RODZAJ_ID = :KOD_ID AND D.ID_OKRESU BETWEEN 1 AND :MIESIAC AND D.ID_KONTO_MA > 0
         GROUP BY D.ID_OKRESU, P.BILANSOWE
          INTO :STRONA, :OKRES, :BIL, :KWOTA, :N_MIN, :N_MAX
    DO
    BEGIN
      KWOTA = COALESCE(KWOTA, 0);
      IF (STRONA = 0 AND BIL = 1) THEN
        BIL_NARAST_WN = BIL_NARAST_WN + KWOTA;
      ELSE IF (STRONA = 0) THEN
        P_BIL_NARAST_WN = P_BIL_NARAST_WN + KWOTA;
      ELSE IF (BIL = 1) THEN
        BIL_NARAST_MA = BIL_NARAST_MA + KWOTA;
      ELSE
        P_BIL_NARAST_MA = P_BIL_NARAST_MA + KWOTA;
      IF (OKRES = MIESIAC) THEN
      BEGIN
        IF (STRONA = 0 AND BIL = 1) THEN
          BIL_WN = BIL_WN + KWOTA;
        ELSE IF (STRONA = 0) THEN
          P_BIL_WN = P_BIL_WN + KWOTA;
        ELSE IF (BIL = 1) THEN
          BIL_MA = BIL_MA + KWOTA;
        ELSE
          P_BIL_MA = P_BIL_MA + KWOTA;
        IF (N_MIN IS NOT NULL AND (NR_MIN IS NULL OR N_MIN < NR_MIN)) THEN
          NR_MIN = N_MIN;
        IF (N_MAX IS NOT NULL AND (NR_MAX IS NULL OR N_MAX > NR_MAX)) THEN
          NR_MAX = N_MAX;
      END
    END
    IF (BIL_NARAST_WN <> 0 OR BIL_NARAST_MA <> 0) THEN
      SUSPEND;
  END
END^

/* Tokens of a list up to each separator; text after the last one is not a token, so lists are
   kept with a separator after every item. A token is at most 30 characters. */
CREATE OR ALTER PROCEDURE KL_ROZBIJ_PO_ZNAKU (
    STR VARCHAR(512),
    SEP VARCHAR(1))
RETURNS (
    TOKEN VARCHAR(30))
AS
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE Z VARCHAR(1);
BEGIN
  TOKEN = '';
  I = 1;
  N = CHAR_LENGTH(COALESCE(STR, ''));
  WHILE (I <= N) DO
  BEGIN
    Z = SUBSTRING(STR FROM I FOR 1);
    IF (Z = SEP) THEN
    BEGIN
      SUSPEND;
      TOKEN = '';
    END
    ELSE IF (CHAR_LENGTH(TOKEN) < 30) THEN
      TOKEN = TOKEN || Z;
    I = I + 1;
  END
END^

/* Each classified account whose symbol starts with a prefix of the scheme's first side against
   the accounts of the same classification on the second side; the side values from the
   cumulative turnovers of JV_PREZENTACJA_FAST, as turnover or balance of the debit or credit. */
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_BUDZET (
    OKRES_ID INTEGER,
    SCHEMAT_ID INTEGER,
    TYP_SUM INTEGER)
RETURNS (
    KONTO VARCHAR(60),
    NAZWA VARCHAR(60),
    PARAGRAF_SUM VARCHAR(40),
    PARAGRAF VARCHAR(40),
    PARAGRAF_NAZWA VARCHAR(60),
    STRONA_1 NUMERIC(15,2),
    STRONA_2 NUMERIC(15,2),
    DELTA NUMERIC(15,2),
    KONTO_2 VARCHAR(60),
    NAZWA_2 VARCHAR(60))
AS
DECLARE VARIABLE SALDO_1 VARCHAR(1);
DECLARE VARIABLE SALDO_2 VARCHAR(1);
DECLARE VARIABLE WN_1 INTEGER;
DECLARE VARIABLE WN_2 INTEGER;
DECLARE VARIABLE SCHEMAT_1 VARCHAR(512);
DECLARE VARIABLE SCHEMAT_2 VARCHAR(512);
DECLARE VARIABLE P_ID INTEGER;
DECLARE VARIABLE P_NAZWA VARCHAR(60);
DECLARE VARIABLE P_DZIAL INTEGER;
DECLARE VARIABLE P_PARAGRAF INTEGER;
DECLARE VARIABLE P_NUMER VARCHAR(60);
DECLARE VARIABLE P_KOSZT INTEGER;
DECLARE VARIABLE P_ANAL INTEGER;
DECLARE VARIABLE NADRZEDNY VARCHAR(60);
DECLARE VARIABLE CZESC VARCHAR(60);
DECLARE VARIABLE KOD_KOSZT VARCHAR(20);
DECLARE VARIABLE KOD_ANAL VARCHAR(20);
DECLARE VARIABLE T1 VARCHAR(30);
DECLARE VARIABLE T2 VARCHAR(30);
DECLARE VARIABLE PP_ID INTEGER;
DECLARE VARIABLE PP_KONTO VARCHAR(60);
DECLARE VARIABLE PP_NAZWA VARCHAR(60);
DECLARE VARIABLE NW NUMERIC(18,2);
DECLARE VARIABLE NM NUMERIC(18,2);
BEGIN
  SELECT S.SALDO_1, S.WN_1, CAST(SUBSTRING(S.SCHEMAT_1 FROM 1 FOR 512) AS VARCHAR(512)), S.SALDO_2, S.WN_2,
         CAST(SUBSTRING(S.SCHEMAT_2 FROM 1 FOR 512) AS VARCHAR(512))
    FROM JV_SCHEMAT_BUDZET S WHERE S.ID = :SCHEMAT_ID
    INTO :SALDO_1, :WN_1, :SCHEMAT_1, :SALDO_2, :WN_2, :SCHEMAT_2;
  FOR SELECT P.ID, P.NAZWA_WYSWIETLANA, P.NAZWA, D.KOD_JV || '-' || A.KOD_JV, A.NAZWA, N.NUMER,
             IIF(P.NUMER IS NULL, '', P.NUMER || '-'), P.DZIAL_ID, P.PARAGRAF_ID, P.NUMER, P.PARAGRAF_KOSZT_ID,
             P.PARAGRAF_ANAL_ID, K.KOD_JV, Q.KOD_JV
        FROM JV_PLANKONT P
        JOIN JV_DZIAL D ON D.ID = P.DZIAL_ID
        JOIN JV_PARAGRAFY A ON A.ID = P.PARAGRAF_ID
        JOIN JV_PLANKONT N ON N.ID = P.ID_NAD
        LEFT JOIN JV_PARAGRAFY_KOSZT K ON K.ID = P.PARAGRAF_KOSZT_ID
        LEFT JOIN JV_PARAGRAFY_ANAL Q ON Q.ID = P.PARAGRAF_ANAL_ID
       WHERE P.DZIAL_ID IS NOT NULL AND P.PARAGRAF_ID IS NOT NULL
       ORDER BY D.KOD_JV, A.KOD_JV, P.NAZWA_WYSWIETLANA
        INTO :P_ID, :KONTO, :P_NAZWA, :PARAGRAF, :PARAGRAF_NAZWA, :NADRZEDNY, :CZESC, :P_DZIAL, :P_PARAGRAF, :P_NUMER,
             :P_KOSZT, :P_ANAL, :KOD_KOSZT, :KOD_ANAL
  DO
    FOR SELECT TRIM(TOKEN) FROM KL_ROZBIJ_PO_ZNAKU(:SCHEMAT_1, ',') INTO :T1
    DO
    IF (T1 <> '' AND KONTO STARTING WITH T1) THEN
    BEGIN
      NAZWA = P_NAZWA;
      STRONA_1 = 0;
      STRONA_2 = 0;
      KONTO_2 = NULL;
      NAZWA_2 = NULL;
      NW = 0;
      NM = 0;
      SELECT FIRST 1 COALESCE(F.NARAST_WN, 0), COALESCE(F.NARAST_MA, 0)
        FROM JV_PREZENTACJA_FAST(:P_ID, :OKRES_ID, -1, -1) F WHERE F.ID = :P_ID INTO :NW, :NM;
      STRONA_1 = IIF(WN_1 = 1, IIF(SALDO_1 = 'S', NW - NM, NW), IIF(SALDO_1 = 'S', NM - NW, NM));
      FOR SELECT PP.ID, PP.NAZWA_WYSWIETLANA, PP.NAZWA FROM JV_PLANKONT PP
           WHERE PP.DZIAL_ID = :P_DZIAL AND PP.PARAGRAF_ID = :P_PARAGRAF AND PP.NUMER IS NOT DISTINCT FROM :P_NUMER
             AND PP.PARAGRAF_KOSZT_ID IS NOT DISTINCT FROM :P_KOSZT AND PP.PARAGRAF_ANAL_ID IS NOT DISTINCT FROM :P_ANAL
            INTO :PP_ID, :PP_KONTO, :PP_NAZWA
      DO
        FOR SELECT TRIM(TOKEN) FROM KL_ROZBIJ_PO_ZNAKU(:SCHEMAT_2, ',') INTO :T2
        DO
        IF (T2 <> '' AND PP_KONTO STARTING WITH T2) THEN
        BEGIN
          NW = 0;
          NM = 0;
          SELECT FIRST 1 COALESCE(F.NARAST_WN, 0), COALESCE(F.NARAST_MA, 0)
            FROM JV_PREZENTACJA_FAST(:PP_ID, :OKRES_ID, -1, -1) F WHERE F.ID = :PP_ID INTO :NW, :NM;
          STRONA_2 = IIF(WN_2 = 1, IIF(SALDO_2 = 'S', NW - NM, NW), IIF(SALDO_2 = 'S', NM - NW, NM));
          KONTO_2 = PP_KONTO;
          NAZWA_2 = PP_NAZWA;
        END
      DELTA = STRONA_1 - STRONA_2;
      IF (STRONA_1 <> 0 OR STRONA_2 <> 0) THEN
      BEGIN
        IF (TYP_SUM = 1) THEN
        BEGIN
          PARAGRAF_SUM = LEFT(COALESCE(NADRZEDNY, '') || '-' || CZESC || PARAGRAF, 40);
          NAZWA = PARAGRAF_NAZWA;
        END
        ELSE IF (TYP_SUM = 2) THEN
          PARAGRAF_SUM = LEFT(CZESC || PARAGRAF || IIF(P_KOSZT IS NULL, '', '-' || COALESCE(KOD_KOSZT, ''))
                              || IIF(P_ANAL IS NULL, '', '-' || COALESCE(KOD_ANAL, '')), 40);
        ELSE IF (TYP_SUM = 3) THEN
        BEGIN
          PARAGRAF_SUM = LEFT(CZESC || PARAGRAF, 40);
          NAZWA = PARAGRAF_NAZWA;
        END
        ELSE
          PARAGRAF_SUM = LEFT(KONTO, 40);
        SUSPEND;
      END
    END
END^

/* The budget classifications the chart uses: each combination of division, paragraph, cost
   paragraph and analytic position once, named by the codes of the parts present. */
CREATE OR ALTER PROCEDURE JV_DZIAL_PAR_WYKAZ (
    I_KONTO INTEGER)
RETURNS (
    NAZWA VARCHAR(60),
    PARAGRAF VARCHAR(60),
    DZIAL_ID INTEGER,
    PARAGRAF_ID INTEGER,
    PARAGRAF_KOSZT_ID INTEGER,
    PARAGRAF_ANAL_ID INTEGER)
AS
DECLARE VARIABLE SEP VARCHAR(1);
DECLARE VARIABLE ODSTEP INTEGER;
DECLARE VARIABLE K_DZIAL VARCHAR(20);
DECLARE VARIABLE K_PARAGRAF VARCHAR(20);
DECLARE VARIABLE K_KOSZT VARCHAR(20);
DECLARE VARIABLE K_ANAL VARCHAR(20);
BEGIN
  ODSTEP = NULL;
  SELECT PARAGRAF_SEPARATOR FROM JV_PARAMETRY WHERE ID = 0 INTO :ODSTEP;
  SEP = '';
  IF (COALESCE(ODSTEP, 1) <> 0) THEN
    SEP = '-';
  FOR SELECT DISTINCT P.DZIAL_ID, P.PARAGRAF_ID, P.PARAGRAF_KOSZT_ID, P.PARAGRAF_ANAL_ID, D.KOD_JV, A.KOD_JV, K.KOD_JV, Q.KOD_JV
        FROM JV_PLANKONT P
        LEFT JOIN JV_DZIAL D ON D.ID = P.DZIAL_ID
        LEFT JOIN JV_PARAGRAFY A ON A.ID = P.PARAGRAF_ID
        LEFT JOIN JV_PARAGRAFY_KOSZT K ON K.ID = P.PARAGRAF_KOSZT_ID
        LEFT JOIN JV_PARAGRAFY_ANAL Q ON Q.ID = P.PARAGRAF_ANAL_ID
       WHERE P.DZIAL_ID IS NOT NULL OR P.PARAGRAF_ID IS NOT NULL OR P.PARAGRAF_KOSZT_ID IS NOT NULL
        INTO :DZIAL_ID, :PARAGRAF_ID, :PARAGRAF_KOSZT_ID, :PARAGRAF_ANAL_ID, :K_DZIAL, :K_PARAGRAF, :K_KOSZT, :K_ANAL
  DO
  BEGIN
    NAZWA = COALESCE(K_DZIAL, '');
    IF (K_PARAGRAF IS NOT NULL) THEN
      NAZWA = NAZWA || IIF(NAZWA = '', '', SEP) || K_PARAGRAF;
    PARAGRAF = COALESCE(K_DZIAL, '') || COALESCE(K_PARAGRAF, '');
    IF (K_KOSZT IS NOT NULL) THEN
    BEGIN
      NAZWA = NAZWA || IIF(NAZWA = '', '', SEP) || K_KOSZT;
      PARAGRAF = PARAGRAF || IIF(PARAGRAF = '', '', SEP) || K_KOSZT;
    END
    IF (K_ANAL IS NOT NULL) THEN
    BEGIN
      NAZWA = NAZWA || IIF(NAZWA = '', '', SEP) || K_ANAL;
      PARAGRAF = PARAGRAF || IIF(PARAGRAF = '', '', SEP) || K_ANAL;
    END
    SUSPEND;
  END
END^

/* A new report takes the parameters of the newest report of its kind that has them. */
CREATE OR ALTER TRIGGER JV_SPRAW_RB27_AI0 FOR JV_SPRAW_RB27
ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
  UPDATE JV_SPRAW_RB27 SET PARAMETRY = (SELECT FIRST 1 R.PARAMETRY FROM JV_SPRAW_RB27 R WHERE R.PARAMETRY IS NOT NULL
                                        ORDER BY R.ID DESC)
   WHERE ID = NEW.ID;
END^

CREATE OR ALTER TRIGGER JV_SPRAW_RB28_AI0 FOR JV_SPRAW_RB28
ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
  UPDATE JV_SPRAW_RB28 SET PARAMETRY = (SELECT FIRST 1 R.PARAMETRY FROM JV_SPRAW_RB28 R WHERE R.PARAMETRY IS NOT NULL
                                        ORDER BY R.ID DESC)
   WHERE ID = NEW.ID;
END^

/* The postings of each task between two periods, by paragraph; with a balance criterion a
   posting shows when its debit or its credit account has that flag. */
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_ZADANIE (
    OKRES_START INTEGER,
    OKRES_END INTEGER,
    KSIEGOWANY INTEGER,
    BILANSOWY INTEGER,
    TYLKO_PARAGRAF INTEGER)
RETURNS (
    ID INTEGER,
    KOD VARCHAR(20),
    NAZWA VARCHAR(60),
    PARAGRAF VARCHAR(40),
    OKRES_ID INTEGER,
    OKRES VARCHAR(30),
    NUMER_DOK VARCHAR(40),
    LP INTEGER,
    ID_KONTO_WN INTEGER,
    KONTO_WN VARCHAR(60),
    KWOTA NUMERIC(15,2),
    ID_KONTO_MA INTEGER,
    KONTO_MA VARCHAR(60),
    TRESC VARCHAR(256),
    NR_RACH VARCHAR(255))
AS
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE BIL INTEGER;
BEGIN
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  BIL = IIF(BILANSOWY IN (0, 1), BILANSOWY, -1);
  FOR SELECT Z.ID, Z.KOD, Z.NAZWA, D.PARAGRAF, D.ID_OKRESU, R.NAZWA, K.NUMER_DOK, D.LP, D.ID_KONTO_WN, W.NAZWA_WYSWIETLANA,
             D.KWOTA, D.ID_KONTO_MA, M.NAZWA_WYSWIETLANA, LEFT(D.TRESC, 256), D.NR_RACH
        FROM JV_ZADANIE Z
        JOIN JV_DEKRETY D ON D.ID_ZADANIE = Z.ID
        JOIN JV_DOKUMENTY K ON K.ID = D.ID_DOKUMENTU
        LEFT JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = D.ID_OKRESU
        LEFT JOIN JV_PLANKONT W ON W.ID = D.ID_KONTO_WN
        LEFT JOIN JV_PLANKONT M ON M.ID = D.ID_KONTO_MA
       WHERE D.ID_OKRESU BETWEEN :OKRES_START AND :OKRES_END
         AND (:TYLKO_PARAGRAF IS DISTINCT FROM 1 OR D.PARAGRAF IS NOT NULL)
         AND (:TYLKO < 0 OR K.ZAKSIEGOWANY = :TYLKO)
         AND (:BIL < 0 OR (D.ID_KONTO_WN > 0 AND W.BILANSOWE = :BIL) OR (D.ID_KONTO_MA > 0 AND M.BILANSOWE = :BIL))
       ORDER BY Z.KOD, Z.ID, D.PARAGRAF, D.ID
        INTO :ID, :KOD, :NAZWA, :PARAGRAF, :OKRES_ID, :OKRES, :NUMER_DOK, :LP, :ID_KONTO_WN, :KONTO_WN, :KWOTA, :ID_KONTO_MA,
             :KONTO_MA, :TRESC, :NR_RACH
  DO
    SUSPEND;
END^

/* One account by period: the postings on it (with SYNTETYCZNE 1 also on every account below
   it in the chart), by the posting's period, booking state and document code; the month's
   turnovers, the cumulation from the opening balance, and the balance before and after the
   period, each netted to one side. Periods without turnover give no row. */
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_MIESIAC (
    KONTO_NAZWA VARCHAR(60),
    KSIEGOWANY INTEGER,
    S_RODZAJ VARCHAR(256),
    SYNTETYCZNE INTEGER)
RETURNS (
    ID INTEGER,
    OKRES_ID INTEGER,
    OKRES_NAZWA VARCHAR(30),
    MIES_WN NUMERIC(15,2),
    MIES_MA NUMERIC(15,2),
    NARAST_WN NUMERIC(15,2),
    NARAST_MA NUMERIC(15,2),
    SALDO_WN NUMERIC(15,2),
    SALDO_MA NUMERIC(15,2),
    SALDO_WN_K NUMERIC(15,2),
    SALDO_MA_K NUMERIC(15,2))
AS
DECLARE VARIABLE TYLKO INTEGER;
DECLARE VARIABLE RODZAJE VARCHAR(260);
DECLARE VARIABLE POD INTEGER;
BEGIN
  TYLKO = IIF(KSIEGOWANY IN (0, 1), KSIEGOWANY, -1);
  RODZAJE = IIF(TRIM(COALESCE(S_RODZAJ, '')) = '', NULL, ',' || REPLACE(S_RODZAJ, ' ', '') || ',');
  POD = IIF(SYNTETYCZNE = 1, 1, 0);
  NARAST_WN = 0;
  NARAST_MA = 0;
  /* The accounts by the chart's parent links; each side of a posting along its own index. */
  FOR WITH RECURSIVE K AS (
          SELECT P.ID FROM JV_PLANKONT P WHERE P.NAZWA_WYSWIETLANA = :KONTO_NAZWA AND P.ID > 0
          UNION ALL
          SELECT C.ID FROM JV_PLANKONT C JOIN K ON C.ID_NAD = K.ID WHERE :POD = 1 AND C.ID > 0 AND C.ID <> C.ID_NAD)
      SELECT R.ID, R.NAZWA, S.WN, S.MA
        FROM (SELECT X.OKRES, SUM(X.WN), SUM(X.MA)
                FROM (SELECT D.ID_OKRESU, COALESCE(D.KWOTA, 0), 0, D.ZAKSIEGOWANY, D.ID_DOKUMENTU
                        FROM K JOIN JV_DEKRETY D ON D.ID_KONTO_WN = K.ID
                      UNION ALL
                      SELECT D.ID_OKRESU, 0, COALESCE(D.KWOTA, 0), D.ZAKSIEGOWANY, D.ID_DOKUMENTU
                        FROM K JOIN JV_DEKRETY D ON D.ID_KONTO_MA = K.ID) X (OKRES, WN, MA, ZAKS, DOK)
               WHERE (:TYLKO < 0 OR X.ZAKS = :TYLKO)
                 AND (:RODZAJE IS NULL OR POSITION(',' || (SELECT A.RODZAJ_ID FROM JV_DOKUMENTY A WHERE A.ID = X.DOK) || ','
                                                   IN :RODZAJE) > 0)
               GROUP BY X.OKRES) S (OKRES, WN, MA)
        JOIN JV_ROK_OBRACHUNKOWY R ON R.ID = S.OKRES
       WHERE R.ID >= 0
       ORDER BY R.ID
        INTO :ID, :OKRES_NAZWA, :MIES_WN, :MIES_MA
  DO
  IF (MIES_WN <> 0 OR MIES_MA <> 0) THEN
  BEGIN
    SALDO_WN = IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0);
    SALDO_MA = IIF(NARAST_WN > NARAST_MA, 0, NARAST_MA - NARAST_WN);
    NARAST_WN = NARAST_WN + MIES_WN;
    NARAST_MA = NARAST_MA + MIES_MA;
    SALDO_WN_K = IIF(NARAST_WN > NARAST_MA, NARAST_WN - NARAST_MA, 0);
    SALDO_MA_K = IIF(NARAST_WN > NARAST_MA, 0, NARAST_MA - NARAST_WN);
    OKRES_ID = ID;
    SUSPEND;
  END
END^

/* The states and turnovers by aggregation under a second name: the same arguments and the
   same rows as JV_PREZENTACJA_AGR. */
CREATE OR ALTER PROCEDURE JV_PREZENTACJA_SPD (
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
BEGIN
  FOR SELECT A.ID, A.KONTO, A.NAZWA, A.BO_WN, A.BO_MA, A.MIES_WN, A.MIES_MA, A.NARAST_WN, A.NARAST_MA, A.NARAST_WN_BO,
             A.NARAST_MA_BO, A.SALDO_POCZ_WN, A.SALDO_POCZ_MA, A.SALDO_KON_WN, A.SALDO_KON_MA, A.BILANSOWE,
             A.SALDO_DWUSTRONNE, A.SYNTETYKA
        FROM JV_PREZENTACJA_AGR(:OKRES, :KSIEGOWANY, :NAZWA_WYSWIETLANA, :START_POZ, :AGREGACJA, :S_RODZAJ) A
        INTO :ID, :KONTO, :NAZWA, :BO_WN, :BO_MA, :MIES_WN, :MIES_MA, :NARAST_WN, :NARAST_MA, :NARAST_WN_BO, :NARAST_MA_BO,
             :SALDO_POCZ_WN, :SALDO_POCZ_MA, :SALDO_KON_WN, :SALDO_KON_MA, :BILANSOWE, :SALDO_DWUSTRONNE, :SYNTETYKA
  DO
    SUSPEND;
END^

SET TERM ; ^

/* ---- Settlement items: generation, settling, pairing candidates and the settlement lists ---- */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_GENERUJ (
    ID_KONTO INTEGER,
    ID_DEKRET INTEGER,
    ROZ_KWOTA NUMERIC(15,2),
    DATA_ROZL TIMESTAMP)
RETURNS (
    ID INTEGER,
    NR_RACH VARCHAR(60))
AS
BEGIN
  DELETE FROM KL_LOG WHERE ID > 0;
  ID = 0;
  NR_RACH = ' WYKONANO ';
  IF (COALESCE(ID_DEKRET, 0) <= 0) THEN
  BEGIN
    IF (DATA_ROZL IS NOT NULL) THEN
    BEGIN
      /* Groups settled from the date on open again; those settled before it stay. */
      IF (ID_KONTO > 0) THEN
        UPDATE JV_ROZRACHUNKI SET KLUCZ = -1, PAROWANY = 0, DATA_ROZLICZENIA = NULL
          WHERE ID_KONTO = :ID_KONTO AND DATA_ROZLICZENIA >= :DATA_ROZL;
      ELSE
        UPDATE JV_ROZRACHUNKI SET KLUCZ = -1, PAROWANY = 0, DATA_ROZLICZENIA = NULL
          WHERE DATA_ROZLICZENIA >= :DATA_ROZL;
      ID = ROW_COUNT;
      SUSPEND;
      EXIT;
    END
    IF (ID_KONTO > 0) THEN
      DELETE FROM JV_ROZRACHUNKI WHERE ID_KONTO = :ID_KONTO;
    ELSE
      DELETE FROM JV_ROZRACHUNKI;
  END
  ELSE IF (DATA_ROZL IS NOT NULL) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  /* The items as the posting rule makes them; one account's rebuild makes that account's
     items only, since the other side's items were not deleted. */
  IF (ID_DEKRET > 0) THEN
  BEGIN
    INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, PAROWANY, OPIS,
                                DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
      SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), C.ID, D.ID, P.ID, 1, IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, 1, 0),
             IIF(:ID_DEKRET > 0, :ROZ_KWOTA, D.KWOTA), IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, IIF(:ID_DEKRET > 0, :ROZ_KWOTA, D.KWOTA), 0), -1, D.NR_RACH, 0, D.TRESC,
             D.DATA_PLATNOSCI, COALESCE(D.DATA_OP_GOSP, D.DATA_DODANIA), NULL, 'KELM', CURRENT_DATE, NULL, NULL
        FROM JV_DEKRETY D JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_WN
             LEFT JOIN KL_KONTAKT C ON C.ID = P.SLOWNIK_ID AND P.SLOWNIK_NALEZY = 2
       WHERE P.ROZRACHUNKOWE = 1 AND D.ID = :ID_DEKRET;
    ID = ID + ROW_COUNT;
    INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, PAROWANY, OPIS,
                                DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
      SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), C.ID, D.ID, P.ID, 0, 1, 0, IIF(:ID_DEKRET > 0, :ROZ_KWOTA, D.KWOTA), -1, D.NR_RACH, 0, D.TRESC,
             D.DATA_PLATNOSCI, COALESCE(D.DATA_OP_GOSP, D.DATA_DODANIA), NULL, 'KELM', CURRENT_DATE, NULL, NULL
        FROM JV_DEKRETY D JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_MA
             LEFT JOIN KL_KONTAKT C ON C.ID = P.SLOWNIK_ID AND P.SLOWNIK_NALEZY = 2
       WHERE P.ROZRACHUNKOWE = 1 AND D.ID_KONTO_MA IS DISTINCT FROM D.ID_KONTO_WN AND D.ID = :ID_DEKRET;
    ID = ID + ROW_COUNT;
  END
  ELSE IF (ID_KONTO > 0) THEN
  BEGIN
    INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, PAROWANY, OPIS,
                                DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
      SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), C.ID, D.ID, P.ID, 1, IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, 1, 0),
             IIF(:ID_DEKRET > 0, :ROZ_KWOTA, D.KWOTA), IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, IIF(:ID_DEKRET > 0, :ROZ_KWOTA, D.KWOTA), 0), -1, D.NR_RACH, 0, D.TRESC,
             D.DATA_PLATNOSCI, COALESCE(D.DATA_OP_GOSP, D.DATA_DODANIA), NULL, 'KELM', CURRENT_DATE, NULL, NULL
        FROM JV_DEKRETY D JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_WN
             LEFT JOIN KL_KONTAKT C ON C.ID = P.SLOWNIK_ID AND P.SLOWNIK_NALEZY = 2
       WHERE P.ROZRACHUNKOWE = 1 AND D.ID_KONTO_WN = :ID_KONTO;
    ID = ID + ROW_COUNT;
    INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, PAROWANY, OPIS,
                                DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
      SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), C.ID, D.ID, P.ID, 0, 1, 0, IIF(:ID_DEKRET > 0, :ROZ_KWOTA, D.KWOTA), -1, D.NR_RACH, 0, D.TRESC,
             D.DATA_PLATNOSCI, COALESCE(D.DATA_OP_GOSP, D.DATA_DODANIA), NULL, 'KELM', CURRENT_DATE, NULL, NULL
        FROM JV_DEKRETY D JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_MA
             LEFT JOIN KL_KONTAKT C ON C.ID = P.SLOWNIK_ID AND P.SLOWNIK_NALEZY = 2
       WHERE P.ROZRACHUNKOWE = 1 AND D.ID_KONTO_MA IS DISTINCT FROM D.ID_KONTO_WN AND D.ID_KONTO_MA = :ID_KONTO;
    ID = ID + ROW_COUNT;
  END
  ELSE
  BEGIN
    INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, PAROWANY, OPIS,
                                DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
      SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), C.ID, D.ID, P.ID, 1, IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, 1, 0),
             IIF(:ID_DEKRET > 0, :ROZ_KWOTA, D.KWOTA), IIF(D.ID_KONTO_MA = D.ID_KONTO_WN, IIF(:ID_DEKRET > 0, :ROZ_KWOTA, D.KWOTA), 0), -1, D.NR_RACH, 0, D.TRESC,
             D.DATA_PLATNOSCI, COALESCE(D.DATA_OP_GOSP, D.DATA_DODANIA), NULL, 'KELM', CURRENT_DATE, NULL, NULL
        FROM JV_DEKRETY D JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_WN
             LEFT JOIN KL_KONTAKT C ON C.ID = P.SLOWNIK_ID AND P.SLOWNIK_NALEZY = 2
       WHERE P.ROZRACHUNKOWE = 1 AND D.ID > 0;
    ID = ID + ROW_COUNT;
    INSERT INTO JV_ROZRACHUNKI (ID, ID_KONTR, ID_DEKRET, ID_KONTO, STRONA_WN, STRONA_MA, KWOTA_WN, KWOTA_MA, KLUCZ, RACH_PAR, PAROWANY, OPIS,
                                DATA_PLATNOSCI, DATA_OPERACJI, DATA_ROZLICZENIA, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY)
      SELECT GEN_ID(GEN_JV_ROZRACHUNKI_ID, 1), C.ID, D.ID, P.ID, 0, 1, 0, IIF(:ID_DEKRET > 0, :ROZ_KWOTA, D.KWOTA), -1, D.NR_RACH, 0, D.TRESC,
             D.DATA_PLATNOSCI, COALESCE(D.DATA_OP_GOSP, D.DATA_DODANIA), NULL, 'KELM', CURRENT_DATE, NULL, NULL
        FROM JV_DEKRETY D JOIN JV_PLANKONT P ON P.ID = D.ID_KONTO_MA
             LEFT JOIN KL_KONTAKT C ON C.ID = P.SLOWNIK_ID AND P.SLOWNIK_NALEZY = 2
       WHERE P.ROZRACHUNKOWE = 1 AND D.ID_KONTO_MA IS DISTINCT FROM D.ID_KONTO_WN AND D.ID > 0;
    ID = ID + ROW_COUNT;
  END
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_KONTO (
    I_KONTO INTEGER,
    I_DATA_TYP INTEGER,
    T_DATA TIMESTAMP,
    I_OKRES INTEGER)
RETURNS (
    ID INTEGER,
    KLUCZ INTEGER,
    KWOTA_WN NUMERIC(15,2),
    KWOTA_MA NUMERIC(15,2),
    RACH_PAR VARCHAR(255),
    OPIS VARCHAR(255),
    DATA_OPERACJI TIMESTAMP,
    DATA_PLATNOSCI TIMESTAMP,
    DATA_ROZLICZENIA TIMESTAMP,
    ROZLICZONY INTEGER,
    OKRES_ID INTEGER,
    OKRES VARCHAR(30),
    DEKRET_ID INTEGER,
    DEKRET_LP INTEGER,
    DEKRET_NR_RACH VARCHAR(255),
    DEKRET_DATA_PLATNOSCI TIMESTAMP,
    DEKRET_DATA_OPERACJI TIMESTAMP,
    DEKRET_TRESC VARCHAR(255),
    DEKRET_NUMER_DOK VARCHAR(40),
    DEKRET_OPIS_DOK VARCHAR(255),
    DEKRET_KWOTA NUMERIC(15,2),
    DEKRET_PARAGRAF VARCHAR(40))
AS
DECLARE VARIABLE OST_DZIEN TIMESTAMP;
DECLARE VARIABLE MAX_OKRES INTEGER;
BEGIN
  IF (I_DATA_TYP = 3) THEN
    SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:I_OKRES) INTO :OST_DZIEN;
  FOR SELECT R.ID, R.KLUCZ, COALESCE(R.KWOTA_WN, 0), COALESCE(R.KWOTA_MA, 0), R.RACH_PAR, R.OPIS, R.DATA_OPERACJI,
             R.DATA_PLATNOSCI, R.DATA_ROZLICZENIA, K.ID, K.NAZWA, D.ID, D.LP, D.NR_RACH, D.DATA_PLATNOSCI,
             D.DATA_OP_GOSP, D.TRESC, C.NUMER_DOK, C.OPIS, COALESCE(D.KWOTA, 0), D.PARAGRAF
        FROM JV_ROZRACHUNKI R
        JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
        JOIN JV_DOKUMENTY C ON C.ID = D.ID_DOKUMENTU
        LEFT JOIN JV_ROK_OBRACHUNKOWY K ON K.ID = C.ID_OKRESU
       WHERE R.ID_KONTO = :I_KONTO
         AND (:I_DATA_TYP <> 1 OR D.DATA_OP_GOSP <= :T_DATA)
         AND (:I_DATA_TYP <> 2 OR D.DATA_PLATNOSCI <= :T_DATA)
         AND (:I_DATA_TYP <> 3 OR C.ID_OKRESU <= :I_OKRES)
        INTO :ID, :KLUCZ, :KWOTA_WN, :KWOTA_MA, :RACH_PAR, :OPIS, :DATA_OPERACJI, :DATA_PLATNOSCI, :DATA_ROZLICZENIA,
             :OKRES_ID, :OKRES, :DEKRET_ID, :DEKRET_LP, :DEKRET_NR_RACH, :DEKRET_DATA_PLATNOSCI, :DEKRET_DATA_OPERACJI,
             :DEKRET_TRESC, :DEKRET_NUMER_DOK, :DEKRET_OPIS_DOK, :DEKRET_KWOTA, :DEKRET_PARAGRAF
  DO
  BEGIN
    ROZLICZONY = 0;
    IF (DATA_ROZLICZENIA IS NOT NULL) THEN
    BEGIN
      IF (I_DATA_TYP = 0) THEN
        ROZLICZONY = IIF(KLUCZ > 0, 1, 0);
      ELSE IF (I_DATA_TYP = 1) THEN
        ROZLICZONY = IIF(DATA_ROZLICZENIA <= T_DATA AND DATA_OPERACJI <= T_DATA, 1, 0);
      ELSE IF (I_DATA_TYP = 2) THEN
        ROZLICZONY = IIF(DATA_ROZLICZENIA <= T_DATA AND DATA_PLATNOSCI <= T_DATA, 1, 0);
      ELSE IF (I_DATA_TYP = 3) THEN
      BEGIN
        IF (DATA_ROZLICZENIA < DATEADD(1 DAY TO OST_DZIEN)) THEN
          ROZLICZONY = 1;
        ELSE IF (KLUCZ > 0) THEN
        BEGIN
          /* A key's items share its account, so its periods are found along (ID_KONTO, KLUCZ). */
          SELECT MAX(X.ID_OKRESU) FROM JV_ROZRACHUNKI Z JOIN JV_DEKRETY X ON X.ID = Z.ID_DEKRET
            WHERE Z.ID_KONTO = :I_KONTO AND Z.KLUCZ = :KLUCZ INTO :MAX_OKRES;
          ROZLICZONY = IIF(MAX_OKRES <= I_OKRES, 1, 0);
        END
      END
    END
    IF (ROZLICZONY = 0) THEN
    BEGIN
      DATA_ROZLICZENIA = NULL;
      KLUCZ = -1;
    END
    SUSPEND;
  END
END^

CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_PODPOWIEDZ (
    I_ROZ INTEGER,
    I_WN INTEGER,
    I_KLUCZ INTEGER)
RETURNS (
    TEMP INTEGER,
    ID_ROZ INTEGER,
    ID_KONTR INTEGER,
    ID_DEKRET INTEGER,
    ID_KONTO INTEGER,
    NUMER_DOK VARCHAR(40),
    LP INTEGER,
    STRONA_P INTEGER,
    RACHUNEK VARCHAR(255),
    WARTOSC NUMERIC(15,2),
    OPIS VARCHAR(255),
    DATA_PLATNOSCI TIMESTAMP,
    DATA_OPERACJI TIMESTAMP,
    STRONA_WN INTEGER,
    STRONA_MA INTEGER)
AS
DECLARE VARIABLE I_KONTO INTEGER;
DECLARE VARIABLE REF NUMERIC(15,2);
DECLARE VARIABLE K_WN NUMERIC(15,2);
DECLARE VARIABLE K_MA NUMERIC(15,2);
DECLARE VARIABLE PO_WN INTEGER;
BEGIN
  SELECT R.ID_KONTO, IIF(:I_WN = 1, R.KWOTA_WN, R.KWOTA_MA) FROM JV_ROZRACHUNKI R WHERE R.ID = :I_ROZ
    INTO :I_KONTO, :REF;
  IF (REF IS NULL OR REF = 0) THEN
    EXIT;
  FOR SELECT R.ID, R.ID_KONTR, R.ID_DEKRET, R.ID_KONTO, C.NUMER_DOK, D.LP, D.NR_RACH, R.OPIS, R.DATA_PLATNOSCI,
             R.DATA_OPERACJI, R.STRONA_WN, R.STRONA_MA, R.KWOTA_WN, R.KWOTA_MA
        FROM JV_ROZRACHUNKI R
        LEFT JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
        LEFT JOIN JV_DOKUMENTY C ON C.ID = D.ID_DOKUMENTU
       WHERE R.ID_KONTO = :I_KONTO AND R.KLUCZ = :I_KLUCZ AND R.ID <> :I_ROZ
       ORDER BY R.ID
        INTO :ID_ROZ, :ID_KONTR, :ID_DEKRET, :ID_KONTO, :NUMER_DOK, :LP, :RACHUNEK, :OPIS, :DATA_PLATNOSCI,
             :DATA_OPERACJI, :STRONA_WN, :STRONA_MA, :K_WN, :K_MA
  DO
  BEGIN
    /* The credit side wins for an item on both sides. */
    PO_WN = NULL;
    WARTOSC = NULL;
    IF (STRONA_MA = 1) THEN
    BEGIN
      PO_WN = 0;
      WARTOSC = K_MA;
    END
    ELSE IF (STRONA_WN = 1) THEN
    BEGIN
      PO_WN = 1;
      WARTOSC = K_WN;
    END
    IF (PO_WN IS NOT NULL AND WARTOSC IS NOT NULL AND WARTOSC <> 0) THEN
    BEGIN
      STRONA_P = IIF(PO_WN <> IIF(I_WN = 1, 1, 0), 1, 0);
      IF ((STRONA_P = 1 AND SIGN(WARTOSC) = SIGN(REF)) OR (STRONA_P = 0 AND SIGN(WARTOSC) = -SIGN(REF))) THEN
      BEGIN
        TEMP = ID_ROZ;
        SUSPEND;
      END
    END
  END
END^

CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_WYKAZ (
    KONTO_ROZ INTEGER,
    DATA_TYP INTEGER,
    DATA_OPER TIMESTAMP,
    I_OKRES INTEGER)
RETURNS (
    ID INTEGER,
    ID_KONTR INTEGER,
    KONTO VARCHAR(60),
    NUMER VARCHAR(40),
    NAZWA VARCHAR(60),
    WN NUMERIC(15,2),
    MA NUMERIC(15,2),
    WN_ROZ NUMERIC(15,2),
    MA_ROZ NUMERIC(15,2),
    WN_NIEROZ NUMERIC(15,2),
    MA_NIEROZ NUMERIC(15,2),
    WN_SALDO NUMERIC(15,2),
    MA_SALDO NUMERIC(15,2))
AS
DECLARE VARIABLE T TIMESTAMP;
BEGIN
  /* One pass over the qualifying items sums them by account; one account (and the accounts
     directly below it) is read along its own items. */
  T = DATA_OPER;
  IF (DATA_TYP = 3) THEN
    SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:I_OKRES) INTO :T;
  IF (KONTO_ROZ > 0) THEN
  BEGIN
    IF (DATA_TYP = 3) THEN
      FOR SELECT P.ID, A.ID_KONTR, P.NAZWA_WYSWIETLANA, P.NUMER, P.NAZWA, A.WN_ROZ, A.MA_ROZ, A.WN_NIEROZ, A.MA_NIEROZ
            FROM (SELECT R.ID_KONTO,
                         COALESCE(MIN(IIF(R.PAROWANY = 0, R.ID_KONTR, NULL)), MIN(R.ID_KONTR)),
                         SUM(IIF(R.PAROWANY = 1, IIF(:DATA_TYP = 0, R.KWOTA_WN,
                                 IIF(R.STRONA_WN = 1 AND R.DATA_ROZLICZENIA <= :T, R.KWOTA_WN, 0)), 0)),
                         SUM(IIF(R.PAROWANY = 1, IIF(:DATA_TYP = 0, R.KWOTA_MA,
                                 IIF(R.STRONA_MA = 1 AND R.DATA_ROZLICZENIA <= :T, R.KWOTA_MA, 0)), 0)),
                         SUM(IIF(R.PAROWANY = 0, R.KWOTA_WN, IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0 AND R.STRONA_WN = 1,
                                 IIF(R.DATA_ROZLICZENIA <= :T, 0, R.KWOTA_WN), 0))),
                         SUM(IIF(R.PAROWANY = 0, R.KWOTA_MA, IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0 AND R.STRONA_MA = 1,
                                 IIF(R.DATA_ROZLICZENIA <= :T, 0, R.KWOTA_MA), 0)))
                    FROM JV_PLANKONT P0 JOIN JV_ROZRACHUNKI R ON R.ID_KONTO = P0.ID JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
                   WHERE (P0.ID = :KONTO_ROZ OR P0.ID_NAD = :KONTO_ROZ)
                     AND D.ID_OKRESU <= :I_OKRES
                   GROUP BY R.ID_KONTO) A (ID_KONTO, ID_KONTR, WN_ROZ, MA_ROZ, WN_NIEROZ, MA_NIEROZ)
            JOIN JV_PLANKONT P ON P.ID = A.ID_KONTO
            INTO :ID, :ID_KONTR, :KONTO, :NUMER, :NAZWA, :WN_ROZ, :MA_ROZ, :WN_NIEROZ, :MA_NIEROZ
        DO
        BEGIN
          WN_ROZ = COALESCE(WN_ROZ, 0);
          MA_ROZ = COALESCE(MA_ROZ, 0);
          WN_NIEROZ = COALESCE(WN_NIEROZ, 0);
          MA_NIEROZ = COALESCE(MA_NIEROZ, 0);
          WN = WN_ROZ + WN_NIEROZ;
          MA = MA_ROZ + MA_NIEROZ;
          WN_SALDO = IIF(WN > MA, WN - MA, 0);
          MA_SALDO = IIF(MA > WN, MA - WN, 0);
          SUSPEND;
        END
    ELSE
      FOR SELECT P.ID, A.ID_KONTR, P.NAZWA_WYSWIETLANA, P.NUMER, P.NAZWA, A.WN_ROZ, A.MA_ROZ, A.WN_NIEROZ, A.MA_NIEROZ
            FROM (SELECT R.ID_KONTO,
                         COALESCE(MIN(IIF(R.PAROWANY = 0, R.ID_KONTR, NULL)), MIN(R.ID_KONTR)),
                         SUM(IIF(R.PAROWANY = 1, IIF(:DATA_TYP = 0, R.KWOTA_WN,
                                 IIF(R.STRONA_WN = 1 AND R.DATA_ROZLICZENIA <= :T, R.KWOTA_WN, 0)), 0)),
                         SUM(IIF(R.PAROWANY = 1, IIF(:DATA_TYP = 0, R.KWOTA_MA,
                                 IIF(R.STRONA_MA = 1 AND R.DATA_ROZLICZENIA <= :T, R.KWOTA_MA, 0)), 0)),
                         SUM(IIF(R.PAROWANY = 0, R.KWOTA_WN, IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0 AND R.STRONA_WN = 1,
                                 IIF(R.DATA_ROZLICZENIA <= :T, 0, R.KWOTA_WN), 0))),
                         SUM(IIF(R.PAROWANY = 0, R.KWOTA_MA, IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0 AND R.STRONA_MA = 1,
                                 IIF(R.DATA_ROZLICZENIA <= :T, 0, R.KWOTA_MA), 0)))
                    FROM JV_PLANKONT P0 JOIN JV_ROZRACHUNKI R ON R.ID_KONTO = P0.ID
                   WHERE (P0.ID = :KONTO_ROZ OR P0.ID_NAD = :KONTO_ROZ)
                     AND R.ID_DEKRET IS NOT NULL
                     AND (:DATA_TYP <> 1 OR R.DATA_OPERACJI <= :DATA_OPER)
                     AND (:DATA_TYP <> 2 OR R.DATA_PLATNOSCI <= :DATA_OPER)
                   GROUP BY R.ID_KONTO) A (ID_KONTO, ID_KONTR, WN_ROZ, MA_ROZ, WN_NIEROZ, MA_NIEROZ)
            JOIN JV_PLANKONT P ON P.ID = A.ID_KONTO
            INTO :ID, :ID_KONTR, :KONTO, :NUMER, :NAZWA, :WN_ROZ, :MA_ROZ, :WN_NIEROZ, :MA_NIEROZ
        DO
        BEGIN
          WN_ROZ = COALESCE(WN_ROZ, 0);
          MA_ROZ = COALESCE(MA_ROZ, 0);
          WN_NIEROZ = COALESCE(WN_NIEROZ, 0);
          MA_NIEROZ = COALESCE(MA_NIEROZ, 0);
          WN = WN_ROZ + WN_NIEROZ;
          MA = MA_ROZ + MA_NIEROZ;
          WN_SALDO = IIF(WN > MA, WN - MA, 0);
          MA_SALDO = IIF(MA > WN, MA - WN, 0);
          SUSPEND;
        END
  END
  ELSE
  BEGIN
    IF (DATA_TYP = 3) THEN
      FOR SELECT P.ID, A.ID_KONTR, P.NAZWA_WYSWIETLANA, P.NUMER, P.NAZWA, A.WN_ROZ, A.MA_ROZ, A.WN_NIEROZ, A.MA_NIEROZ
            FROM (SELECT R.ID_KONTO,
                         COALESCE(MIN(IIF(R.PAROWANY = 0, R.ID_KONTR, NULL)), MIN(R.ID_KONTR)),
                         SUM(IIF(R.PAROWANY = 1, IIF(:DATA_TYP = 0, R.KWOTA_WN,
                                 IIF(R.STRONA_WN = 1 AND R.DATA_ROZLICZENIA <= :T, R.KWOTA_WN, 0)), 0)),
                         SUM(IIF(R.PAROWANY = 1, IIF(:DATA_TYP = 0, R.KWOTA_MA,
                                 IIF(R.STRONA_MA = 1 AND R.DATA_ROZLICZENIA <= :T, R.KWOTA_MA, 0)), 0)),
                         SUM(IIF(R.PAROWANY = 0, R.KWOTA_WN, IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0 AND R.STRONA_WN = 1,
                                 IIF(R.DATA_ROZLICZENIA <= :T, 0, R.KWOTA_WN), 0))),
                         SUM(IIF(R.PAROWANY = 0, R.KWOTA_MA, IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0 AND R.STRONA_MA = 1,
                                 IIF(R.DATA_ROZLICZENIA <= :T, 0, R.KWOTA_MA), 0)))
                    FROM JV_ROZRACHUNKI R JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
                   WHERE D.ID_OKRESU <= :I_OKRES
                   GROUP BY R.ID_KONTO) A (ID_KONTO, ID_KONTR, WN_ROZ, MA_ROZ, WN_NIEROZ, MA_NIEROZ)
            JOIN JV_PLANKONT P ON P.ID = A.ID_KONTO
            INTO :ID, :ID_KONTR, :KONTO, :NUMER, :NAZWA, :WN_ROZ, :MA_ROZ, :WN_NIEROZ, :MA_NIEROZ
        DO
        BEGIN
          WN_ROZ = COALESCE(WN_ROZ, 0);
          MA_ROZ = COALESCE(MA_ROZ, 0);
          WN_NIEROZ = COALESCE(WN_NIEROZ, 0);
          MA_NIEROZ = COALESCE(MA_NIEROZ, 0);
          WN = WN_ROZ + WN_NIEROZ;
          MA = MA_ROZ + MA_NIEROZ;
          WN_SALDO = IIF(WN > MA, WN - MA, 0);
          MA_SALDO = IIF(MA > WN, MA - WN, 0);
          SUSPEND;
        END
    ELSE IF (DATA_TYP = 0) THEN
      /* Without a cut-off an item is settled or open by its flag alone (0 or 1), so the sums
         need no condition per item. */
      FOR SELECT P.ID, A.ID_KONTR, P.NAZWA_WYSWIETLANA, P.NUMER, P.NAZWA, A.WN, A.MA, A.WN_ROZ, A.MA_ROZ
            FROM (SELECT R.ID_KONTO,
                         COALESCE(MIN(IIF(R.PAROWANY = 0, R.ID_KONTR, NULL)), MIN(R.ID_KONTR)),
                         SUM(R.KWOTA_WN), SUM(R.KWOTA_MA), SUM(R.PAROWANY * R.KWOTA_WN), SUM(R.PAROWANY * R.KWOTA_MA)
                    FROM JV_ROZRACHUNKI R
                   WHERE R.ID_DEKRET IS NOT NULL
                   GROUP BY R.ID_KONTO) A (ID_KONTO, ID_KONTR, WN, MA, WN_ROZ, MA_ROZ)
            JOIN JV_PLANKONT P ON P.ID = A.ID_KONTO
            INTO :ID, :ID_KONTR, :KONTO, :NUMER, :NAZWA, :WN, :MA, :WN_ROZ, :MA_ROZ
        DO
        BEGIN
          WN_ROZ = COALESCE(WN_ROZ, 0);
          MA_ROZ = COALESCE(MA_ROZ, 0);
          WN_NIEROZ = COALESCE(WN - WN_ROZ, 0);
          MA_NIEROZ = COALESCE(MA - MA_ROZ, 0);
          WN = WN_ROZ + WN_NIEROZ;
          MA = MA_ROZ + MA_NIEROZ;
          WN_SALDO = IIF(WN > MA, WN - MA, 0);
          MA_SALDO = IIF(MA > WN, MA - WN, 0);
          SUSPEND;
        END
    ELSE
      FOR SELECT P.ID, A.ID_KONTR, P.NAZWA_WYSWIETLANA, P.NUMER, P.NAZWA, A.WN_ROZ, A.MA_ROZ, A.WN_NIEROZ, A.MA_NIEROZ
            FROM (SELECT R.ID_KONTO,
                         COALESCE(MIN(IIF(R.PAROWANY = 0, R.ID_KONTR, NULL)), MIN(R.ID_KONTR)),
                         SUM(IIF(R.PAROWANY = 1, IIF(:DATA_TYP = 0, R.KWOTA_WN,
                                 IIF(R.STRONA_WN = 1 AND R.DATA_ROZLICZENIA <= :T, R.KWOTA_WN, 0)), 0)),
                         SUM(IIF(R.PAROWANY = 1, IIF(:DATA_TYP = 0, R.KWOTA_MA,
                                 IIF(R.STRONA_MA = 1 AND R.DATA_ROZLICZENIA <= :T, R.KWOTA_MA, 0)), 0)),
                         SUM(IIF(R.PAROWANY = 0, R.KWOTA_WN, IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0 AND R.STRONA_WN = 1,
                                 IIF(R.DATA_ROZLICZENIA <= :T, 0, R.KWOTA_WN), 0))),
                         SUM(IIF(R.PAROWANY = 0, R.KWOTA_MA, IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0 AND R.STRONA_MA = 1,
                                 IIF(R.DATA_ROZLICZENIA <= :T, 0, R.KWOTA_MA), 0)))
                    FROM JV_ROZRACHUNKI R
                   WHERE R.ID_DEKRET IS NOT NULL
                     AND (:DATA_TYP <> 1 OR R.DATA_OPERACJI <= :DATA_OPER)
                     AND (:DATA_TYP <> 2 OR R.DATA_PLATNOSCI <= :DATA_OPER)
                   GROUP BY R.ID_KONTO) A (ID_KONTO, ID_KONTR, WN_ROZ, MA_ROZ, WN_NIEROZ, MA_NIEROZ)
            JOIN JV_PLANKONT P ON P.ID = A.ID_KONTO
            INTO :ID, :ID_KONTR, :KONTO, :NUMER, :NAZWA, :WN_ROZ, :MA_ROZ, :WN_NIEROZ, :MA_NIEROZ
        DO
        BEGIN
          WN_ROZ = COALESCE(WN_ROZ, 0);
          MA_ROZ = COALESCE(MA_ROZ, 0);
          WN_NIEROZ = COALESCE(WN_NIEROZ, 0);
          MA_NIEROZ = COALESCE(MA_NIEROZ, 0);
          WN = WN_ROZ + WN_NIEROZ;
          MA = MA_ROZ + MA_NIEROZ;
          WN_SALDO = IIF(WN > MA, WN - MA, 0);
          MA_SALDO = IIF(MA > WN, MA - WN, 0);
          SUSPEND;
        END
  END
END^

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
  /* Due by the day and not settled by it; without a day only the items never settled. */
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
         AND (R.DATA_ROZLICZENIA IS NULL OR R.DATA_ROZLICZENIA > :DZIEN)
       ORDER BY R.DATA_PLATNOSCI
        INTO :ROZ_ID, :KONTO_ID, :KONTO_NAZWA, :KONTO_KONTO, :DOK_ID, :DOK_NUMER_DOK, :DEKRET_ID, :DEKRET_LP,
             :DATA_PLATNOSCI, :DATA_OPERACJI, :DATA_ROZLICZENIA, :RACH_PAR, :KWOTA_WN, :KWOTA_MA, :OKRES_ID,
             :OKRES_NAZWA
  DO
    SUSPEND;
END^

CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_PARAGRAF (
    DATA_TYP INTEGER,
    OKRES_ID INTEGER,
    DZIEN TIMESTAMP,
    KONTO_START VARCHAR(60),
    KONTO_KONIEC VARCHAR(60),
    SUMA INTEGER,
    PAR_START INTEGER,
    PAR_ZNAK INTEGER)
RETURNS (
    ID INTEGER,
    PARAGRAF VARCHAR(60),
    WN NUMERIC(15,2),
    MA NUMERIC(15,2),
    WN_ROZ NUMERIC(15,2),
    MA_ROZ NUMERIC(15,2),
    WN_NIEROZ NUMERIC(15,2),
    MA_NIEROZ NUMERIC(15,2),
    WN_SALDO NUMERIC(15,2),
    MA_SALDO NUMERIC(15,2))
AS
DECLARE VARIABLE T TIMESTAMP;
DECLARE VARIABLE S INTEGER;
DECLARE VARIABLE Z INTEGER;
BEGIN
  /* Each item counts under one key: the part of its posting's paragraph from PAR_START for
     PAR_ZNAK characters (no paragraph: the empty key). One grouped pass over the items. */
  T = COALESCE(DZIEN, CAST(CURRENT_DATE AS TIMESTAMP));
  IF (DATA_TYP = 3) THEN
    SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:OKRES_ID) INTO :T;
  S = IIF(COALESCE(PAR_START, 0) < 1, 1, PAR_START);
  Z = IIF(COALESCE(PAR_ZNAK, 0) < 1, 40, PAR_ZNAK);
  ID = NULL;
  FOR SELECT SUBSTRING(D.PARAGRAF FROM :S FOR :Z),
             SUM(COALESCE(R.KWOTA_WN, 0)), SUM(COALESCE(R.KWOTA_MA, 0)),
             SUM(IIF(R.PAROWANY = 1 AND (:DATA_TYP = 0 OR R.DATA_ROZLICZENIA <= :T), COALESCE(R.KWOTA_WN, 0), 0)),
             SUM(IIF(R.PAROWANY = 1 AND (:DATA_TYP = 0 OR R.DATA_ROZLICZENIA <= :T), COALESCE(R.KWOTA_MA, 0), 0)),
             SUM(IIF(R.PAROWANY = 0, COALESCE(R.KWOTA_WN, 0),
                 IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0, IIF(R.DATA_ROZLICZENIA <= :T, 0, COALESCE(R.KWOTA_WN, 0)), 0))),
             SUM(IIF(R.PAROWANY = 0, COALESCE(R.KWOTA_MA, 0),
                 IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0, IIF(R.DATA_ROZLICZENIA <= :T, 0, COALESCE(R.KWOTA_MA, 0)), 0)))
        FROM JV_ROZRACHUNKI R
        JOIN JV_DEKRETY D ON D.ID = R.ID_DEKRET
        JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO
       WHERE (:KONTO_START IS NULL OR P.NAZWA_WYSWIETLANA >= :KONTO_START)
         AND (:KONTO_KONIEC IS NULL OR P.NAZWA_WYSWIETLANA <= :KONTO_KONIEC)
         AND (:DATA_TYP <> 1 OR R.DATA_OPERACJI <= :T)
         AND (:DATA_TYP <> 2 OR R.DATA_PLATNOSCI <= :T)
         AND (:DATA_TYP <> 3 OR D.ID_OKRESU <= :OKRES_ID)
       GROUP BY 1
      HAVING SUM(IIF(R.PAROWANY = 0, COALESCE(R.KWOTA_WN, 0),
                 IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0, IIF(R.DATA_ROZLICZENIA <= :T, 0, COALESCE(R.KWOTA_WN, 0)), 0))) <> 0
          OR SUM(IIF(R.PAROWANY = 0, COALESCE(R.KWOTA_MA, 0),
                 IIF(R.PAROWANY = 1 AND :DATA_TYP <> 0, IIF(R.DATA_ROZLICZENIA <= :T, 0, COALESCE(R.KWOTA_MA, 0)), 0))) <> 0
        INTO :PARAGRAF, :WN, :MA, :WN_ROZ, :MA_ROZ, :WN_NIEROZ, :MA_NIEROZ
  DO
  BEGIN
    WN_SALDO = IIF(WN_NIEROZ > MA_NIEROZ, WN_NIEROZ - MA_NIEROZ, 0);
    MA_SALDO = IIF(MA_NIEROZ > WN_NIEROZ, MA_NIEROZ - WN_NIEROZ, 0);
    SUSPEND;
  END
END^

CREATE OR ALTER PROCEDURE JV_ROZRACHUNKI_PARAGRAF_POZ (
    DATA_TYP INTEGER,
    OKRES_ID INTEGER,
    DZIEN TIMESTAMP,
    KONTO_START VARCHAR(120),
    KONTO_KONIEC VARCHAR(60),
    PARAGRAF_POZ VARCHAR(40),
    T_ZAWIERA INTEGER)
RETURNS (
    ID INTEGER,
    PARAGRAF VARCHAR(60),
    WN NUMERIC(15,2),
    MA NUMERIC(15,2),
    KONTO VARCHAR(60),
    KONTO_SYNT VARCHAR(60),
    NAZWA VARCHAR(60),
    DATA_PLATNOSCI TIMESTAMP,
    DATA_OPERACJI TIMESTAMP,
    RACH_PAR VARCHAR(255),
    NUMER_DOK VARCHAR(40),
    DATA_DOKUMENTU TIMESTAMP,
    LP INTEGER,
    TRESC VARCHAR(255),
    ID_OKRESU INTEGER,
    OKRES VARCHAR(30))
AS
DECLARE VARIABLE T TIMESTAMP;
DECLARE VARIABLE K_WN NUMERIC(15,2);
DECLARE VARIABLE K_MA NUMERIC(15,2);
DECLARE VARIABLE I_PAR INTEGER;
DECLARE VARIABLE T_ROZ TIMESTAMP;
DECLARE VARIABLE PREF VARCHAR(120);
DECLARE VARIABLE ZNAK CHAR(1);
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE OD INTEGER;
DECLARE VARIABLE ZAKRES INTEGER;
BEGIN
  IF (DATA_TYP > 100) THEN
    EXIT;
  IF (DATA_TYP = 100) THEN
  BEGIN
    SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:OKRES_ID) INTO :T;
    OD = 3;
    ZAKRES = 0;
  END
  ELSE
  BEGIN
    T = COALESCE(DZIEN, CAST(CURRENT_DATE AS TIMESTAMP));
    IF (DATA_TYP = 3) THEN
      SELECT OST_DZIEN FROM KL_OSTATNI_DZIEN_OKRES(:OKRES_ID) INTO :T;
    OD = DATA_TYP;
    ZAKRES = 1;
  END
  N = CHAR_LENGTH(COALESCE(KONTO_START, ''));
  FOR SELECT R.ID, D.PARAGRAF, R.KWOTA_WN, R.KWOTA_MA, P.NAZWA_WYSWIETLANA, P.NAZWA, R.DATA_PLATNOSCI,
             R.DATA_OPERACJI, R.RACH_PAR, C.NUMER_DOK, C.DATA_DOKUMENTU, D.LP, D.TRESC, D.ID_OKRESU, K.NAZWA,
             R.PAROWANY, R.DATA_ROZLICZENIA
        FROM JV_DEKRETY D
        JOIN JV_ROZRACHUNKI R ON R.ID_DEKRET = D.ID
        JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO
        JOIN JV_DOKUMENTY C ON C.ID = D.ID_DOKUMENTU
        LEFT JOIN JV_ROK_OBRACHUNKOWY K ON K.ID = D.ID_OKRESU
       WHERE ((:PARAGRAF_POZ IS NULL AND D.PARAGRAF IS NULL)
              OR (:T_ZAWIERA = 1 AND D.PARAGRAF STARTING WITH :PARAGRAF_POZ)
              OR (:T_ZAWIERA IS DISTINCT FROM 1 AND D.PARAGRAF = :PARAGRAF_POZ))
         AND (:ZAKRES = 0 OR :KONTO_START IS NULL OR P.NAZWA_WYSWIETLANA >= :KONTO_START)
         AND (:ZAKRES = 0 OR :KONTO_KONIEC IS NULL OR P.NAZWA_WYSWIETLANA <= :KONTO_KONIEC)
         AND (:OD <> 1 OR R.DATA_OPERACJI <= :T)
         AND (:OD <> 2 OR R.DATA_PLATNOSCI <= :T)
         AND (:OD <> 3 OR D.ID_OKRESU <= :OKRES_ID)
       ORDER BY C.NUMER_DOK, D.ID
        INTO :ID, :PARAGRAF, :K_WN, :K_MA, :KONTO, :NAZWA, :DATA_PLATNOSCI, :DATA_OPERACJI, :RACH_PAR, :NUMER_DOK,
             :DATA_DOKUMENTU, :LP, :TRESC, :ID_OKRESU, :OKRES, :I_PAR, :T_ROZ
  DO
  BEGIN
    KONTO_SYNT = NULL;
    IF (DATA_TYP = 100) THEN
    BEGIN
      /* The account falls under the first prefix of the list that it begins with; a prefix
         counts only when a separator (",", N, S, W, M) follows it. */
      PREF = '';
      I = 1;
      WHILE (I <= N AND KONTO_SYNT IS NULL) DO
      BEGIN
        ZNAK = SUBSTRING(KONTO_START FROM I FOR 1);
        IF (ZNAK IN (',', 'N', 'S', 'W', 'M')) THEN
        BEGIN
          IF (PREF <> '' AND KONTO STARTING WITH PREF) THEN
            KONTO_SYNT = PREF;
          PREF = '';
        END
        ELSE
          PREF = PREF || ZNAK;
        I = I + 1;
      END
    END
    IF (DATA_TYP < 100 OR KONTO_SYNT IS NOT NULL) THEN
    BEGIN
      WN = 0;
      MA = 0;
      IF (I_PAR = 0 OR (I_PAR = 1 AND (T_ROZ IS NULL OR T_ROZ > T))) THEN
      BEGIN
        WN = COALESCE(K_WN, 0);
        MA = COALESCE(K_MA, 0);
      END
      IF (WN <> 0 OR MA <> 0) THEN
        SUSPEND;
    END
  END
END^

SET TERM ; ^
/* ---- end of settlement items ---- */

/* ---- month close ---- */
SET TERM ^ ;

CREATE OR ALTER PROCEDURE JV_STANKONT_MIESIAC (
    OKRES_ID INTEGER)
RETURNS (
    REKORD INTEGER)
AS
DECLARE VARIABLE POPRZEDNI INTEGER;
DECLARE VARIABLE KONTO_ID INTEGER;
DECLARE VARIABLE WN NUMERIC(18,2);
DECLARE VARIABLE MA NUMERIC(18,2);
DECLARE VARIABLE BO_WN NUMERIC(18,2);
DECLARE VARIABLE BO_MA NUMERIC(18,2);
DECLARE VARIABLE NARAST_WN NUMERIC(18,2);
DECLARE VARIABLE NARAST_MA NUMERIC(18,2);
BEGIN
  /* The states of one month from its postings and the states of the month before, which
     describe every earlier month; the caller knows them current. Returns the rows the
     table then holds, as the whole rebuild does. */
  DELETE FROM JV_STANKONT WHERE ID_OKRES >= :OKRES_ID;
  SELECT MAX(ID) FROM JV_ROK_OBRACHUNKOWY WHERE ID < :OKRES_ID INTO :POPRZEDNI;
  FOR SELECT X.KONTO, SUM(X.WN), SUM(X.MA), SUM(X.BO_WN), SUM(X.BO_MA), SUM(X.NARAST_WN), SUM(X.NARAST_MA)
        FROM (SELECT D.ID_KONTO_WN, D.KWOTA, 0, 0, 0, 0, 0
                FROM JV_DEKRETY D
               WHERE D.ID_OKRESU = :OKRES_ID
              UNION ALL
              SELECT D.ID_KONTO_MA, 0, D.KWOTA, 0, 0, 0, 0
                FROM JV_DEKRETY D
               WHERE D.ID_OKRESU = :OKRES_ID
              UNION ALL
              SELECT S.ID_KONTO, 0, 0, S.BO_WN, S.BO_MA, S.NARAST_WN, S.NARAST_MA
                FROM JV_STANKONT S
               WHERE S.ID_OKRES = :POPRZEDNI) X (KONTO, WN, MA, BO_WN, BO_MA, NARAST_WN, NARAST_MA)
       WHERE X.KONTO > 0
       GROUP BY X.KONTO
        INTO :KONTO_ID, :WN, :MA, :BO_WN, :BO_MA, :NARAST_WN, :NARAST_MA
  DO
  BEGIN
    IF (OKRES_ID = 0) THEN
    BEGIN
      BO_WN = WN;
      BO_MA = MA;
    END
    NARAST_WN = NARAST_WN + WN;
    NARAST_MA = NARAST_MA + MA;
    IF (WN <> 0 OR MA <> 0 OR NARAST_WN <> 0 OR NARAST_MA <> 0) THEN
      INSERT INTO JV_STANKONT (ID, ID_KONTO, ID_OKRES, BO_WN, BO_MA, MIES_WN, MIES_MA, NARAST_WN, NARAST_MA)
      VALUES (GEN_ID(GEN_JV_STANKONT_ID, 1), :KONTO_ID, :OKRES_ID, :BO_WN, :BO_MA, :WN, :MA, :NARAST_WN, :NARAST_MA);
  END
  SELECT COUNT(*) FROM JV_STANKONT WHERE ID > 0 INTO :REKORD;
  UPDATE OR INSERT INTO JV_STANKONT_ZAKRES (ID, OKRES_ID) VALUES (0, :OKRES_ID) MATCHING (ID);
  IF (REKORD > 0) THEN
    SUSPEND;
END^

SET TERM ; ^
/* ---- end of month close ---- */

/* ---- VAT invoices: the closed VAT month ---- */
CREATE EXCEPTION RE_MIESIAC_ZAMKNIETY 'Miesiąc jest zamknięty !!! Niemożliwa zmiana,dopis,kasowanie!!!';

SET TERM ^ ;

CREATE OR ALTER TRIGGER DOK_FZ_BIUD_VAT FOR DOK_FZ
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.ID_OKRESU IS NOT DISTINCT FROM OLD.ID_OKRESU
        AND NEW.ID_OKRESU_VAT IS NOT DISTINCT FROM OLD.ID_OKRESU_VAT
        AND NEW.ID_REJESTRU IS NOT DISTINCT FROM OLD.ID_REJESTRU
        AND NEW.NR_FAKTURY IS NOT DISTINCT FROM OLD.NR_FAKTURY
        AND NEW.NR_WLASNY IS NOT DISTINCT FROM OLD.NR_WLASNY
        AND NEW.ID_KONTRAHENTA IS NOT DISTINCT FROM OLD.ID_KONTRAHENTA
        AND NEW.KOREKTA IS NOT DISTINCT FROM OLD.KOREKTA
        AND NEW.DATA_WYSTAWIENIA IS NOT DISTINCT FROM OLD.DATA_WYSTAWIENIA
        AND NEW.DATA_WPLYNIECIA IS NOT DISTINCT FROM OLD.DATA_WPLYNIECIA
        AND NEW.NETTO_REJ IS NOT DISTINCT FROM OLD.NETTO_REJ
        AND NEW.VAT_REJ IS NOT DISTINCT FROM OLD.VAT_REJ
        AND NEW.BRUTTO_REJ IS NOT DISTINCT FROM OLD.BRUTTO_REJ
        AND NEW.NETTO IS NOT DISTINCT FROM OLD.NETTO
        AND NEW.VAT IS NOT DISTINCT FROM OLD.VAT
        AND NEW.BRUTTO IS NOT DISTINCT FROM OLD.BRUTTO) THEN
      EXIT;
  IF ((NOT INSERTING AND EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY R
                                 WHERE R.ZAVATOWANY = 1 AND R.ID >= OLD.ID_OKRESU_VAT))
      OR (NOT DELETING AND EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY R
                                   WHERE R.ZAVATOWANY = 1 AND R.ID >= NEW.ID_OKRESU_VAT))) THEN
    EXCEPTION RE_MIESIAC_ZAMKNIETY;
END^

CREATE OR ALTER TRIGGER DOK_FS_BIUD_VAT FOR DOK_FS
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.ID_OKRESU IS NOT DISTINCT FROM OLD.ID_OKRESU
        AND NEW.ID_OKRESU_VAT IS NOT DISTINCT FROM OLD.ID_OKRESU_VAT
        AND NEW.ID_REJESTRU IS NOT DISTINCT FROM OLD.ID_REJESTRU
        AND NEW.NR_FAKTURY IS NOT DISTINCT FROM OLD.NR_FAKTURY
        AND NEW.NR_WLASNY IS NOT DISTINCT FROM OLD.NR_WLASNY
        AND NEW.ID_KONTRAHENTA IS NOT DISTINCT FROM OLD.ID_KONTRAHENTA
        AND NEW.KOREKTA IS NOT DISTINCT FROM OLD.KOREKTA
        AND NEW.DATA_WYSTAWIENIA IS NOT DISTINCT FROM OLD.DATA_WYSTAWIENIA
        AND NEW.DATA_SPRZEDAZY IS NOT DISTINCT FROM OLD.DATA_SPRZEDAZY
        AND NEW.NETTO_REJ IS NOT DISTINCT FROM OLD.NETTO_REJ
        AND NEW.VAT_REJ IS NOT DISTINCT FROM OLD.VAT_REJ
        AND NEW.BRUTTO_REJ IS NOT DISTINCT FROM OLD.BRUTTO_REJ
        AND NEW.NETTO IS NOT DISTINCT FROM OLD.NETTO
        AND NEW.VAT IS NOT DISTINCT FROM OLD.VAT
        AND NEW.BRUTTO IS NOT DISTINCT FROM OLD.BRUTTO) THEN
      EXIT;
  IF ((NOT INSERTING AND EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY R
                                 WHERE R.ZAVATOWANY = 1 AND R.ID >= OLD.ID_OKRESU_VAT))
      OR (NOT DELETING AND EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY R
                                   WHERE R.ZAVATOWANY = 1 AND R.ID >= NEW.ID_OKRESU_VAT))) THEN
    EXCEPTION RE_MIESIAC_ZAMKNIETY;
END^

CREATE OR ALTER TRIGGER RE_FZ_BIUD_VAT FOR RE_FZ
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE OKRES_VAT INTEGER;
BEGIN
  IF (NOT INSERTING) THEN
  BEGIN
    OKRES_VAT = NULL;
    SELECT F.ID_OKRESU_VAT FROM DOK_FZ F WHERE F.ID = OLD.ID_FAKTURY INTO :OKRES_VAT;
    IF (EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY R WHERE R.ZAVATOWANY = 1 AND R.ID >= :OKRES_VAT)) THEN
      EXCEPTION RE_MIESIAC_ZAMKNIETY;
  END
  IF (NOT DELETING) THEN
  BEGIN
    OKRES_VAT = NULL;
    SELECT F.ID_OKRESU_VAT FROM DOK_FZ F WHERE F.ID = NEW.ID_FAKTURY INTO :OKRES_VAT;
    IF (EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY R WHERE R.ZAVATOWANY = 1 AND R.ID >= :OKRES_VAT)) THEN
      EXCEPTION RE_MIESIAC_ZAMKNIETY;
  END
END^

CREATE OR ALTER TRIGGER RE_FS_BIUD_VAT FOR RE_FS
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE OKRES_VAT INTEGER;
BEGIN
  IF (NOT INSERTING) THEN
  BEGIN
    OKRES_VAT = NULL;
    SELECT F.ID_OKRESU_VAT FROM DOK_FS F WHERE F.ID = OLD.ID_FAKTURY INTO :OKRES_VAT;
    IF (EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY R WHERE R.ZAVATOWANY = 1 AND R.ID >= :OKRES_VAT)) THEN
      EXCEPTION RE_MIESIAC_ZAMKNIETY;
  END
  IF (NOT DELETING) THEN
  BEGIN
    OKRES_VAT = NULL;
    SELECT F.ID_OKRESU_VAT FROM DOK_FS F WHERE F.ID = NEW.ID_FAKTURY INTO :OKRES_VAT;
    IF (EXISTS(SELECT 1 FROM JV_ROK_OBRACHUNKOWY R WHERE R.ZAVATOWANY = 1 AND R.ID >= :OKRES_VAT)) THEN
      EXCEPTION RE_MIESIAC_ZAMKNIETY;
  END
END^

SET TERM ; ^
/* ---- end of VAT invoices ---- */

/* ---- stockroom: the layers of an item and the value of a document ---- */
SET TERM ^ ;

CREATE OR ALTER PROCEDURE XQ_STAN_INDEKSU (
    OKRES INTEGER,
    MAGAZYN INTEGER,
    INDEKS INTEGER)
RETURNS (
    WARTOSC NUMERIC(15,2),
    ILOSC NUMERIC(15,4),
    ID_MIARY INTEGER,
    CENA NUMERIC(15,2),
    DATA_PRZYJECIA TIMESTAMP,
    SERIA VARCHAR(25))
AS
BEGIN
  FOR SELECT B.ID_MIARY, B.SERIA, B.CENA, B.DATA_PRZ, SUM(B.ILOSC * A.ZNAK), SUM(B.WARTOSC * A.ZNAK)
      FROM XQ_DOK_POZ B JOIN XQ_DOKUMENTY A ON A.ID = B.ID_DOKUMENTU
      WHERE B.ID_INDEKSU = :INDEKS AND A.ID_OKRESU = :OKRES AND A.ID_MAGAZYNU = :MAGAZYN
      GROUP BY B.ID_MIARY, B.SERIA, B.CENA, B.DATA_PRZ
      INTO :ID_MIARY, :SERIA, :CENA, :DATA_PRZYJECIA, :ILOSC, :WARTOSC
  DO
    SUSPEND;
END^

CREATE OR ALTER PROCEDURE XQ_WARTOSC_DOK (
    MAGAZYN INTEGER,
    DOKUMENT INTEGER,
    OKRES INTEGER)
RETURNS (
    ID INTEGER,
    WARTOSC NUMERIC(15,4))
AS
BEGIN
  FOR SELECT A.ID, SUM(B.WARTOSC)
      FROM XQ_DOK_POZ B JOIN XQ_DOKUMENTY A ON A.ID = B.ID_DOKUMENTU
      WHERE A.ID = :DOKUMENT AND A.ID_OKRESU = :OKRES AND A.ID_MAGAZYNU = :MAGAZYN
      GROUP BY A.ID
      INTO :ID, :WARTOSC
  DO
    SUSPEND;
END^

SET TERM ; ^
/* ---- end of stockroom ---- */

/* ---- transfers: the grouping of a batch's transfers per counterparty account ---- */
SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_PRZELEWY_GRUPOWANIE (
    I_DATA_REALIZACJI TIMESTAMP,
    I_KOLEJNY CHAR(1),
    I_TRESC_GRUPOWANIA VARCHAR(15))
RETURNS (
    ID INTEGER,
    ID_KONTRAHENTA INTEGER,
    ID_KONTA_BANK INTEGER,
    ID_DOKUMENTU_JV INTEGER,
    WN VARCHAR(40),
    WARTOSC NUMERIC(15,4),
    ID_KONTA_FIRMY INTEGER,
    DATA_REALIZACJI TIMESTAMP,
    KOLEJNY CHAR(1),
    TRESC1 VARCHAR(120),
    PARAGRAF VARCHAR(40),
    NR_FAKTURY VARCHAR(30),
    KONTRAHENT_NAZWA VARCHAR(100),
    KONTRAHENT_KONTO VARCHAR(60),
    KONTRAHENT_NAZWABANKU VARCHAR(60),
    SYMBOL_NAZWA VARCHAR(5),
    KONTRAHENT_SKROT VARCHAR(60))
AS
DECLARE VARIABLE R_ID INTEGER;
DECLARE VARIABLE R_KONTR INTEGER;
DECLARE VARIABLE R_KONTO INTEGER;
DECLARE VARIABLE R_DOK INTEGER;
DECLARE VARIABLE R_WN VARCHAR(40);
DECLARE VARIABLE R_WARTOSC NUMERIC(15,4);
DECLARE VARIABLE R_FIRMA INTEGER;
DECLARE VARIABLE R_TRESC VARCHAR(120);
DECLARE VARIABLE R_PARAGRAF VARCHAR(40);
DECLARE VARIABLE R_NAZWA VARCHAR(100);
DECLARE VARIABLE R_KONTO_NR VARCHAR(60);
DECLARE VARIABLE R_BANK VARCHAR(60);
DECLARE VARIABLE R_SYMBOL VARCHAR(5);
DECLARE VARIABLE R_SKROT VARCHAR(60);
DECLARE VARIABLE T VARCHAR(1000);
DECLARE VARIABLE JEST INTEGER;
BEGIN
  /* One transfer per counterparty account: the amounts summed, the texts joined behind the
     grouping text as far as the 120 characters of a transfer text reach. */
  JEST = 0;
  FOR SELECT A.ID, A.ID_KONTRAHENTA, A.ID_KONTA_BANK, A.ID_DOKUMENTU_JV, A.WN, A.WARTOSC, A.ID_KONTA_FIRMY, A.TRESC1,
             A.PARAGRAF, B.PELNA, C.KONTO, C.NAZWA, SUBSTRING(B.KOD_JV FROM 1 FOR 5), B.SKROT
      FROM PR_PRZELEWY_ZREALIZOWANE A
      JOIN KL_KONTAKT B ON B.ID = A.ID_KONTRAHENTA
      JOIN KL_BANK_KONTO C ON C.ID = A.ID_KONTA_BANK
      WHERE A.DATA_REALIZACJI = :I_DATA_REALIZACJI AND A.KOLEJNY = :I_KOLEJNY
      ORDER BY A.ID_KONTRAHENTA, A.ID_KONTA_BANK, A.ID
      INTO :R_ID, :R_KONTR, :R_KONTO, :R_DOK, :R_WN, :R_WARTOSC, :R_FIRMA, :R_TRESC, :R_PARAGRAF, :R_NAZWA, :R_KONTO_NR,
           :R_BANK, :R_SYMBOL, :R_SKROT
  DO
  BEGIN
    IF (JEST = 1 AND (R_KONTR IS DISTINCT FROM ID_KONTRAHENTA OR R_KONTO IS DISTINCT FROM ID_KONTA_BANK)) THEN
    BEGIN
      TRESC1 = SUBSTRING(T FROM 1 FOR 120);
      SUSPEND;
      JEST = 0;
    END
    IF (JEST = 0) THEN
    BEGIN
      ID = R_ID;
      ID_KONTRAHENTA = R_KONTR;
      ID_KONTA_BANK = R_KONTO;
      ID_DOKUMENTU_JV = R_DOK;
      WN = R_WN;
      WARTOSC = 0;
      ID_KONTA_FIRMY = R_FIRMA;
      DATA_REALIZACJI = I_DATA_REALIZACJI;
      KOLEJNY = I_KOLEJNY;
      PARAGRAF = R_PARAGRAF;
      NR_FAKTURY = NULL;
      KONTRAHENT_NAZWA = R_NAZWA;
      KONTRAHENT_KONTO = R_KONTO_NR;
      KONTRAHENT_NAZWABANKU = R_BANK;
      SYMBOL_NAZWA = R_SYMBOL;
      KONTRAHENT_SKROT = R_SKROT;
      T = SUBSTRING(COALESCE(I_TRESC_GRUPOWANIA, '') FROM 1 FOR 120);
      JEST = 1;
    END
    WARTOSC = WARTOSC + COALESCE(R_WARTOSC, 0);
    IF (R_TRESC IS NOT NULL AND CHAR_LENGTH(T) < 120) THEN
      T = T || R_TRESC || ' , ';
  END
  IF (JEST = 1) THEN
  BEGIN
    TRESC1 = SUBSTRING(T FROM 1 FOR 120);
    SUSPEND;
  END
END^

SET TERM ; ^
/* ---- end of transfers ---- */
/* ---- VAT registers: the completeness check ---- */
SET TERM ^ ;

CREATE OR ALTER PROCEDURE RE_KOMPLET_FZ (
    OKRES INTEGER)
RETURNS (
    ID_FAKTURY INTEGER,
    NR_FAKTURY VARCHAR(40),
    NR_DOKUMENTU_JV VARCHAR(40),
    BRUTTO_FAKTURY NUMERIC(15,4),
    NETTO_FAKTURY NUMERIC(15,4),
    ID_DOKUMENTU_JV INTEGER,
    ID_PZ INTEGER,
    NR_PZ INTEGER,
    NETTO_PZ NUMERIC(15,4),
    UWAGA VARCHAR(40))
AS
DECLARE VARIABLE Z_XQ INTEGER;
BEGIN
  /* The receipts are the stock documents (receipt code 1) when the library takes them from
     the materials program, else its own. */
  Z_XQ = 0;
  SELECT FIRST 1 COALESCE(CZY_PZ_Z_XQ, 0) FROM RE_PARAMETRY INTO :Z_XQ;
  Z_XQ = COALESCE(Z_XQ, 0);

  ID_PZ = NULL; NR_PZ = NULL; NETTO_PZ = NULL;
  UWAGA = ' Zerowy dokument w JV';
  FOR SELECT F.ID, F.NR_FAKTURY, D.NUMER_DOK, F.BRUTTO_REJ, F.NETTO_REJ, D.ID
      FROM DOK_FZ F JOIN JV_DOKUMENTY D ON D.ID = F.ID_DOKUMENTU_JV
      WHERE F.ID_OKRESU = :OKRES AND D.SUMA_WINIEN = 0 AND D.SUMA_MA = 0
      ORDER BY F.ID
      INTO :ID_FAKTURY, :NR_FAKTURY, :NR_DOKUMENTU_JV, :BRUTTO_FAKTURY, :NETTO_FAKTURY, :ID_DOKUMENTU_JV
  DO SUSPEND;

  NR_DOKUMENTU_JV = '------'; ID_DOKUMENTU_JV = NULL;
  UWAGA = 'Brak dokumentu JV !';
  FOR SELECT F.ID, F.NR_FAKTURY, F.BRUTTO_REJ, F.NETTO_REJ
      FROM DOK_FZ F
      WHERE F.ID_OKRESU = :OKRES
        AND (F.ID_DOKUMENTU_JV IS NULL OR NOT EXISTS (SELECT 1 FROM JV_DOKUMENTY D WHERE D.ID = F.ID_DOKUMENTU_JV))
      ORDER BY F.ID
      INTO :ID_FAKTURY, :NR_FAKTURY, :BRUTTO_FAKTURY, :NETTO_FAKTURY
  DO SUSPEND;

  NR_DOKUMENTU_JV = '';
  UWAGA = 'Sa PZ-tki  a  Faktura NIEKOMPLETNA ?';
  IF (Z_XQ = 1) THEN
    FOR SELECT F.ID, F.NR_FAKTURY, F.NETTO_REJ, F.BRUTTO_REJ, P.ID, P.NR_DOKUMENTU, P.WARTOSC
        FROM DOK_FZ F JOIN XQ_DOKUMENTY P ON P.ID_FAKTURY = F.ID AND P.ID_KODU_DOK = 1
        WHERE F.ID_OKRESU = :OKRES AND F.KOMPLET_PZ = 0
        ORDER BY F.ID, P.ID
        INTO :ID_FAKTURY, :NR_FAKTURY, :NETTO_FAKTURY, :BRUTTO_FAKTURY, :ID_PZ, :NR_PZ, :NETTO_PZ
    DO SUSPEND;
  ELSE
    FOR SELECT F.ID, F.NR_FAKTURY, F.NETTO_REJ, F.BRUTTO_REJ, P.ID, P.NR_DOKUMENTU, P.WARTOSC
        FROM DOK_FZ F JOIN RE_PZ P ON P.ID_FAKTURY = F.ID
        WHERE F.ID_OKRESU = :OKRES AND F.KOMPLET_PZ = 0
        ORDER BY F.ID, P.ID
        INTO :ID_FAKTURY, :NR_FAKTURY, :NETTO_FAKTURY, :BRUTTO_FAKTURY, :ID_PZ, :NR_PZ, :NETTO_PZ
    DO SUSPEND;

  NR_DOKUMENTU_JV = NULL; ID_PZ = NULL; NR_PZ = 0; NETTO_PZ = 0;
  UWAGA = 'Kompletna faktura a brak PZ-tek !';
  FOR SELECT F.ID, F.NR_FAKTURY, F.NETTO_REJ, F.BRUTTO_REJ
      FROM DOK_FZ F
      WHERE F.ID_OKRESU = :OKRES AND F.KOMPLET_PZ = 1
        AND ((:Z_XQ = 1 AND NOT EXISTS (SELECT 1 FROM XQ_DOKUMENTY P WHERE P.ID_FAKTURY = F.ID AND P.ID_KODU_DOK = 1))
          OR (:Z_XQ <> 1 AND NOT EXISTS (SELECT 1 FROM RE_PZ P WHERE P.ID_FAKTURY = F.ID)))
      ORDER BY F.ID
      INTO :ID_FAKTURY, :NR_FAKTURY, :NETTO_FAKTURY, :BRUTTO_FAKTURY
  DO SUSPEND;
END^

CREATE OR ALTER PROCEDURE RE_KOMPLET_FS (
    OKRES INTEGER)
RETURNS (
    ID_FAKTURY INTEGER,
    NR_FAKTURY VARCHAR(40),
    NR_DOKUMENTU_JV VARCHAR(40),
    BRUTTO_FAKTURY NUMERIC(15,4),
    NETTO_FAKTURY NUMERIC(15,4),
    ID_DOKUMENTU_JV INTEGER,
    ID_PZ INTEGER,
    NR_PZ INTEGER,
    NETTO_PZ NUMERIC(15,4),
    UWAGA VARCHAR(40))
AS
BEGIN
  ID_PZ = NULL; NR_PZ = NULL; NETTO_PZ = NULL;
  UWAGA = ' Zerowy dokument w JV';
  FOR SELECT F.ID, F.NR_FAKTURY, D.NUMER_DOK, F.BRUTTO_REJ, F.NETTO_REJ, D.ID
      FROM DOK_FS F JOIN JV_DOKUMENTY D ON D.ID = F.ID_DOKUMENTU_JV
      WHERE F.ID_OKRESU = :OKRES AND D.SUMA_WINIEN = 0 AND D.SUMA_MA = 0
      ORDER BY F.ID
      INTO :ID_FAKTURY, :NR_FAKTURY, :NR_DOKUMENTU_JV, :BRUTTO_FAKTURY, :NETTO_FAKTURY, :ID_DOKUMENTU_JV
  DO SUSPEND;

  NR_DOKUMENTU_JV = '------'; ID_DOKUMENTU_JV = NULL;
  UWAGA = 'Brak dokumentu JV !';
  FOR SELECT F.ID, F.NR_FAKTURY, F.BRUTTO_REJ, F.NETTO_REJ
      FROM DOK_FS F
      WHERE F.ID_OKRESU = :OKRES
        AND (F.ID_DOKUMENTU_JV IS NULL OR NOT EXISTS (SELECT 1 FROM JV_DOKUMENTY D WHERE D.ID = F.ID_DOKUMENTU_JV))
      ORDER BY F.ID
      INTO :ID_FAKTURY, :NR_FAKTURY, :BRUTTO_FAKTURY, :NETTO_FAKTURY
  DO SUSPEND;
END^

SET TERM ; ^
/* ---- end of VAT registers ---- */

/* ---- settlements and RB reports in fewer passes: interest totals, RB-27 and RB-28 lines ---- */
SET TERM ^ ;

/* Interest on overdue groups of settlement items. Mode 1 (ROZLICZONY = 1): pairs settled after
   DATA_1 and up to DATA_2, a group per key, ending on its settlement date; mode 0: open items, a
   group per bill number and key, ending on DATA_1. Each item belongs to one group. The due side
   (debit on a receivable account, credit on a liability account) must exceed the other side;
   only positive amounts count. A group earns on the days of (due date, end date] that fall in
   [DATA_OD, DATA_DO] of each rate entry: net x rate x days / 36600, rounded half away from zero
   per entry. One grouped pass over the items; only the rate entries overlapping a group's period
   are read, along the index on DATA_OD, bounded below by the longest entry. SUMOWANIE = 1 gives
   one total row per account: the groups come account by account from the grouping, each beside
   its overlapping entries, and are summed as they come. */
CREATE OR ALTER PROCEDURE JV_ODSETKI_WYKAZ (
    KONTO_ROZ INTEGER,
    ROZLICZONY INTEGER,
    DATA_1 TIMESTAMP,
    DATA_2 TIMESTAMP,
    SUMOWANIE INTEGER)
RETURNS (
    ID INTEGER,
    KONTO VARCHAR(60),
    NUMER VARCHAR(40),
    NAZWA VARCHAR(60),
    NUMER_RACH VARCHAR(255),
    WN NUMERIC(15,2),
    MA NUMERIC(15,2),
    ODSETKI_WN NUMERIC(15,2),
    ODSETKI_MA NUMERIC(15,2),
    STOPA NUMERIC(15,2),
    DATA_OD TIMESTAMP,
    DATA_DO TIMESTAMP,
    DATA_PLATNOSCI TIMESTAMP,
    DATA_ROZLICZENIA TIMESTAMP,
    ILOSC_DNI INTEGER)
AS
DECLARE VARIABLE G_KONTO INTEGER;
DECLARE VARIABLE G_SYMBOL VARCHAR(60);
DECLARE VARIABLE G_NAZWA VARCHAR(60);
DECLARE VARIABLE G_NZ INTEGER;
DECLARE VARIABLE G_KLUCZ INTEGER;
DECLARE VARIABLE G_RACH VARCHAR(255);
DECLARE VARIABLE S_WN NUMERIC(18,2);
DECLARE VARIABLE S_MA NUMERIC(18,2);
DECLARE VARIABLE G_PLAT TIMESTAMP;
DECLARE VARIABLE G_ROZL TIMESTAMP;
DECLARE VARIABLE NETTO NUMERIC(18,2);
DECLARE VARIABLE KONIEC TIMESTAMP;
DECLARE VARIABLE R_OD TIMESTAMP;
DECLARE VARIABLE R_DO TIMESTAMP;
DECLARE VARIABLE R_STAWKA NUMERIC(15,2);
DECLARE VARIABLE P_OD DATE;
DECLARE VARIABLE P_DO DATE;
DECLARE VARIABLE DNI INTEGER;
DECLARE VARIABLE ODS NUMERIC(18,2);
DECLARE VARIABLE T_KONTO INTEGER;
DECLARE VARIABLE T_SYMBOL VARCHAR(60);
DECLARE VARIABLE T_NAZWA VARCHAR(60);
DECLARE VARIABLE T_WN NUMERIC(18,2) = 0;
DECLARE VARIABLE T_MA NUMERIC(18,2) = 0;
DECLARE VARIABLE T_OWN NUMERIC(18,2) = 0;
DECLARE VARIABLE T_OMA NUMERIC(18,2) = 0;
DECLARE VARIABLE TRYB INTEGER;
DECLARE VARIABLE DLUGOSC INTEGER;
DECLARE VARIABLE G_GRUPA INTEGER;
DECLARE VARIABLE T_GRUPA INTEGER;
BEGIN
  TRYB = IIF(ROZLICZONY = 1, 1, 0);
  /* The earliest start of an entry that can overlap a period beginning on a given day. */
  DLUGOSC = NULL;
  SELECT CAST(CEILING(MAX(O.DATA_DO - O.DATA_OD)) AS INTEGER) + 1 FROM JV_ODSETKI O INTO :DLUGOSC;
  DLUGOSC = COALESCE(DLUGOSC, 0);
  IF (SUMOWANIE = 1) THEN
  BEGIN
    /* Totals by account in one pass: each group (its items grouped by account, key and bill,
       account by account, its lowest item naming it) beside every overlapping rate entry, or
       beside none; the net amount counts once a group, the interest entry by entry, rounded as
       the rows below are. */
    FOR SELECT G.K, G.SYMBOL, G.NAZ, G.NZ, G.GRUPA, G.NETTO,
               IIF(MINVALUE(G.KONIEC, CAST(O.DATA_DO AS DATE)) - MAXVALUE(G.PLAT, CAST(O.DATA_OD AS DATE) - 1) > 0,
                   ROUND(G.NETTO * CAST(O.STAWKA AS NUMERIC(15,2))
                         * CAST(MINVALUE(G.KONIEC, CAST(O.DATA_DO AS DATE)) - MAXVALUE(G.PLAT, CAST(O.DATA_OD AS DATE) - 1) AS INTEGER)
                         / 36600, 2), 0)
        FROM (SELECT Y.K, P.NAZWA_WYSWIETLANA, P.NAZWA, P.NALEZ_ZOB, Y.GRUPA,
                     IIF(P.NALEZ_ZOB = 1, Y.WN - Y.MA, Y.MA - Y.WN), CAST(IIF(P.NALEZ_ZOB = 1, Y.PW, Y.PM) AS DATE),
                     CAST(IIF(:TRYB = 1, Y.ROZL, :DATA_1) AS DATE)
                FROM (SELECT R.ID_KONTO, R.KLUCZ, IIF(:TRYB = 1, NULL, R.RACH_PAR), MIN(R.ID),
                             SUM(IIF(R.KWOTA_WN > 0, R.KWOTA_WN, 0)), SUM(IIF(R.KWOTA_MA > 0, R.KWOTA_MA, 0)),
                             MAX(IIF(R.KWOTA_WN > 0, R.DATA_PLATNOSCI, NULL)), MAX(IIF(R.KWOTA_MA > 0, R.DATA_PLATNOSCI, NULL)),
                             MAX(R.DATA_ROZLICZENIA)
                        FROM JV_ROZRACHUNKI R
                       WHERE ((:TRYB = 1 AND R.KLUCZ > 0 AND R.DATA_PLATNOSCI < R.DATA_ROZLICZENIA
                               AND R.DATA_ROZLICZENIA > :DATA_1 AND R.DATA_ROZLICZENIA <= :DATA_2)
                           OR (:TRYB = 0 AND R.DATA_ROZLICZENIA IS NULL))
                         AND (COALESCE(:KONTO_ROZ, 0) <= 0 OR R.ID_KONTO = :KONTO_ROZ
                           OR R.ID_KONTO IN (SELECT C.ID FROM JV_PLANKONT C WHERE C.ID_NAD = :KONTO_ROZ))
                       GROUP BY 1, 2, 3
                       ORDER BY 1, 2, 3) Y (K, KLUCZ, RACH, GRUPA, WN, MA, PW, PM, ROZL)
                JOIN JV_PLANKONT P ON P.ID = Y.K
               WHERE P.NALEZ_ZOB IN (1, 2)) G (K, SYMBOL, NAZ, NZ, GRUPA, NETTO, PLAT, KONIEC)
        LEFT JOIN JV_ODSETKI O ON O.DATA_OD < G.KONIEC + 1 AND O.DATA_OD >= G.PLAT + 1 - :DLUGOSC
                              AND O.DATA_DO >= G.PLAT + 1
       WHERE G.NETTO > 0
        INTO :G_KONTO, :G_SYMBOL, :G_NAZWA, :G_NZ, :G_GRUPA, :NETTO, :ODS
    DO
    BEGIN
      IF (G_KONTO IS DISTINCT FROM T_KONTO) THEN
      BEGIN
        IF (T_KONTO IS NOT NULL AND (T_OWN > 0 OR T_OMA > 0)) THEN
        BEGIN
          ID = T_KONTO; KONTO = T_SYMBOL; NUMER = NULL; NAZWA = T_NAZWA; NUMER_RACH = '';
          WN = T_WN; MA = T_MA; ODSETKI_WN = T_OWN; ODSETKI_MA = T_OMA;
          STOPA = NULL; DATA_OD = NULL; DATA_DO = NULL; DATA_PLATNOSCI = NULL; DATA_ROZLICZENIA = NULL;
          ILOSC_DNI = NULL;
          SUSPEND;
        END
        T_KONTO = G_KONTO; T_SYMBOL = G_SYMBOL; T_NAZWA = G_NAZWA;
        T_WN = 0; T_MA = 0; T_OWN = 0; T_OMA = 0;
      END
      IF (G_GRUPA IS DISTINCT FROM T_GRUPA) THEN
      BEGIN
        T_GRUPA = G_GRUPA;
        IF (G_NZ = 1) THEN T_WN = T_WN + NETTO; ELSE T_MA = T_MA + NETTO;
      END
      IF (G_NZ = 1) THEN T_OWN = T_OWN + COALESCE(ODS, 0); ELSE T_OMA = T_OMA + COALESCE(ODS, 0);
    END
    IF (T_KONTO IS NOT NULL AND (T_OWN > 0 OR T_OMA > 0)) THEN
    BEGIN
      ID = T_KONTO; KONTO = T_SYMBOL; NUMER = NULL; NAZWA = T_NAZWA; NUMER_RACH = '';
      WN = T_WN; MA = T_MA; ODSETKI_WN = T_OWN; ODSETKI_MA = T_OMA;
      STOPA = NULL; DATA_OD = NULL; DATA_DO = NULL; DATA_PLATNOSCI = NULL; DATA_ROZLICZENIA = NULL;
      ILOSC_DNI = NULL;
      SUSPEND;
    END
    EXIT;
  END
  FOR SELECT G.K, G.SYMBOL, G.NAZ, G.NZ, G.KLUCZ, G.RACH, SUM(G.WN), SUM(G.MA), MAX(G.PLAT), MAX(G.ROZL)
      FROM (SELECT P.ID AS K, P.NAZWA_WYSWIETLANA AS SYMBOL, P.NAZWA AS NAZ, P.NALEZ_ZOB AS NZ, R.KLUCZ AS KLUCZ,
                   IIF(:TRYB = 1, NULL, R.RACH_PAR) AS RACH,
                   IIF(R.KWOTA_WN > 0, R.KWOTA_WN, 0) AS WN,
                   IIF(R.KWOTA_MA > 0, R.KWOTA_MA, 0) AS MA,
                   IIF((P.NALEZ_ZOB = 1 AND R.KWOTA_WN > 0) OR (P.NALEZ_ZOB = 2 AND R.KWOTA_MA > 0),
                       R.DATA_PLATNOSCI, NULL) AS PLAT,
                   R.DATA_ROZLICZENIA AS ROZL
            FROM JV_ROZRACHUNKI R
            JOIN JV_PLANKONT P ON P.ID = R.ID_KONTO
            WHERE P.NALEZ_ZOB IN (1, 2)
              AND (COALESCE(:KONTO_ROZ, 0) <= 0 OR P.ID = :KONTO_ROZ OR P.ID_NAD = :KONTO_ROZ)
              AND ((:TRYB = 1 AND R.KLUCZ > 0 AND R.DATA_PLATNOSCI < R.DATA_ROZLICZENIA
                    AND R.DATA_ROZLICZENIA > :DATA_1 AND R.DATA_ROZLICZENIA <= :DATA_2)
                OR (:TRYB = 0 AND R.DATA_ROZLICZENIA IS NULL))) G
      GROUP BY G.K, G.SYMBOL, G.NAZ, G.NZ, G.KLUCZ, G.RACH
      ORDER BY G.K, G.KLUCZ, G.RACH
      INTO :G_KONTO, :G_SYMBOL, :G_NAZWA, :G_NZ, :G_KLUCZ, :G_RACH, :S_WN, :S_MA, :G_PLAT, :G_ROZL
  DO
  BEGIN
    IF (SUMOWANIE = 1 AND G_KONTO IS DISTINCT FROM T_KONTO) THEN
    BEGIN
      IF (T_KONTO IS NOT NULL AND (T_OWN > 0 OR T_OMA > 0)) THEN
      BEGIN
        ID = T_KONTO; KONTO = T_SYMBOL; NUMER = NULL; NAZWA = T_NAZWA; NUMER_RACH = '';
        WN = T_WN; MA = T_MA; ODSETKI_WN = T_OWN; ODSETKI_MA = T_OMA;
        STOPA = NULL; DATA_OD = NULL; DATA_DO = NULL; DATA_PLATNOSCI = NULL; DATA_ROZLICZENIA = NULL;
        ILOSC_DNI = NULL;
        SUSPEND;
      END
      T_KONTO = G_KONTO; T_SYMBOL = G_SYMBOL; T_NAZWA = G_NAZWA;
      T_WN = 0; T_MA = 0; T_OWN = 0; T_OMA = 0;
    END
    NETTO = IIF(G_NZ = 1, S_WN - S_MA, S_MA - S_WN);
    IF (NETTO > 0) THEN
    BEGIN
      KONIEC = IIF(TRYB = 1, G_ROZL, DATA_1);
      IF (SUMOWANIE = 1) THEN
      BEGIN
        IF (G_NZ = 1) THEN T_WN = T_WN + NETTO; ELSE T_MA = T_MA + NETTO;
      END
      IF (G_PLAT IS NOT NULL AND KONIEC IS NOT NULL) THEN
        FOR SELECT O.DATA_OD, O.DATA_DO, CAST(O.STAWKA AS NUMERIC(15,2))
            FROM JV_ODSETKI O
            WHERE O.DATA_OD < CAST(:KONIEC AS DATE) + 1 AND O.DATA_OD >= CAST(:G_PLAT AS DATE) + 1 - :DLUGOSC
              AND O.DATA_DO >= CAST(:G_PLAT AS DATE) + 1
            ORDER BY O.DATA_OD
            INTO :R_OD, :R_DO, :R_STAWKA
        DO
        BEGIN
          P_OD = MAXVALUE(CAST(G_PLAT AS DATE), CAST(R_OD AS DATE) - 1);
          P_DO = MINVALUE(CAST(KONIEC AS DATE), CAST(R_DO AS DATE));
          DNI = P_DO - P_OD;
          IF (DNI > 0) THEN
          BEGIN
            ODS = ROUND(NETTO * R_STAWKA * DNI / 36600, 2);
            IF (SUMOWANIE = 1) THEN
            BEGIN
              IF (G_NZ = 1) THEN T_OWN = T_OWN + ODS; ELSE T_OMA = T_OMA + ODS;
            END
            ELSE IF (ODS > 0) THEN
            BEGIN
              ID = G_KONTO; KONTO = G_SYMBOL; NUMER = CAST(G_KLUCZ AS VARCHAR(40)); NAZWA = G_NAZWA;
              NUMER_RACH = G_RACH;
              WN = IIF(G_NZ = 1, NETTO, 0); MA = IIF(G_NZ = 1, 0, NETTO);
              ODSETKI_WN = IIF(G_NZ = 1, ODS, 0); ODSETKI_MA = IIF(G_NZ = 1, 0, ODS);
              STOPA = R_STAWKA;
              DATA_OD = MAXVALUE(CAST(G_PLAT AS DATE), CAST(R_OD AS DATE));
              DATA_DO = P_DO;
              DATA_PLATNOSCI = G_PLAT; DATA_ROZLICZENIA = KONIEC; ILOSC_DNI = DNI;
              SUSPEND;
            END
          END
        END
    END
  END
  IF (SUMOWANIE = 1 AND T_KONTO IS NOT NULL AND (T_OWN > 0 OR T_OMA > 0)) THEN
  BEGIN
    ID = T_KONTO; KONTO = T_SYMBOL; NUMER = NULL; NAZWA = T_NAZWA; NUMER_RACH = '';
    WN = T_WN; MA = T_MA; ODSETKI_WN = T_OWN; ODSETKI_MA = T_OMA;
    STOPA = NULL; DATA_OD = NULL; DATA_DO = NULL; DATA_PLATNOSCI = NULL; DATA_ROZLICZENIA = NULL;
    ILOSC_DNI = NULL;
    SUSPEND;
  END
END^

/* RB-27 lines. A column's account list holds items "account text" + N|S + W|M, each ended by
   a comma; an item names an account text whole, so 201-05 is not found inside 201-050. The
   lists are normalised once. One pass over the classified accounts: their turnovers from one
   JV_PREZENTACJA_FAST pass over every account (the year-figure rule), beside them the income
   received of each account whose text the income list names, read from the postings of every
   account under the text along the postings' account-name indexes alone (the period's index
   would add every posting of the year to each read); summed per classification
   and named as JV_DZIAL_PAR_WYKAZ names it, in its order. A classification gets a line when
   its plan, amounts due or deductions are not 0. */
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
END^

/* RB-28 lines, by the same account lists; the liabilities from the open settlement items of the
   classification's paragraph. With ID_SPRAW 0 or below nothing is written. */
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
END^

SET TERM ; ^
/* ---- end of settlements and RB reports in fewer passes ---- */
/* ---- stockroom: the live layers ---- */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE XQ_WARSTWA_ZMIEN (
    MAGAZYN INTEGER,
    OKRES INTEGER,
    INDEKS INTEGER,
    MIARA INTEGER,
    SERIA VARCHAR(25),
    CENA NUMERIC(15,2),
    DATA_PRZ TIMESTAMP,
    ILOSC NUMERIC(18,4))
AS
BEGIN
  IF (MAGAZYN IS NULL OR OKRES IS NULL OR INDEKS IS NULL OR ILOSC IS NULL OR ILOSC = 0) THEN
    EXIT;
  UPDATE XQ_WARSTWY W SET W.ILOSC = W.ILOSC + :ILOSC
    WHERE W.ID_MAGAZYNU = :MAGAZYN AND W.ID_OKRESU = :OKRES AND W.ID_INDEKSU = :INDEKS
      AND W.ID_MIARY IS NOT DISTINCT FROM :MIARA AND W.SERIA IS NOT DISTINCT FROM :SERIA
      AND W.CENA IS NOT DISTINCT FROM :CENA AND W.DATA_PRZ IS NOT DISTINCT FROM :DATA_PRZ;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO XQ_WARSTWY (ID_MAGAZYNU, ID_OKRESU, ID_INDEKSU, ID_MIARY, SERIA, CENA, DATA_PRZ, ILOSC)
      VALUES (:MAGAZYN, :OKRES, :INDEKS, :MIARA, :SERIA, :CENA, :DATA_PRZ, :ILOSC);
  ELSE
    /* A layer used up is not read again by the next issue. */
    DELETE FROM XQ_WARSTWY W
      WHERE W.ID_MAGAZYNU = :MAGAZYN AND W.ID_OKRESU = :OKRES AND W.ID_INDEKSU = :INDEKS
        AND W.ID_MIARY IS NOT DISTINCT FROM :MIARA AND W.SERIA IS NOT DISTINCT FROM :SERIA
        AND W.CENA IS NOT DISTINCT FROM :CENA AND W.DATA_PRZ IS NOT DISTINCT FROM :DATA_PRZ AND W.ILOSC = 0;
END^

CREATE OR ALTER TRIGGER XQ_DOK_POZ_AIUD_WARSTWY FOR XQ_DOK_POZ
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE O INTEGER;
DECLARE VARIABLE Z INTEGER;
BEGIN
  IF (NOT INSERTING) THEN
  BEGIN
    M = NULL;
    O = NULL;
    Z = NULL;
    /* A position deleted with its document finds no document: the document took its layers. */
    SELECT ID_MAGAZYNU, ID_OKRESU, ZNAK FROM XQ_DOKUMENTY WHERE ID = OLD.ID_DOKUMENTU INTO :M, :O, :Z;
    IF (Z IS NOT NULL) THEN
      EXECUTE PROCEDURE XQ_WARSTWA_ZMIEN(:M, :O, OLD.ID_INDEKSU, OLD.ID_MIARY, OLD.SERIA, OLD.CENA, OLD.DATA_PRZ, -OLD.ILOSC * :Z);
  END
  IF (NOT DELETING) THEN
  BEGIN
    M = NULL;
    O = NULL;
    Z = NULL;
    SELECT ID_MAGAZYNU, ID_OKRESU, ZNAK FROM XQ_DOKUMENTY WHERE ID = NEW.ID_DOKUMENTU INTO :M, :O, :Z;
    IF (Z IS NOT NULL) THEN
      EXECUTE PROCEDURE XQ_WARSTWA_ZMIEN(:M, :O, NEW.ID_INDEKSU, NEW.ID_MIARY, NEW.SERIA, NEW.CENA, NEW.DATA_PRZ, NEW.ILOSC * :Z);
  END
END^

CREATE OR ALTER TRIGGER XQ_DOKUMENTY_BUD_WARSTWY FOR XQ_DOKUMENTY
ACTIVE BEFORE UPDATE OR DELETE POSITION 0
AS
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE J INTEGER;
DECLARE VARIABLE S VARCHAR(25);
DECLARE VARIABLE C NUMERIC(15,2);
DECLARE VARIABLE D TIMESTAMP;
DECLARE VARIABLE Q NUMERIC(18,4);
BEGIN
  IF (UPDATING) THEN
    IF (NEW.ID_MAGAZYNU IS NOT DISTINCT FROM OLD.ID_MAGAZYNU AND NEW.ID_OKRESU IS NOT DISTINCT FROM OLD.ID_OKRESU
        AND NEW.ZNAK IS NOT DISTINCT FROM OLD.ZNAK) THEN
      EXIT;
  FOR SELECT ID_INDEKSU, ID_MIARY, SERIA, CENA, DATA_PRZ, ILOSC FROM XQ_DOK_POZ WHERE ID_DOKUMENTU = OLD.ID
      INTO :I, :J, :S, :C, :D, :Q
  DO
  BEGIN
    IF (OLD.ZNAK IS NOT NULL) THEN
      EXECUTE PROCEDURE XQ_WARSTWA_ZMIEN(OLD.ID_MAGAZYNU, OLD.ID_OKRESU, :I, :J, :S, :C, :D, -:Q * OLD.ZNAK);
    IF (UPDATING AND NEW.ZNAK IS NOT NULL) THEN
      EXECUTE PROCEDURE XQ_WARSTWA_ZMIEN(NEW.ID_MAGAZYNU, NEW.ID_OKRESU, :I, :J, :S, :C, :D, :Q * NEW.ZNAK);
  END
END^

SET TERM ; ^
/* ---- end of stockroom: the live layers ---- */
/* ---- stock states: the stock of items over a date range and the positions of a range ---- */
SET TERM ^ ;

CREATE OR ALTER PROCEDURE XQ_STANY_ASORTYMENTOW (
    DATA_OD TIMESTAMP,
    DATA_DO TIMESTAMP,
    MAGAZYN INTEGER,
    KM INTEGER,
    BEZ_ZEROWYCH INTEGER)
RETURNS (
    WARTOSC NUMERIC(15,2),
    ILOSC NUMERIC(15,4),
    ID_INDEKSU INTEGER,
    ID_MIARY INTEGER,
    CENA NUMERIC(15,2),
    SERIA VARCHAR(25),
    ID_MAGAZYNU INTEGER,
    ID_KM INTEGER,
    INDEKS_NAZWA VARCHAR(40),
    INDEKS_SYMBOL VARCHAR(15),
    MAGAZYN_NUMER VARCHAR(3),
    KM_SYMBOL VARCHAR(2),
    JM_INDEKSU INTEGER)
AS
DECLARE VARIABLE M_OD INTEGER;
DECLARE VARIABLE M_DO INTEGER;
DECLARE VARIABLE K_OD INTEGER;
DECLARE VARIABLE K_DO INTEGER;
BEGIN
  M_OD = MAGAZYN;
  M_DO = MAGAZYN;
  IF (MAGAZYN = -1) THEN
  BEGIN
    M_OD = 0;
    M_DO = 99999999;
  END
  K_OD = KM;
  K_DO = KM;
  IF (KM = -1) THEN
  BEGIN
    K_OD = 0;
    K_DO = 99999999;
  END
  /* One warehouse at a time, so its headers are reached by warehouse and date (the plan is named:
     index statistics of a young database would have every position read). The groups are made
     from the positions alone and joined in one statement to their item by its key; the accounts,
     a few rows every item's foreign key names, are hashed once rather than read per group. */
  FOR SELECT W.ID, W.NR_MAGAZYNU FROM KL_MAGAZYNY W WHERE W.ID BETWEEN :M_OD AND :M_DO
      INTO :ID_MAGAZYNU, :MAGAZYN_NUMER
  DO
    FOR SELECT G.ID_INDEKSU, G.ID_MIARY, G.SERIA, G.CENA, G.ILOSC, G.WARTOSC, I.ID_KM, I.NAZWA, I.INDEKS, I.ID_MIARY, K.KM
        FROM (SELECT B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA, SUM(B.ILOSC * A.ZNAK), SUM(B.WARTOSC * A.ZNAK)
              FROM XQ_DOKUMENTY A
                JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID
              WHERE A.ID_MAGAZYNU = :ID_MAGAZYNU AND A.DATA_DOKUMENTU BETWEEN :DATA_OD AND :DATA_DO
              GROUP BY B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA) G (ID_INDEKSU, ID_MIARY, SERIA, CENA, ILOSC, WARTOSC)
          JOIN KL_INDEKSY I ON I.ID = G.ID_INDEKSU
          JOIN KL_KONTA_MATERIALOWE K ON K.ID = I.ID_KM
        WHERE I.ID_KM BETWEEN :K_OD AND :K_DO
        PLAN HASH (JOIN (SORT (JOIN (G A INDEX (XQ_DOKUMENTY_MAG_DATA), G B INDEX (FK_XQ_DOK_POZ_DOK))), I INDEX (PK_KL_INDEKSY)),
                   K NATURAL)
        INTO :ID_INDEKSU, :ID_MIARY, :SERIA, :CENA, :ILOSC, :WARTOSC, :ID_KM, :INDEKS_NAZWA, :INDEKS_SYMBOL, :JM_INDEKSU,
             :KM_SYMBOL
    DO
      IF (BEZ_ZEROWYCH IS DISTINCT FROM 1 OR ILOSC <> 0 OR WARTOSC <> 0) THEN
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE XQ_OBROTY (
    DATA_OD TIMESTAMP,
    DATA_DO TIMESTAMP,
    MAGAZYN INTEGER,
    INDEKS INTEGER,
    KM INTEGER)
RETURNS (
    ID_MAGAZYNU INTEGER,
    MAGAZYN_NR VARCHAR(3),
    ID_POZYCJI INTEGER,
    ID_INDEKSU INTEGER,
    INDEKS_NAZWA VARCHAR(40),
    INDEKS_SYMBOL VARCHAR(15),
    INDEKS_JM INTEGER,
    ID_KM INTEGER,
    KM_SYMBOL VARCHAR(2),
    ID_MIARY INTEGER,
    SERIA CHAR(25),
    CENA NUMERIC(15,2),
    ILOSC NUMERIC(15,4),
    WARTOSC NUMERIC(15,2),
    DATA_DOKUMENTU TIMESTAMP,
    ID_DOKUMENTU INTEGER,
    NR_DOKUMENTU INTEGER,
    ID_KODU_DOK INTEGER,
    ZNAK INTEGER,
    DATA_PRZ TIMESTAMP,
    KOREKTA INTEGER)
AS
DECLARE VARIABLE M_OD INTEGER;
DECLARE VARIABLE M_DO INTEGER;
DECLARE VARIABLE I_OD INTEGER;
DECLARE VARIABLE I_DO INTEGER;
DECLARE VARIABLE K_OD INTEGER;
DECLARE VARIABLE K_DO INTEGER;
DECLARE VARIABLE MC_BILANSU INTEGER;
DECLARE VARIABLE KM_OSTATNIE INTEGER;
BEGIN
  M_OD = MAGAZYN;
  M_DO = MAGAZYN;
  IF (MAGAZYN = -1) THEN
  BEGIN
    M_OD = 0;
    M_DO = 99999999;
  END
  I_OD = INDEKS;
  I_DO = INDEKS;
  IF (INDEKS = -1) THEN
  BEGIN
    I_OD = 0;
    I_DO = 99999999;
  END
  K_OD = KM;
  K_DO = KM;
  IF (KM = -1) THEN
  BEGIN
    K_OD = 0;
    K_DO = 99999999;
  END
  /* Opening balances of later months repeat stock already counted: only the first month's. */
  MC_BILANSU = EXTRACT(MONTH FROM DATA_OD);
  FOR SELECT W.ID, W.NR_MAGAZYNU FROM KL_MAGAZYNY W WHERE W.ID BETWEEN :M_OD AND :M_DO
      INTO :ID_MAGAZYNU, :MAGAZYN_NR
  DO
    FOR SELECT B.ID, B.ID_INDEKSU, I.NAZWA, I.INDEKS, I.ID_MIARY, I.ID_KM, B.ID_MIARY, B.SERIA, B.CENA,
               B.ILOSC, B.WARTOSC, A.DATA_DOKUMENTU, A.ID, A.NR_DOKUMENTU, A.ID_KODU_DOK, A.ZNAK, B.DATA_PRZ, A.KOREKTA
        FROM XQ_DOKUMENTY A
          JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID
          JOIN KL_INDEKSY I ON I.ID = B.ID_INDEKSU
        WHERE A.ID_MAGAZYNU = :ID_MAGAZYNU AND A.DATA_DOKUMENTU BETWEEN :DATA_OD AND :DATA_DO
          AND B.ID_INDEKSU BETWEEN :I_OD AND :I_DO AND I.ID_KM BETWEEN :K_OD AND :K_DO
          AND (A.ID_KODU_DOK IS DISTINCT FROM 0 OR EXTRACT(MONTH FROM A.DATA_DOKUMENTU) = :MC_BILANSU)
        PLAN JOIN (A INDEX (XQ_DOKUMENTY_MAG_DATA), B INDEX (FK_XQ_DOK_POZ_DOK), I INDEX (PK_KL_INDEKSY))
        INTO :ID_POZYCJI, :ID_INDEKSU, :INDEKS_NAZWA, :INDEKS_SYMBOL, :INDEKS_JM, :ID_KM, :ID_MIARY, :SERIA,
             :CENA, :ILOSC, :WARTOSC, :DATA_DOKUMENTU, :ID_DOKUMENTU, :NR_DOKUMENTU, :ID_KODU_DOK, :ZNAK, :DATA_PRZ,
             :KOREKTA
    DO
    BEGIN
      IF (ID_KM IS DISTINCT FROM KM_OSTATNIE) THEN
      BEGIN
        KM_SYMBOL = NULL;
        SELECT K.KM FROM KL_KONTA_MATERIALOWE K WHERE K.ID = :ID_KM INTO :KM_SYMBOL;
        KM_OSTATNIE = ID_KM;
      END
      SUSPEND;
    END
END^

SET TERM ; ^
/* ---- end of stock states ---- */
/* ---- stock statements: stock as at a day, withdrawals by counterparty, costs by account ---- */
SET TERM ^ ;

CREATE OR ALTER PROCEDURE XQ_STAN_MAGAZYNU (
    DATA_OD TIMESTAMP,
    DATA_DO TIMESTAMP,
    MAGAZYN INTEGER,
    KM INTEGER)
RETURNS (
    WARTOSC NUMERIC(14,2),
    ID_KODU INTEGER,
    KOD VARCHAR(4),
    ZNAK INTEGER,
    KOREKTA INTEGER,
    ID_MAGAZYNU INTEGER,
    MAGAZYN_NUMER VARCHAR(4))
AS
DECLARE VARIABLE M_OD INTEGER;
DECLARE VARIABLE M_DO INTEGER;
DECLARE VARIABLE K_OD INTEGER;
DECLARE VARIABLE K_DO INTEGER;
DECLARE VARIABLE WSZYSTKIE INTEGER;
BEGIN
  M_OD = MAGAZYN;
  M_DO = MAGAZYN;
  IF (MAGAZYN = -1) THEN
  BEGIN
    M_OD = 0;
    M_DO = 99999999;
  END
  K_OD = KM;
  K_DO = KM;
  IF (KM = -1) THEN
  BEGIN
    K_OD = 0;
    K_DO = 99999999;
  END
  /* Every item counts when the accounts are not limited and no item stands outside their range,
     so the positions are then summed without reading their items. */
  WSZYSTKIE = 0;
  IF (KM = -1 AND NOT EXISTS (SELECT 1 FROM KL_INDEKSY I WHERE I.ID_KM < 0 OR I.ID_KM > 99999999)) THEN
    WSZYSTKIE = 1;
  /* One warehouse at a time along its headers by date (the plan is named, as a young database's
     statistics would have every position read); the code is read once per group. */
  FOR SELECT W.ID, W.NR_MAGAZYNU FROM KL_MAGAZYNY W WHERE W.ID BETWEEN :M_OD AND :M_DO
      INTO :ID_MAGAZYNU, :MAGAZYN_NUMER
  DO
  BEGIN
    IF (WSZYSTKIE = 1) THEN
      FOR SELECT A.KOREKTA, A.ID_KODU_DOK, SUM(B.WARTOSC * A.ZNAK), K.KOD, K.ZNAK
          FROM XQ_DOKUMENTY A
            JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID
            JOIN XQ_KODY_DOK K ON K.ID = A.ID_KODU_DOK
          WHERE A.ID_MAGAZYNU = :ID_MAGAZYNU AND A.DATA_DOKUMENTU BETWEEN :DATA_OD AND :DATA_DO
          GROUP BY A.KOREKTA, A.ID_KODU_DOK, K.KOD, K.ZNAK
          PLAN SORT (JOIN (A INDEX (XQ_DOKUMENTY_MAG_DATA), K INDEX (PK_XQ_KODY_DOK), B INDEX (FK_XQ_DOK_POZ_DOK)))
          INTO :KOREKTA, :ID_KODU, :WARTOSC, :KOD, :ZNAK
      DO
        SUSPEND;
    ELSE
      FOR SELECT A.KOREKTA, A.ID_KODU_DOK, SUM(B.WARTOSC * A.ZNAK), K.KOD, K.ZNAK
          FROM XQ_DOKUMENTY A
            JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID
            JOIN KL_INDEKSY I ON I.ID = B.ID_INDEKSU
            JOIN XQ_KODY_DOK K ON K.ID = A.ID_KODU_DOK
          WHERE A.ID_MAGAZYNU = :ID_MAGAZYNU AND A.DATA_DOKUMENTU BETWEEN :DATA_OD AND :DATA_DO
            AND I.ID_KM BETWEEN :K_OD AND :K_DO
          GROUP BY A.KOREKTA, A.ID_KODU_DOK, K.KOD, K.ZNAK
          PLAN SORT (JOIN (A INDEX (XQ_DOKUMENTY_MAG_DATA), K INDEX (PK_XQ_KODY_DOK), B INDEX (FK_XQ_DOK_POZ_DOK),
                           I INDEX (PK_KL_INDEKSY)))
          INTO :KOREKTA, :ID_KODU, :WARTOSC, :KOD, :ZNAK
      DO
        SUSPEND;
  END
END^

CREATE OR ALTER PROCEDURE XQ_STANY_ZAKLADU (
    DATA_OD TIMESTAMP,
    DATA_DO TIMESTAMP,
    KM INTEGER,
    BEZ_ZEROWYCH INTEGER)
RETURNS (
    WARTOSC NUMERIC(15,2),
    ILOSC NUMERIC(15,4),
    ID_INDEKSU INTEGER,
    ID_MIARY INTEGER,
    CENA NUMERIC(15,2),
    SERIA VARCHAR(25),
    ID_MAGAZYNU INTEGER,
    ID_KM INTEGER,
    INDEKS_NAZWA VARCHAR(40),
    INDEKS_SYMBOL VARCHAR(15),
    MAGAZYN_NUMER VARCHAR(3),
    KM_SYMBOL VARCHAR(2),
    JM_INDEKSU INTEGER)
AS
DECLARE VARIABLE K_OD INTEGER;
DECLARE VARIABLE K_DO INTEGER;
DECLARE VARIABLE OD_INDEKSU INTEGER;
DECLARE VARIABLE C_ID INTEGER;
DECLARE VARIABLE KONIEC INTEGER;
DECLARE C_INDEKSY CURSOR FOR (
  SELECT I.ID, I.ID_KM, I.NAZWA, I.INDEKS, I.ID_MIARY, K.KM
  FROM KL_INDEKSY I
    JOIN KL_KONTA_MATERIALOWE K ON K.ID = I.ID_KM
  WHERE I.ID >= :OD_INDEKSU AND I.ID_KM BETWEEN :K_OD AND :K_DO
  PLAN JOIN (I ORDER PK_KL_INDEKSY INDEX (PK_KL_INDEKSY), K INDEX (PK_KL_KONTA_MATERIALOWE))
  ORDER BY I.ID);
BEGIN
  K_OD = KM;
  K_DO = KM;
  IF (KM = -1) THEN
  BEGIN
    K_OD = 0;
    K_DO = 99999999;
  END
  ID_MAGAZYNU = NULL;
  MAGAZYN_NUMER = '';
  KONIEC = 0;
  /* Every warehouse's headers reached by warehouse and date and the groups made from the positions
     alone across the warehouses, in item order (the plan is named, as a young database's statistics
     would have every position read). An item holds several groups, so its name and account are
     read once, from the items walked along their key beside the groups; an item further on than a
     few keys is reached by the key instead. Every item's account exists (its foreign key). */
  FOR SELECT B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA, SUM(B.ILOSC * A.ZNAK), SUM(B.WARTOSC * A.ZNAK)
      FROM KL_MAGAZYNY W
        JOIN XQ_DOKUMENTY A ON A.ID_MAGAZYNU = W.ID
        JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID
      WHERE A.DATA_DOKUMENTU BETWEEN :DATA_OD AND :DATA_DO AND B.ID_INDEKSU IS NOT NULL
      GROUP BY B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA
      PLAN SORT (JOIN (W NATURAL, A INDEX (XQ_DOKUMENTY_MAG_DATA), B INDEX (FK_XQ_DOK_POZ_DOK)))
      ORDER BY B.ID_INDEKSU
      INTO :ID_INDEKSU, :ID_MIARY, :SERIA, :CENA, :ILOSC, :WARTOSC
  DO
  BEGIN
    IF (KONIEC = 0 AND (C_ID IS NULL OR C_ID < ID_INDEKSU)) THEN
    BEGIN
      IF (C_ID IS NULL OR ID_INDEKSU - C_ID > 4) THEN
      BEGIN
        IF (C_ID IS NOT NULL) THEN
          CLOSE C_INDEKSY;
        OD_INDEKSU = ID_INDEKSU;
        OPEN C_INDEKSY;
      END
      WHILE (KONIEC = 0 AND (C_ID IS NULL OR C_ID < ID_INDEKSU)) DO
      BEGIN
        FETCH C_INDEKSY INTO :C_ID, :ID_KM, :INDEKS_NAZWA, :INDEKS_SYMBOL, :JM_INDEKSU, :KM_SYMBOL;
        IF (ROW_COUNT = 0) THEN
          KONIEC = 1;
      END
    END
    /* A group whose item lies outside the accounts' range meets no item of its own. */
    IF (C_ID = ID_INDEKSU AND (BEZ_ZEROWYCH IS DISTINCT FROM 1 OR ILOSC <> 0 OR WARTOSC <> 0)) THEN
      SUSPEND;
  END
  IF (OD_INDEKSU IS NOT NULL) THEN
    CLOSE C_INDEKSY;
END^

CREATE OR ALTER PROCEDURE XQ_POBRANIA (
    DATA_OD TIMESTAMP,
    DATA_DO TIMESTAMP,
    MAGAZYN INTEGER,
    INDEKS INTEGER,
    KM INTEGER,
    KONTRAHENT INTEGER,
    KOD DECIMAL(15,2))
RETURNS (
    ID_MAGAZYNU INTEGER,
    MAGAZYN_NR VARCHAR(3),
    ID_KONTRAHENTA INTEGER,
    KONTRAHENT_NAZWA VARCHAR(100),
    ID_POZYCJI INTEGER,
    ID_INDEKSU INTEGER,
    INDEKS_NAZWA VARCHAR(40),
    INDEKS_SYMBOL VARCHAR(15),
    INDEKS_JM INTEGER,
    ID_KM INTEGER,
    KM_SYMBOL VARCHAR(2),
    ID_MIARY INTEGER,
    SERIA VARCHAR(25),
    CENA NUMERIC(15,2),
    ILOSC NUMERIC(15,4),
    WARTOSC NUMERIC(15,2),
    DATA_DOKUMENTU TIMESTAMP,
    ID_DOKUMENTU INTEGER,
    NR_DOKUMENTU INTEGER,
    ID_KODU_DOK INTEGER,
    ZNAK INTEGER,
    DATA_PRZ TIMESTAMP,
    KOREKTA INTEGER,
    KOD_DOKUMENTU_SYMBOL VARCHAR(3))
AS
DECLARE VARIABLE M_OD INTEGER;
DECLARE VARIABLE M_DO INTEGER;
DECLARE VARIABLE I_OD INTEGER;
DECLARE VARIABLE I_DO INTEGER;
DECLARE VARIABLE K_OD INTEGER;
DECLARE VARIABLE K_DO INTEGER;
DECLARE VARIABLE C_OD INTEGER;
DECLARE VARIABLE C_DO INTEGER;
DECLARE VARIABLE D_OD INTEGER;
DECLARE VARIABLE D_DO INTEGER;
DECLARE VARIABLE Z_OD INTEGER;
DECLARE VARIABLE ZUZYCIE INTEGER;
DECLARE VARIABLE KM_OSTATNIE INTEGER;
BEGIN
  M_OD = MAGAZYN;
  M_DO = MAGAZYN;
  IF (MAGAZYN = -1) THEN
  BEGIN
    M_OD = 0;
    M_DO = 99999999;
  END
  I_OD = INDEKS;
  I_DO = INDEKS;
  IF (INDEKS = -1) THEN
  BEGIN
    I_OD = 0;
    I_DO = 99999999;
  END
  K_OD = KM;
  K_DO = KM;
  IF (KM = -1) THEN
  BEGIN
    K_OD = 0;
    K_DO = 99999999;
  END
  C_OD = KONTRAHENT;
  C_DO = KONTRAHENT;
  IF (KONTRAHENT = -1) THEN
  BEGIN
    C_OD = 0;
    C_DO = 99999999;
  END
  /* -1 every code, -10 every usage code, else the one code of either kind. */
  D_OD = KOD;
  D_DO = KOD;
  Z_OD = 0;
  IF (KOD = -1 OR KOD = -10) THEN
  BEGIN
    D_OD = 0;
    D_DO = 99999999;
  END
  IF (KOD = -10) THEN
    Z_OD = 1;
  FOR SELECT W.ID, W.NR_MAGAZYNU FROM KL_MAGAZYNY W WHERE W.ID BETWEEN :M_OD AND :M_DO
      INTO :ID_MAGAZYNU, :MAGAZYN_NR
  DO
    FOR SELECT A.ID_KONTRAHENTA, COALESCE(C.PELNA, C.NAZWA_JV), B.ID, B.ID_INDEKSU, I.NAZWA, I.INDEKS, I.ID_MIARY, I.ID_KM, B.ID_MIARY,
               B.SERIA, B.CENA, B.ILOSC, B.WARTOSC, A.DATA_DOKUMENTU, A.ID, A.NR_DOKUMENTU, A.ID_KODU_DOK, A.ZNAK,
               B.DATA_PRZ, A.KOREKTA, K.KOD, K.CZY_ZUZYCIE
        FROM XQ_DOKUMENTY A
          JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID
          JOIN KL_INDEKSY I ON I.ID = B.ID_INDEKSU
          JOIN KL_KONTAKT C ON C.ID = A.ID_KONTRAHENTA
          JOIN XQ_KODY_DOK K ON K.ID = A.ID_KODU_DOK
        WHERE A.ID_MAGAZYNU = :ID_MAGAZYNU AND A.DATA_DOKUMENTU BETWEEN :DATA_OD AND :DATA_DO
          AND A.ID_KONTRAHENTA BETWEEN :C_OD AND :C_DO AND A.ID_KODU_DOK BETWEEN :D_OD AND :D_DO
          AND B.ID_INDEKSU BETWEEN :I_OD AND :I_DO AND I.ID_KM BETWEEN :K_OD AND :K_DO
          AND K.CZY_ZUZYCIE >= :Z_OD
        PLAN JOIN (A INDEX (XQ_DOKUMENTY_MAG_DATA), K INDEX (PK_XQ_KODY_DOK), C INDEX (PK_KL_KONTAKT),
                   B INDEX (FK_XQ_DOK_POZ_DOK), I INDEX (PK_KL_INDEKSY))
        INTO :ID_KONTRAHENTA, :KONTRAHENT_NAZWA, :ID_POZYCJI, :ID_INDEKSU, :INDEKS_NAZWA, :INDEKS_SYMBOL, :INDEKS_JM,
             :ID_KM, :ID_MIARY, :SERIA, :CENA, :ILOSC, :WARTOSC, :DATA_DOKUMENTU, :ID_DOKUMENTU, :NR_DOKUMENTU,
             :ID_KODU_DOK, :ZNAK, :DATA_PRZ, :KOREKTA, :KOD_DOKUMENTU_SYMBOL, :ZUZYCIE
    DO
    BEGIN
      /* Material given back under a usage code lessens the usage. */
      IF (ZUZYCIE = 1 AND ZNAK > 0) THEN
      BEGIN
        ILOSC = -ILOSC;
        WARTOSC = -WARTOSC;
      END
      IF (ID_KM IS DISTINCT FROM KM_OSTATNIE) THEN
      BEGIN
        KM_SYMBOL = NULL;
        SELECT K.KM FROM KL_KONTA_MATERIALOWE K WHERE K.ID = :ID_KM INTO :KM_SYMBOL;
        KM_OSTATNIE = ID_KM;
      END
      SUSPEND;
    END
END^

CREATE OR ALTER PROCEDURE XQ_KOSZTY (
    DATA_OD TIMESTAMP,
    DATA_DO TIMESTAMP,
    MAGAZYN INTEGER,
    INDEKS INTEGER,
    KM INTEGER,
    KOD INTEGER,
    KP INTEGER,
    AGREGACJA INTEGER)
RETURNS (
    ID_INDEKSU INTEGER,
    ID_MIARY INTEGER,
    SERIA CHAR(25),
    CENA NUMERIC(14,2),
    ILOSC NUMERIC(15,4),
    WARTOSC NUMERIC(15,2),
    ID_MAGAZYNU INTEGER,
    DATA_DOKUMENTU TIMESTAMP,
    NR_DOKUMENTU INTEGER,
    ID_KODU_DOK INTEGER,
    ZNAK INTEGER,
    KOREKTA INTEGER,
    ID_KONTA_JV INTEGER,
    NAZWA_WYSWIETLANA CHAR(60),
    CZY_ZUZYCIE INTEGER,
    KONTO_AGREGACJA VARCHAR(20))
AS
DECLARE VARIABLE M_OD INTEGER;
DECLARE VARIABLE M_DO INTEGER;
DECLARE VARIABLE I_OD INTEGER;
DECLARE VARIABLE I_DO INTEGER;
DECLARE VARIABLE K_OD INTEGER;
DECLARE VARIABLE K_DO INTEGER;
DECLARE VARIABLE D_OD INTEGER;
DECLARE VARIABLE D_DO INTEGER;
DECLARE VARIABLE P_OD INTEGER;
DECLARE VARIABLE P_DO INTEGER;
DECLARE VARIABLE Z_OD INTEGER;
DECLARE VARIABLE KONTO VARCHAR(60);
BEGIN
  M_OD = MAGAZYN;
  M_DO = MAGAZYN;
  IF (MAGAZYN = -1) THEN
  BEGIN
    M_OD = 0;
    M_DO = 99999999;
  END
  I_OD = INDEKS;
  I_DO = INDEKS;
  IF (INDEKS = -1) THEN
  BEGIN
    I_OD = 0;
    I_DO = 99999999;
  END
  K_OD = KM;
  K_DO = KM;
  IF (KM = -1) THEN
  BEGIN
    K_OD = 0;
    K_DO = 99999999;
  END
  P_OD = KP;
  P_DO = KP;
  IF (KP = -1) THEN
  BEGIN
    P_OD = 0;
    P_DO = 99999999;
  END
  /* -1 every code, -10 every usage code, else the one code of either kind. */
  D_OD = KOD;
  D_DO = KOD;
  Z_OD = 0;
  IF (KOD = -1 OR KOD = -10) THEN
  BEGIN
    D_OD = 0;
    D_DO = 99999999;
  END
  IF (KOD = -10) THEN
    Z_OD = 1;
  KONTO_AGREGACJA = '';
  FOR SELECT W.ID FROM KL_MAGAZYNY W WHERE W.ID BETWEEN :M_OD AND :M_DO
      INTO :ID_MAGAZYNU
  DO
    FOR SELECT B.ID_INDEKSU, B.ID_MIARY, B.SERIA, B.CENA, B.ILOSC, B.WARTOSC, A.DATA_DOKUMENTU, A.NR_DOKUMENTU,
               A.ID_KODU_DOK, K.ZNAK, A.KOREKTA, B.ID_KONTA_JV, P.NAZWA_WYSWIETLANA, K.CZY_ZUZYCIE
        FROM XQ_DOKUMENTY A
          JOIN XQ_DOK_POZ B ON B.ID_DOKUMENTU = A.ID
          JOIN KL_INDEKSY I ON I.ID = B.ID_INDEKSU
          JOIN JV_PLANKONT P ON P.ID = B.ID_KONTA_JV
          JOIN XQ_KODY_DOK K ON K.ID = A.ID_KODU_DOK
        WHERE A.ID_MAGAZYNU = :ID_MAGAZYNU AND A.DATA_DOKUMENTU BETWEEN :DATA_OD AND :DATA_DO
          AND A.ID_KODU_DOK BETWEEN :D_OD AND :D_DO AND B.ID_INDEKSU BETWEEN :I_OD AND :I_DO
          AND I.ID_KM BETWEEN :K_OD AND :K_DO AND B.ID_KONTA_JV BETWEEN :P_OD AND :P_DO
          AND K.CZY_ZUZYCIE >= :Z_OD
        PLAN JOIN (A INDEX (XQ_DOKUMENTY_MAG_DATA), K INDEX (PK_XQ_KODY_DOK), B INDEX (FK_XQ_DOK_POZ_DOK),
                   I INDEX (PK_KL_INDEKSY), P INDEX (PK_JV_PLANKONT))
        INTO :ID_INDEKSU, :ID_MIARY, :SERIA, :CENA, :ILOSC, :WARTOSC, :DATA_DOKUMENTU, :NR_DOKUMENTU, :ID_KODU_DOK,
             :ZNAK, :KOREKTA, :ID_KONTA_JV, :KONTO, :CZY_ZUZYCIE
    DO
    BEGIN
      /* Material given back under a usage code lessens the usage. */
      IF (CZY_ZUZYCIE = 1 AND ZNAK > 0) THEN
      BEGIN
        ILOSC = -ILOSC;
        WARTOSC = -WARTOSC;
      END
      NAZWA_WYSWIETLANA = KONTO;
      IF (AGREGACJA > 0) THEN
        KONTO_AGREGACJA = LEFT(KONTO, 3);
      SUSPEND;
    END
END^

SET TERM ; ^
/* ---- end of stock statements ---- */
/* ---- stock closing and completeness: a month's layer balances, the month's completeness check in grouped passes ---- */
SET TERM ^ ;

CREATE OR ALTER PROCEDURE XQ_BILANS (
    OKRES INTEGER,
    MAGAZYN INTEGER)
RETURNS (
    ID_INDEKSU INTEGER,
    ILOSC NUMERIC(15,4),
    ID_MIARY INTEGER,
    CENA NUMERIC(15,2),
    DATA_PRZYJECIA TIMESTAMP,
    SERIA VARCHAR(25),
    WARTOSC NUMERIC(15,2))
AS
BEGIN
  /* The balance of every receipt layer of one warehouse's month. */
  FOR SELECT P.ID_INDEKSU, P.ID_MIARY, P.SERIA, P.CENA, P.DATA_PRZ, SUM(P.ILOSC * D.ZNAK), SUM(P.WARTOSC * D.ZNAK)
      FROM XQ_DOKUMENTY D
        JOIN XQ_DOK_POZ P ON P.ID_DOKUMENTU = D.ID
      WHERE D.ID_MAGAZYNU = :MAGAZYN AND D.ID_OKRESU = :OKRES
      GROUP BY P.ID_INDEKSU, P.ID_MIARY, P.SERIA, P.CENA, P.DATA_PRZ
      PLAN SORT (JOIN (D INDEX (XQ_DOKUMENTY_MAG_OKRES), P INDEX (FK_XQ_DOK_POZ_DOK)))
      INTO :ID_INDEKSU, :ID_MIARY, :SERIA, :CENA, :DATA_PRZYJECIA, :ILOSC, :WARTOSC
  DO
    SUSPEND;
END^

CREATE OR ALTER PROCEDURE XQ_KOMPLET_XQ (
    OKRES INTEGER,
    MAGAZYN INTEGER)
RETURNS (
    ID_DOKUMENTU INTEGER,
    NR_DOKUMENTU INTEGER,
    NR_FAKTURY INTEGER,
    ID_INDEKSU INTEGER,
    ID_MIARY INTEGER,
    CENA NUMERIC(15,2),
    ILOSC NUMERIC(15,4),
    SERIA VARCHAR(25),
    DATA_PRZYJECIA TIMESTAMP,
    INDEKS_NAZWA VARCHAR(40),
    INDEKS_SYMBOL VARCHAR(15),
    JM_SYMBOL VARCHAR(5),
    UWAGA VARCHAR(50),
    KOD_DOK VARCHAR(3),
    BLAD INTEGER)
AS
DECLARE VARIABLE ID_KODU INTEGER;
DECLARE VARIABLE KOD_OSTATNI INTEGER;
DECLARE VARIABLE OCZEKIWANY INTEGER;
DECLARE VARIABLE NR INTEGER;
BEGIN
  NR_FAKTURY = NULL;
  /* Negative layers: the month's positions grouped once, not item by item. */
  ID_DOKUMENTU = NULL;
  NR_DOKUMENTU = NULL;
  KOD_DOK = NULL;
  UWAGA = 'Sprawdz Rozchod---> z jakiego przyjecia ';
  BLAD = 1;
  FOR SELECT P.ID_INDEKSU, MIN(I.NAZWA), MIN(I.INDEKS), P.ID_MIARY, MIN(J.SYMBOL), P.SERIA, P.CENA, P.DATA_PRZ,
             SUM(P.ILOSC * D.ZNAK)
      FROM XQ_DOKUMENTY D
        JOIN XQ_DOK_POZ P ON P.ID_DOKUMENTU = D.ID
        JOIN KL_INDEKSY I ON I.ID = P.ID_INDEKSU
        LEFT JOIN KL_JEDNOSTKI J ON J.ID = P.ID_MIARY
      WHERE D.ID_MAGAZYNU = :MAGAZYN AND D.ID_OKRESU = :OKRES AND P.ID_INDEKSU > 0
      GROUP BY P.ID_INDEKSU, P.ID_MIARY, P.SERIA, P.CENA, P.DATA_PRZ
      HAVING SUM(P.ILOSC * D.ZNAK) < 0
      INTO :ID_INDEKSU, :INDEKS_NAZWA, :INDEKS_SYMBOL, :ID_MIARY, :JM_SYMBOL, :SERIA, :CENA, :DATA_PRZYJECIA, :ILOSC
  DO
    SUSPEND;
  /* Positions whose unit belongs to another unit group than the item's own unit. */
  UWAGA = 'Ten asortyment ma J.miary roznego typu !';
  BLAD = 2;
  CENA = NULL;
  ILOSC = NULL;
  SERIA = NULL;
  DATA_PRZYJECIA = NULL;
  FOR SELECT P.ID_INDEKSU, I.NAZWA, I.INDEKS, P.ID_MIARY, J.SYMBOL
      FROM XQ_DOKUMENTY D
        JOIN XQ_DOK_POZ P ON P.ID_DOKUMENTU = D.ID
        JOIN KL_INDEKSY I ON I.ID = P.ID_INDEKSU
        JOIN KL_JEDNOSTKI J ON J.ID = P.ID_MIARY
        JOIN KL_JEDNOSTKI B ON B.ID = I.ID_MIARY
      WHERE D.ID_MAGAZYNU = :MAGAZYN AND D.ID_OKRESU = :OKRES AND P.ID_INDEKSU > 0
        AND J.ID_JM_NADRZ IS DISTINCT FROM B.ID_JM_NADRZ
      ORDER BY P.ID_INDEKSU, P.ID
      INTO :ID_INDEKSU, :INDEKS_NAZWA, :INDEKS_SYMBOL, :ID_MIARY, :JM_SYMBOL
  DO
    SUSPEND;
  ID_INDEKSU = NULL;
  INDEKS_NAZWA = NULL;
  INDEKS_SYMBOL = NULL;
  ID_MIARY = NULL;
  JM_SYMBOL = NULL;
  BLAD = 3;
  /* Documents linked to a ledger document that is gone. */
  UWAGA = 'Dok.XQ przypisany do nieistniejacego dok. JV';
  FOR SELECT D.ID, D.NR_DOKUMENTU, K.KOD
      FROM XQ_DOKUMENTY D
        LEFT JOIN XQ_KODY_DOK K ON K.ID = D.ID_KODU_DOK
      WHERE D.ID_MAGAZYNU = :MAGAZYN AND D.ID_OKRESU = :OKRES AND D.ID_DOKUMENTU_JV IS NOT NULL
        AND NOT EXISTS (SELECT 1 FROM JV_DOKUMENTY V WHERE V.ID = D.ID_DOKUMENTU_JV)
      ORDER BY D.ID
      INTO :ID_DOKUMENTU, :NR_DOKUMENTU, :KOD_DOK
  DO
    SUSPEND;
  /* Gaps in each code's numbers; a repeated number never hides a gap after it. */
  UWAGA = 'Luka w numeracji dokumentów XQ';
  KOD_OSTATNI = NULL;
  OCZEKIWANY = NULL;
  FOR SELECT D.ID, D.NR_DOKUMENTU, D.ID_KODU_DOK, K.KOD
      FROM XQ_DOKUMENTY D
        LEFT JOIN XQ_KODY_DOK K ON K.ID = D.ID_KODU_DOK
      WHERE D.ID_MAGAZYNU = :MAGAZYN AND D.ID_OKRESU = :OKRES AND COALESCE(D.KOREKTA, 0) = 0
        AND D.NR_DOKUMENTU IS NOT NULL
      ORDER BY D.ID_KODU_DOK, D.NR_DOKUMENTU, D.ID
      INTO :ID_DOKUMENTU, :NR, :ID_KODU, :KOD_DOK
  DO
  BEGIN
    IF (KOD_OSTATNI IS DISTINCT FROM ID_KODU) THEN
    BEGIN
      KOD_OSTATNI = ID_KODU;
      OCZEKIWANY = NR + 1;
    END
    ELSE
    BEGIN
      WHILE (NR > OCZEKIWANY) DO
      BEGIN
        NR_DOKUMENTU = OCZEKIWANY;
        SUSPEND;
        OCZEKIWANY = OCZEKIWANY + 1;
      END
      IF (NR + 1 > OCZEKIWANY) THEN
        OCZEKIWANY = NR + 1;
    END
  END
END^

SET TERM ; ^
/* ---- end of stock closing and completeness ---- */
