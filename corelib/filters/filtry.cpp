// User filters: the field catalogue of a window's statement, the stored description of an
// applied filter, the record and generator helpers, and the filter state of a list window.

#include "corelib/cdane.h"
#include "corelib/session/generatory.h"
#include "cfield.h"
#include "cfiltrowanalista.h"

#include <fb/sql.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QApplication>

namespace {

// Strips trailing blanks and control characters. Names in the system tables are fixed-width and
// come back padded, so they would not equal the names in a statement otherwise.
QString przytnijKoniec(QString s)
{
    while (!s.isEmpty() && s.back().unicode() <= ' ')
        s.chop(1);
    return s;
}

// A table text with "(" names a stored procedure (the name before the bracket).
bool bProcedura(const QString &sTabela) { return sTabela.contains(QLatin1Char('(')); }
// Unquoted names are stored in upper case by the engine, so the lookup must use upper case too.
// "xq_stany(:A, :B)" becomes "XQ_STANY".
QString sNazwaObiektu(const QString &sTabela)
{
    return (bProcedura(sTabela) ? sTabela.left(sTabela.indexOf(QLatin1Char('('))) : sTabela).toUpper();
}

const char *const kKolumnyTabeli =
    "SELECT rf.RDB$FIELD_NAME, rf.RDB$FIELD_SOURCE, f.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS rf "
    "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = ?";
// Output parameters stand in for columns here. The results are in the same order as in the table
// variant, name, domain, type, because vDodajKolumny and GetFieldType read them by index.
const char *const kKolumnyProcedury =
    "SELECT p.RDB$PARAMETER_NAME, p.RDB$FIELD_SOURCE, f.RDB$FIELD_TYPE FROM RDB$PROCEDURE_PARAMETERS p "
    "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
    "WHERE p.RDB$PROCEDURE_NAME = ? AND p.RDB$PARAMETER_TYPE = 1";

// Columns (or output parameters) of a table or procedure, with their domain and type, in
// declaration order; only the named one when sKolumna is not empty.
std::unique_ptr<fb::Sql> sqlKolumny(fb::Query *query, const QString &sTabela, const QString &sKolumna)
{
    const bool bProc = bProcedura(sTabela);
    QString sql = QString::fromLatin1(bProc ? kKolumnyProcedury : kKolumnyTabeli);
    // The values follow the order of the question marks: the object first, then the column if one
    // is asked for. Names travel as parameters and only fixed text is appended to the statement.
    QVariantList parametry{sNazwaObiektu(sTabela)};
    if (!sKolumna.isEmpty()) {
        sql += bProc ? QStringLiteral(" AND p.RDB$PARAMETER_NAME = ?") : QStringLiteral(" AND rf.RDB$FIELD_NAME = ?");
        parametry << sKolumna.toUpper();
    }
    sql += bProc ? QStringLiteral(" ORDER BY p.RDB$PARAMETER_NUMBER") : QStringLiteral(" ORDER BY rf.RDB$FIELD_POSITION");
    return fb::executeQuery(query->database(), nullptr, sql, parametry);
}

// One source of a FROM list as the statement's text gives it ("KL_INDEKSY a LEFT JOIN",
// "XQ_STANY(:A, :B) s", "KL_JEDNOSTKI j ON j.ID = a.ID_MIARY"): the table, or the procedure
// with its arguments, and the alias after it (empty without one).
void vZrodlo(const QString &zrodlo, QString *sNazwa, QString *sAlias)
{
    int iKoniec = 0;
    const int iNawias = zrodlo.indexOf(QLatin1Char('('));
    const int iPierwszaSpacja = zrodlo.indexOf(QLatin1Char(' '));
    // A bracket counts as part of the name only when it comes before the first blank; one further
    // on belongs to a join condition.
    if (iNawias >= 0 && (iPierwszaSpacja < 0 || iNawias < iPierwszaSpacja)) {
        int iGlebokosc = 0;
        for (int i = iNawias; i < zrodlo.size(); ++i) {
            if (zrodlo.at(i) == QLatin1Char('('))
                ++iGlebokosc;
            else if (zrodlo.at(i) == QLatin1Char(')') && --iGlebokosc == 0) {
                // The end is taken after the bracket that closes the outermost level, so blanks
                // between arguments do not cut the name. For "XQ_STANY(:A, :B) s" it is 16, and
                // the next blank leaves "s" as the alias.
                iKoniec = i + 1;
                break;
            }
        }
    }
    const int iSpacja = zrodlo.indexOf(QLatin1Char(' '), iKoniec);
    *sNazwa = iSpacja < 0 ? zrodlo : zrodlo.left(iSpacja);
    QStringList slowa = iSpacja < 0 ? QStringList() : zrodlo.mid(iSpacja + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!slowa.isEmpty() && slowa.first().compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
        slowa.removeFirst();
    // A source without an alias can be followed directly by join words: "KL_INDEKSY LEFT JOIN"
    // must yield an empty alias rather than "LEFT".
    static const QStringList kSlowaZlaczenia = {QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("INNER"),
                                                QStringLiteral("FULL"), QStringLiteral("OUTER"), QStringLiteral("JOIN"),
                                                QStringLiteral("ON")};
    *sAlias = slowa.isEmpty() || kSlowaZlaczenia.contains(slowa.first().toUpper()) ? QString() : slowa.first();
}

// Adds one catalogue entry for each remaining row of the result, consuming the statement. The name
// is qualified, the text is the bare column.
void vDodajKolumny(QList<CField> &lista, fb::Sql &polecenie, const QString &sAlias)
{
    // A procedure used without an alias arrives here with its arguments; they are cut so that
    // columns read XQ_STANY.KOLUMNA, the form a condition can use.
    QString sPrzedrostek = sAlias;
    if (sPrzedrostek.contains(QLatin1Char('(')))
        sPrzedrostek = sPrzedrostek.left(sPrzedrostek.indexOf(QLatin1Char('(')));
    for (; !polecenie.eof(); polecenie.next()) {
        const QString sKolumna = przytnijKoniec(polecenie.field(0).asString());
        const int iTypKatalogu = polecenie.field(2).isNull() ? 0 : polecenie.field(2).asInteger();
        const int iTyp = iTypKatalogu == 37 ? 0 : iTypKatalogu == 35 ? 10 : 2;
        const char cDomena = TdmMain::GetFieldDomain(polecenie.field(1).asString(), iTypKatalogu);
        lista.append(CField(sPrzedrostek + QLatin1Char('.') + sKolumna, iTyp + 1, sKolumna, cDomena));
    }
}

} // namespace

// The type code sets a first kind, with 's' for codes not listed, and the domain name may then
// override it. That is how a BOOLEAN or KWOTA column stored as a plain number gets a kind of its
// own.
char TdmMain::GetFieldDomain(const QString &sDomena, int iTyp)
{
    char c = 's';
    switch (iTyp) {
    case 7: case 8: case 16: c = 'n'; break;
    case 10: c = 'f'; break;
    case 35: c = 'd'; break;
    case 261: c = 'o'; break;
    default: break;
    }
    const QString d = przytnijKoniec(sDomena.toUpper());
    if (d == QLatin1String("BOOLEAN"))
        c = 'b';
    else if (d == QLatin1String("KWOTA"))
        c = 'v';
    return c;
}

// A failed lookup is shown to the user and does not propagate, so the list keeps what it already
// had and the remaining items of the statement are still read.
void TdmMain::AddAllFields(QList<CField> &lista, const QString &sTabela, const QString &sAlias, fb::Query *query)
{
    try {
        auto polecenie = sqlKolumny(query, sTabela, {});
        vDodajKolumny(lista, *polecenie, sAlias);
    } catch (const fb::Error &blad) {
        ui::showMessage(QStringLiteral("dmMain->vCreateFieldsFromTable() \n\n") + sPobierzWyjatekSQL(blad));
    }
}

void TdmMain::AddSingleField(QList<CField> &lista, const QString &sTabela, const QString &sKolumna,
                             const QString &sAlias, fb::Query *query)
{
    try {
        auto polecenie = sqlKolumny(query, sTabela, sKolumna);
        vDodajKolumny(lista, *polecenie, sAlias);
    } catch (const fb::Error &blad) {
        ui::showMessage(QStringLiteral(" dmMain->vAddSingleField(...) \n\n") + sPobierzWyjatekSQL(blad));
    }
}

// Tells names of sources from the other words of a FROM list. It is called for aliases, join words
// and conditions as well, so finding nothing is an ordinary answer and gives no message.
bool TdmMain::CheckTableName(const QString &sNazwa, fb::Query *query)
{
    try {
        fb::Sql polecenie(query->database(), nullptr);
        polecenie.setSql(bProcedura(sNazwa)
                             ? QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?")
                             : QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"));
        polecenie.params()[0].setValue(sNazwaObiektu(sNazwa));
        polecenie.execQuery();
        return polecenie.field(0).asInteger() == 1;
    } catch (const fb::Error &blad) {
        ui::showMessage(QStringLiteral("dmMain->CheckTableName(...) \n\n") + sPobierzWyjatekSQL(blad));
        return false;
    }
}

// Returns -1 for an unknown column, a missing type or a failed query, and the caller adds a field
// only for a positive result.
int TdmMain::GetFieldType(const QString &sTabela, const QString &sKolumna, fb::Query *query)
{
    try {
        auto polecenie = sqlKolumny(query, sTabela, sKolumna);
        if (polecenie->eof() || polecenie->field(2).isNull())
            return -1;
        const int t = polecenie->field(2).asInteger();
        return t == 37 ? 11 : t == 35 ? 1 : 3;
    } catch (const fb::Error &blad) {
        ui::showMessage(QStringLiteral(" dmMain->vAddSingleField(...) \n\n") + sPobierzWyjatekSQL(blad));
        return -1;
    }
}

// Builds the catalogue from the statement's text, without running it: one pass splits the text
// into selected items and sources, a second resolves the items against the system tables. Sources
// come after the items in the text, so the two passes cannot be merged. No query gives an empty
// list, with which no condition column is accepted.
QList<CField> TdmMain::GetQueryFields(fb::Query *query)
{
    QList<CField> lista;
    if (!query)
        return lista;
    QString sTekst;
    // The blank added after each line keeps the last word of one line from running into the first
    // of the next.
    for (const QString &linia : query->sql())
        sTekst += linia + QLatin1Char(' ');

    // Tokens at bracket depth 0 split at blanks and commas; "*" ends a token.
    QStringList pozycje, zrodla;
    bool bSelect = false, bFrom = false;
    int iGlebokosc = 0;
    QString sToken;
    auto koniecTokenu = [&]() {
        const QString t = sToken;
        sToken.clear();
        if (t.isEmpty())
            return;
        // Keywords count only outside brackets, so the SELECT and FROM of a subquery stay inside
        // its token and do not switch the state.
        if (iGlebokosc == 0) {
            const QString u = t.toUpper();
            if (u == QLatin1String("SELECT")) { bSelect = true; return; }
            if (u == QLatin1String("FROM")) { bSelect = false; bFrom = true; return; }
            if (u == QLatin1String("WHERE") || u == QLatin1String("ORDER")) { bFrom = false; return; }
        }
        if (bSelect)
            pozycje << t;
        // A known table or procedure opens a new source; the following words are added to it,
        // which rebuilds texts like "KL_JEDNOSTKI j ON j.ID = a.ID_MIARY" for vZrodlo. Each word
        // costs one query to the database.
        if (bFrom) {
            if (CheckTableName(t, query))
                zrodla << t;
            else if (!zrodla.isEmpty())
                zrodla.last() += QLatin1Char(' ') + t;
        }
    };
    for (int i = 0; i < sTekst.size(); ++i) {
        const QChar c = sTekst.at(i);
        if (c == QLatin1Char('(')) {
            ++iGlebokosc;
            sToken += c;
        } else if (c == QLatin1Char(')')) {
            --iGlebokosc;
            // The closing bracket does not end the token, so an expression and its arguments stay
            // together until a blank or comma at depth 0.
            sToken += c;
        } else if ((c == QLatin1Char(' ') || c == QLatin1Char(',')) && iGlebokosc == 0) {
            koniecTokenu();
        } else {
            sToken += c;
            // Ending the token at a star separates "*" from text that follows without a blank. In
            // COUNT(*) the star stands at depth 1 and is kept in the token.
            if (c == QLatin1Char('*') && iGlebokosc == 0)
                koniecTokenu();
        }
        if (i == sTekst.size() - 1)
            koniecTokenu();
    }

    // The size is read anew on each turn, because the AS branch removes an item from the list
    // during the walk.
    for (int i = 0; i < pozycje.size(); ++i) {
        const QString sPozycja = pozycje.at(i);
        if (sPozycja == QLatin1String("*")) {
            for (const QString &zrodlo : std::as_const(zrodla)) {
                QString sNazwa, sAlias;
                vZrodlo(zrodlo, &sNazwa, &sAlias);
                // The alias is preferred as the prefix, since the engine does not accept the
                // table's own name once the source has an alias.
                AddAllFields(lista, sNazwa, sAlias.isEmpty() ? sNazwa : sAlias, query);
            }
        } else if (sPozycja.trimmed().startsWith(QLatin1Char('('))) {
            // A bracketed expression has no entry in the system tables, so its whole text serves
            // as name and text until an AS renames the text.
            lista.append(CField(sPozycja, 3, sPozycja));
        } else if (sPozycja.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
            if (i + 1 < pozycje.size() && !lista.isEmpty()) {
                // "a.NAZWA AS OPIS" keeps the name a.NAZWA and gets the text OPIS. The alias is
                // then removed, or the next turn would look it up as a column.
                lista.last().sTekst = przytnijKoniec(pozycje.at(i + 1));
                pozycje.removeAt(i + 1);
            }
        } else if (!sPozycja.contains(QLatin1Char('.'))) {
            const QString u = sPozycja.toUpper();
            if (u.contains(QLatin1String("COUNT(")) || u.contains(QLatin1String("SUM(")) || u.contains(QLatin1String("AVG("))
                || u.contains(QLatin1String("MIN(")) || u.contains(QLatin1String("MAX("))) {
                lista.append(CField(sPozycja, -2, sPozycja));
            } else {
                for (const QString &zrodlo : std::as_const(zrodla)) {
                    const int iTyp = GetFieldType(zrodlo, sPozycja, query);
                    if (iTyp > 0)
                        lista.append(CField(sPozycja, iTyp, sPozycja));
                }
            }
        } else {
            // The first dot divides the qualifier from the column: "a.NAZWA" gives "a" and
            // "NAZWA". Sources whose alias and name both differ from the qualifier are passed
            // over.
            const int iKropka = sPozycja.indexOf(QLatin1Char('.'));
            const QString sKwalifikator = sPozycja.left(iKropka);
            const QString sKolumna = sPozycja.mid(iKropka + 1);
            // The column belongs to the source its qualifier names, by alias or by name.
            for (const QString &zrodlo : std::as_const(zrodla)) {
                QString sTabela, sAlias;
                vZrodlo(zrodlo, &sTabela, &sAlias);
                if (sKwalifikator.compare(sAlias, Qt::CaseInsensitive) != 0
                    && sKwalifikator.compare(sTabela, Qt::CaseInsensitive) != 0)
                    continue;
                // The qualifier is passed on as the statement wrote it, so the catalogue name
                // matches the spelling that a condition on this list uses.
                if (sKolumna == QLatin1String("*"))
                    AddAllFields(lista, sTabela, sKwalifikator, query);
                else
                    AddSingleField(lista, sTabela, sKolumna, sKwalifikator, query);
            }
        }
    }
    return lista;
}

// Null means no filter or a failed read, after a message; an empty list means that the filter
// exists without a description or is gone. Callers must test the pointer before using the lines.
std::unique_ptr<QStringList> TdmMain::BuildUserDefFilter(int iIdFiltra)
{
    if (iIdFiltra <= 0)
        return nullptr;
    try {
        fb::Sql polecenie(queFiltrPoz->database(), queFiltrPoz->transaction());
        polecenie.setSql(QStringLiteral("SELECT TEKST FROM AD_FILTR WHERE ID = ?"));
        polecenie.params()[0].setValue(iIdFiltra);
        polecenie.execQuery();
        auto linie = std::make_unique<QStringList>();
        if (polecenie.eof() || polecenie.field(0).isNull())
            return linie;
        const QString sTekst = polecenie.field(0).asString();
        QString sLinia;
        // Carriage returns are dropped and a newline closes a line, so both line-end styles read
        // alike; blank lines are not kept.
        for (const QChar c : sTekst) {
            if (c == QLatin1Char('\n')) {
                if (!sLinia.isEmpty())
                    linie->append(sLinia);
                sLinia.clear();
            } else if (c != QLatin1Char('\r')) {
                sLinia += c;
            }
        }
        return linie;
    } catch (const std::exception &blad) {
        ui::showMessage(QStringLiteral("Error in select filter properties\ndmMain->BuildUserDefFilter(...) \n\n")
                        + sOpisBledu(blad));
        return nullptr;
    }
}

void TdmMain::vZapiszOpisFiltra(const QString &sOpis)
{
    vWJednostce(tsnFiltr, [&] {
        // The record may already be in edit mode from the user's own changes; calling edit() only
        // when needed lets the description be posted together with them.
        if (!queFiltr->isEditing())
            queFiltr->edit();
        queFiltr->fieldByName(QStringLiteral("TEKST")).setAsString(sOpis);
        queFiltr->post();
    });
}

void TdmMain::vUsunFiltr()
{
    tsnFiltr->deleteRetained(*queFiltr);
}

// Without an open transaction there is nothing to finish and the call does nothing, so it can be
// repeated.
void TdmMain::vZakonczEdycjeFiltru(bool bZachowaj)
{
    if (!tsnFiltr->inTransaction())
        return;
    if (!bZachowaj) {
        tsnFiltr->rollback();
        return;
    }
    try {
        tsnFiltr->commit();
    } catch (...) {
        // A failed commit may leave the transaction open with its changes. It is rolled back
        // before the error goes on to the caller, who must still handle the exception.
        if (tsnFiltr->inTransaction())
            tsnFiltr->rollback();
        throw;
    }
}

void TdmMain::DuplicateRecord(fb::DataSet *zbior, bool bDopisz)
{
    // The values themselves: their display texts would lose a date's time or an amount's
    // digits beyond its format, and some would not read back at all.
    std::vector<QVariant> wartosci;
    wartosci.reserve(zbior->fieldCount());
    for (int i = 0; i < zbior->fieldCount(); ++i)
        wartosci.push_back(zbior->field(i)->value());
    // The new record becomes the current one here, so the values had to be read beforehand. It is
    // left unposted for the caller to complete.
    if (bDopisz)
        zbior->append();
    else
        zbior->insert();
    for (int i = 0; i < zbior->fieldCount() && i < int(wartosci.size()); ++i) {
        fb::Field *pole = zbior->field(i);
        // ID is left out so that the copy does not repeat the original's key; fields that are not
        // plain data are not written.
        if (pole->fieldName() == QLatin1String("ID") || pole->kind() != fb::FieldKind::Data)
            continue;
        // A null in the original is not copied, so whatever the new record starts with in that
        // field stays.
        if (!wartosci[i].isNull())
            pole->setValue(wartosci[i]);
    }
}

// Failures are not reported: -1 covers both a missing connection and an exception, so the result
// must be tested before it is used as an identifier.
int CGeneratory::GetGenerator(const QString &sGenerator, int iKrok)
{
    try {
        if (!m_sesja.dbGlowna || !m_sesja.tsnGlowna)
            return -1;
        return int(fb::generatorNext(*m_sesja.dbGlowna, *m_sesja.tsnGlowna, sGenerator, iKrok));
    } catch (...) {
        return -1;
    }
}

// True comes back only when the old window has been closed and deleted; the caller's pointer to it
// is then dangling and must not be used. On false the window still exists.
bool TdmMain::bWygenerujNaNowo(ui::MdiChild *okno, const QString &sCaption)
{
    auto *glowne = ui::MdiMainWindow::current();
    auto odblokujAktywne = [glowne]() {
        if (glowne && glowne->activeMdiChild() && !glowne->activeMdiChild()->isEnabled())
            glowne->activeMdiChild()->setEnabled(true);
    };
    const auto odp = ui::MessageBox::show(
        okno, QStringLiteral("Ostrzeżenie"),
        QStringLiteral(" Okno ") + sCaption + QStringLiteral(" jest już otwarte, przywołać od bieżącego?\n Wybierz TAK, aby kontynuować pracę lub NIE aby przejść okna ")
            + sCaption + QStringLiteral("!"),
        ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel);
    if (odp == ui::MessageBox::Button::Yes) {
        // The owner is enabled before the window closes, so that it does not stay blocked once the
        // window that belonged to it is gone.
        if (okno->ownerForm())
            okno->ownerForm()->setEnabled(true);
        okno->close();
        if (!okno->isClosed())
            return false; // it refused to close and stays the one open
        delete okno;
        return true;
    }
    // Reached for No and for Cancel alike: the active window is unblocked in both cases, but only
    // No brings the open one to the front.
    odblokujAktywne();
    if (odp == ui::MessageBox::Button::No)
        okno->bringToFront();
    return false;
}

void TdmMain::vQuickFindRun(QWidget *okno)
{
    ui::showMessage(okno, QStringLiteral(" Wywołanie formatki zostało zablokowane na czas nieokreślony !!!"));
}

void TdmMain::vShowFilter(QWidget *okno, const QString &sFiltr)
{
    if (sFiltr.isEmpty())
        ui::showMessage(okno, QStringLiteral(" NO FILTER DEFINE "));
    else
        ui::showMessage(okno, QStringLiteral(" CREATING FUNCTION IN PROGRESS FOR ") + (okno ? okno->objectName() : QString()));
}

// --- the filter state of a list window -----------------------------------------------------

void CStanFiltra::vUstaw(int iIdFiltra, const QString &sWarunekFiltra)
{
    // Identifier and condition are set or cleared together, so a positive identifier is never
    // stored here without its condition. An identifier with an empty text counts as no filter.
    if (iIdFiltra > 0 && !sWarunekFiltra.isEmpty()) {
        iId = iIdFiltra;
        sWarunek = sWarunekFiltra;
    } else {
        iId = 0;
        sWarunek.clear();
    }
}

QString CStanFiltra::sLiniaWarunku(bool bPoWhere) const
{
    if (!bWlaczony())
        return {};
    // The brackets matter when the condition contains OR: "x AND a OR b" would also admit rows
    // that fail x, while "x AND (a OR b)" does not.
    return bPoWhere ? QStringLiteral(" AND (") + sWarunek + QStringLiteral(")") : QStringLiteral("WHERE ") + sWarunek;
}

bool CStanFiltra::bPrzelacz()
{
    // The condition text is kept while the sign is negative, so 12 becomes -12 and then 12 again
    // without asking the user. With no filter 0 stays 0 and the result is false.
    iId = -iId;
    return iId > 0 && sWarunek.isEmpty();
}

void CStanFiltra::vPokaz() const
{
    QWidget *okno = QApplication::activeWindow();
    // A switched-off filter has a negative identifier and is reported like no filter at all.
    if (iId <= 0) {
        ui::MessageBox::show(okno, QStringLiteral("FILTR"), QStringLiteral("NIE ZASTOSOWANO FILTRA"),
                             ui::MessageBox::Icon::Warning);
        return;
    }
    QString sTekst;
    // If the description cannot be read, the box still appears with an empty text, after the
    // message shown by the read itself.
    if (auto linie = dmMain->BuildUserDefFilter(iId))
        for (const QString &l : std::as_const(*linie))
            sTekst += l + QLatin1Char('\n');
    ui::MessageBox::show(okno, QStringLiteral("FILTR"), sTekst, ui::MessageBox::Icon::Warning);
}

void CStanFiltra::vDodajDoNaglowka(QStringList *linie) const
{
    // A switched-off filter is left out of the printout, since the printed list is not narrowed by
    // it.
    if (!linie || iId <= 0)
        return;
    if (auto opis = dmMain->BuildUserDefFilter(iId))
        *linie << *opis;
}

