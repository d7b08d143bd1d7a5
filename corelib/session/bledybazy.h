#pragma once
// A database file that cannot be used at login, told in Polish: damaged, no database at all,
// or a database of the other kind (a company database where the administration database
// should be). The engine's own text goes to the daily log instead of the message.

#include <QString>

#include <exception>

enum class RodzajBazy { Administracyjna, Firmy };

// The message naming the file and what to do, with the engine's text written to the daily
// log; empty (and nothing logged) when the failure is no fault of the file.
QString sKomunikatPlikuBazy(const std::exception &blad, const QString &sPlik, RodzajBazy rodzaj);

// Why the application's account cannot open a database, as one line of its own for the
// message that says so: "Serwer odrzucił hasło konta aplikacji KELM" when the server refuses
// the login, "Serwer HOST nie odpowiada" when it cannot be reached; empty when the database
// opens or the reason is neither. The engine's text goes to the daily log.
QString sPowodBrakuPolaczenia(const QString &sNazwaBazy);

// An amount column holds 13 digits before the point and 2 after: the message naming the amount
// the database refused as larger ("Kwota 10000000000000,00 nie mieści się w kolumnie kwot …"),
// empty when the failure is no such refusal.
QString sKwotaPozaKolumna(const std::exception &blad);
