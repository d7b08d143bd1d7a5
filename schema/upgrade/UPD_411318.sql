CREATE OR ALTER PROCEDURE KL_GENERATOR (
    NOWA_WART INTEGER)
RETURNS (
    GEN_NAME VARCHAR(60),
    WARTOSC INTEGER)
AS
DECLARE VARIABLE NOWA BIGINT;
BEGIN
  /* The ledger's own sequences keep counting across years; every other generator of the
     system is listed with its value and, with a positive NOWA_WART, moved to it. The name
     comes from the catalogue and is quoted as an identifier. */
  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
      WHERE RDB$GENERATOR_NAME STARTING WITH 'GEN' AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        AND RDB$GENERATOR_NAME NOT IN ('GEN_JV_DEKRETY_ID', 'GEN_JV_DOKUMENTY_ID',
                                       'GEN_JV_ROZRACHUNKI_ID', 'GEN_JV_STANKONT_ID')
      ORDER BY RDB$GENERATOR_NAME INTO :GEN_NAME
  DO BEGIN
    EXECUTE STATEMENT 'SELECT GEN_ID("' || REPLACE(GEN_NAME, '"', '""') || '", 0) FROM RDB$DATABASE' INTO :NOWA;
    WARTOSC = NOWA;
    IF (NOWA_WART > 0) THEN
      EXECUTE STATEMENT 'SELECT GEN_ID("' || REPLACE(GEN_NAME, '"', '""') || '", ' || (NOWA_WART - NOWA) || ') FROM RDB$DATABASE' INTO :NOWA;
    SUSPEND;
  END
END;
COMMIT;
