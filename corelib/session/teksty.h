#pragma once
// Texts and the log of the session: the Polish text of a database error or any failure, the
// daily log, and the text and tree utilities the libraries share. TdmMain forwards its names
// of these here; a file that needs only these includes this header alone.

#include "corelib/session/grupadrzewa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>

class CSesja;
class QDateTime;
class QTreeWidget;
class QTreeWidgetItem;

namespace fb {
class Database;
class Error;
class Transaction;
} // namespace fb

class CTeksty {
public:
    explicit CTeksty(CSesja &sesja) : m_sesja(sesja) {}

    // --- error texts and log ------------------------------------------------------------
    static QString sPobierzWyjatekSQL(const fb::Error &blad);
    // The text of any failure: a database error through sPobierzWyjatekSQL, what() otherwise.
    static QString sOpisBledu(const std::exception &blad);
    void sErrorOtwartyZbior(const QString &sNazwa);
    // A line of the daily log in the install folder's "log" (one file a day).
    void vZapisLog(const QString &sKategoria, const QString &sTekst);
    // The same line stamped with the given moment (its day picks the file).
    void vZapisLog(const QString &sKategoria, const QString &sTekst, const QDateTime &tChwila);

    // --- text and tree utilities ---------------------------------------------------------
    // Throws std::invalid_argument for a text that is no number.
    static long double dStringToDouble(const QString &sTekst);
    static bool bStringTokenizer(const QString &sTekst, const QString &sOgraniczniki, const QString &sToken);
    static QStringList sStringTokenizer(const QString &sTekst, const QString &sOgraniczniki);
    static QStringList sStringRozbijPoZnaku(const QString &sTekst, QChar cSeparator);
    static QString sStringReplace(const QString &sTekst, QChar cZ, QChar cNa);
    int iOstrzezenie(const QString &sTytul, const QString &sTekst, int = 0);
    static QTreeWidgetItem *oZnajdzRodzica(int iId, QTreeWidget *drzewo);
    static void vGrupyDrzewa(QTreeWidgetItem *wezel, QList<GrupaDrzewa> &lista);
    static QString sElementySQL(QList<GrupaDrzewa> &lista, int iPierwszy);
    // The fiscal year's periods as the lists narrowed by period show them: the first (the
    // opening balance) the root, the months under it, each item holding its period's ID in
    // Qt::UserRole; expanded. Database errors reach the caller with the tree as far as it got.
    static void vDrzewoOkresow(QTreeWidget *drzewo, fb::Database *db, fb::Transaction *tr);

private:
    CSesja &m_sesja;
};

// The texts and log of the current session.
CTeksty *tekstyMain();
