// The ledger's amounts hold 13 digits before the point and 2 after. The engine keeps
// NUMERIC(15,2) in 64 bits and would take larger values without a word, so the domain
// refuses them itself, whichever path writes. Rows already stored are not checked.
ALTER DOMAIN KWOTA_PLN ADD CONSTRAINT CHECK (VALUE BETWEEN -9999999999999.99 AND 9999999999999.99);
COMMIT;
