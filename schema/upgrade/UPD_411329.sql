// A counterparty code is five characters unless set otherwise.
UPDATE KL_PARAMETRY SET KOD_KONTR_DLUGOSC = 5
WHERE KOD_KONTR_DLUGOSC IS NULL OR KOD_KONTR_DLUGOSC = 0;
COMMIT;
