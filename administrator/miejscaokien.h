#pragma once
// Where each window of the catalogue is opened from in JV and XQ, so that the rights editor can
// say which window an entry governs: several catalogue names repeat or do not name the window
// they restrict.

#include <QString>

// The place of the window of class `sKlasa` ("JV: Kartoteki › Bankowe › Banki"); for a class no
// window asks about, a text saying so; empty for a class not known here.
QString sMiejsceOkna(const QString &sKlasa);
// The entry of the window list: the catalogue's name and, after a dash, the place.
QString sOpisOkna(const QString &sNazwa, const QString &sKlasa);
