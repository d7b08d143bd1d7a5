/*
 * Builds a small bank list and its editor on the program's base windows, together with a logged-in
 * desktop to run them on. The list creates the editor as its child and works on the editor's
 * query, so grid and form share one current record. Typed text passes through field links into
 * that record, is checked by bSprawdzDane and reaches KL_BANKI through the update statements. The
 * desktop must exist first: it logs in, replaces the banks with six known ones and refreshes the
 * session's transaction, which the windows' query uses.
 */
#pragma once
// Windows made for the tests from the bases: a list of banks (KL_BANKI of a real company
// database) with its hidden editor, on a desktop with the session logged in.

#include "testing/pulpit.h"

#include "bases/tfrmqzdane.h"
#include "bases/tfrmqzgrid.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/updatesql.h>
#include <ui/dbgrid.h>
#include <ui/fieldlink.h>

#include <QFormLayout>
#include <gtest/gtest.h>
#include <QLineEdit>

namespace okna {

// The editor half of the pair. The generator name is a parameter, so a test can pass another one
// to the base class than the one that numbers KL_BANKI.
class TfrmTestBankiDane : public TfrmQZDane {
public:
    explicit TfrmTestBankiDane(QWidget *owner, const QString &generator = QStringLiteral("GEN_KL_BANKI_ID"))
        : TfrmQZDane(owner, QStringLiteral("TfrmTestBankiDane"), generator)
    {
        sesjaMain()->vPrzydzielDane(queDane, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        // The statement is kept as three entries, and the position matters: the list later takes
        // entry 2 as its sort clause, so an entry added before it would break the sorting.
        queDane->setSql(QStringList{QStringLiteral("SELECT ID, NAZWA, KONTO, GRUPOWANIE, DODAL, DATA_DODANIA, ZMIENIL, "
                                                   "DATA_ZMIANY FROM KL_BANKI"),
                                    QString(), QStringLiteral("ORDER BY UPPER(NAZWA) COLLATE PXW_PLK ASC")});
        // Shared by the insert and refresh statements so that both cover the same columns. The
        // VALUES list below must keep this order.
        const QString kolumny = QStringLiteral("ID, NAZWA, KONTO, GRUPOWANIE, DODAL, DATA_DODANIA, ZMIENIL, DATA_ZMIANY");
        updDane->insertSql = {QStringLiteral("INSERT INTO KL_BANKI (") + kolumny
                              + QStringLiteral(") VALUES (:ID, :NAZWA, :KONTO, :GRUPOWANIE, :DODAL, :DATA_DODANIA, "
                                               ":ZMIENIL, :DATA_ZMIANY)")};
        // DODAL and DATA_DODANIA are left out, so an edit cannot change who added the row or when.
        // OLD_ID is the key as it was before the edit.
        updDane->modifySql = {QStringLiteral("UPDATE KL_BANKI SET NAZWA = :NAZWA, KONTO = :KONTO, GRUPOWANIE = "
                                             ":GRUPOWANIE, ZMIENIL = :ZMIENIL, DATA_ZMIANY = :DATA_ZMIANY WHERE ID = :OLD_ID")};
        updDane->deleteSql = {QStringLiteral("DELETE FROM KL_BANKI WHERE ID = :OLD_ID")};
        updDane->refreshSql = {QStringLiteral("SELECT ") + kolumny + QStringLiteral(" FROM KL_BANKI WHERE ID = :ID")};
        auto *uklad = new QFormLayout(pnlDane);
        edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
        edtKonto = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtKonto"));
        uklad->addRow(QStringLiteral("Nazwa banku :"), edtNazwa);
        uklad->addRow(QStringLiteral("Numer rachunku :"), edtKonto);
        new ui::FieldLink(edtNazwa, dscDane, QStringLiteral("NAZWA"));
        new ui::FieldLink(edtKonto, dscDane, QStringLiteral("KONTO"));
        setCaption(QStringLiteral("Banki : edycja"));
    }

    // Sets the editor's state from that of the query, so the query must already be in edit or
    // insert state. Only an edit has a record id; otherwise it is -1. The form has no field for
    // GRUPOWANIE, so a new row gets 0 here.
    void vZerujZapisano() override
    {
        TfrmQZDane::vZerujZapisano();
        bEdycja = queDane->state() == fb::DataSetState::Edit;
        iIDRekordu = bEdycja ? iPobierzID() : -1;
        if (queDane->state() == fb::DataSetState::Insert)
            queDane->fieldByName(QStringLiteral("GRUPOWANIE")).setValue(0);
    }

    // Collects the errors into one text instead of stopping at the first. With both fields empty
    // the lines are numbered 1 and 2, i ends at 3 and the focus goes to the name, the first field
    // at fault.
    bool bSprawdzDane() override
    {
        // Brings the typed text into the record first, since the checks below read the fields and
        // not the line edits.
        ui::FieldLink::updateAll(queDane);
        QString sBledy = sNaglowekBledow() + QLatin1Char('\n');
        // The number of the next error, so it is one more than the errors found; 1 at the end
        // means there were none.
        int i = 1;
        QWidget *pierwszy = nullptr;
        auto blad = [&](const QString &s, QWidget *w) {
            sBledy += QString::number(i++) + s + QLatin1Char('\n');
            if (!pierwszy)
                pierwszy = w;
        };
        const QString sNazwa = queDane->fieldByName(QStringLiteral("NAZWA")).asString().trimmed();
        const QString sKonto = queDane->fieldByName(QStringLiteral("KONTO")).asString().trimmed();
        if (sNazwa.isEmpty())
            blad(QStringLiteral(". Nazwa banku nie może być pusta."), edtNazwa);
        // Uniqueness is looked up only for an account that was filled in, so an empty one gives a
        // single error.
        if (sKonto.isEmpty())
            blad(QStringLiteral(". Numer rachunku nie może być pusty."), edtKonto);
        else if (!bSprawdzUnikalnosc(QStringLiteral("KL_BANKI"), QStringLiteral("KONTO"), sKonto))
            blad(QStringLiteral(". Bank o tym numerze rachunku już istnieje."), edtKonto);
        if (pierwszy)
            pierwszy->setFocus();
        return bPokazBledy(i, sBledy);
    }

    QLineEdit *edtNazwa = nullptr;
    QLineEdit *edtKonto = nullptr;
};

class TfrmTestBanki : public TfrmQZGrid {
public:
    // The generator name has to be stored before vUstawOkno runs, because that method creates the
    // editor with it. A virtual call from a constructor reaches this class's version, not one in a
    // class derived from it.
    TfrmTestBanki(QWidget *owner, bool choice, const QString &generator = QStringLiteral("GEN_KL_BANKI_ID"))
        : TfrmQZGrid(owner, choice, QStringLiteral("TfrmTestBanki"))
    {
        m_generator = generator;
        vUstawOkno();
    }

    void vUstawOkno() override
    {
        vPokazLewyPanel(false);
        vPokazPodglad(false);
        setCaption(QStringLiteral("Banki"));
        // The list is the editor's parent and so deletes it with itself.
        auto *dane = new TfrmTestBankiDane(this, m_generator);
        grdGrid->setColumns({ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa banku"), 220),
                             ui::GridColumn(QStringLiteral("KONTO"), QStringLiteral("Numer rachunku"), 260),
                             ui::GridColumn(QStringLiteral("GRUPOWANIE"), QStringLiteral("Grupowanie"), 80),
                             ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 60)});
        vPodlaczDane(dane);
        bRosnaco = true;
        sSzukana = QStringLiteral("NAZWA");
        // Entry 2 of the editor's statement is its ORDER BY clause, so the list starts with the
        // order the query already has, by name.
        sSortowanie = dane->queDane->sql().value(2);
        sPolaCheckbox = QStringLiteral("GRUPOWANIE,");
        iAktywacja = -1000;
    }

    // The cast holds because vUstawOkno connects an editor of exactly this type. It is valid only
    // while that editor lives.
    TfrmTestBankiDane *dane() const { return static_cast<TfrmTestBankiDane *>(frmDane.data()); }

private:
    QString m_generator;
};

// The desktop, logged in as the built-in administrator, with banks in the company database.
struct Stol {
    pulpit::Pulpit p;

    // EXPECT is used because a fatal assertion returns from its function and cannot stand in a
    // constructor.
    Stol()
    {
        EXPECT_TRUE(p.sesja.zalogujAdmina());
        p.sesja.firma(QStringLiteral("DELETE FROM KL_BANKI"));
        // The names mix upper and lower case, Polish initials and apostrophes, to try sorting and
        // searching. The values are bound as parameters, so the apostrophes need no doubling.
        const char *banki[][2] = {{"Zachodni", "111"}, {"lubelski", "222"}, {"Śląski", "333"},
                                  {"Łódzki", "444"},   {"Alfa", "555"},     {"Bank 'Pod Dębem'", "66'6"}};
        // The ids 1 to 6 are given directly, so adding these banks does not advance the bank
        // generator.
        int id = 1;
        for (const auto &b : banki)
            p.sesja.firma(QStringLiteral("INSERT INTO KL_BANKI (ID, NAZWA, KONTO, GRUPOWANIE, DODAL, DATA_DODANIA) "
                                         "VALUES (?, ?, ?, 0, 'TEST', CURRENT_TIMESTAMP)"),
                          {id++, QString::fromUtf8(b[0]), QString::fromUtf8(b[1])});
        // The session's own transaction must see the rows added by the test's connection.
        sesjaMain()->tsnGlowna->commitRetaining();
    }

    // With choice and an owner the list acts as a picker, and its owner is disabled before the
    // window is shown. Without an owner there is nothing to lock.
    TfrmTestBanki *lista(QWidget *owner = nullptr, bool choice = false)
    {
        auto *l = new TfrmTestBanki(owner, choice);
        if (choice && owner)
            owner->setEnabled(false);
        l->showAsMdiChild(p.glowne);
        QCoreApplication::processEvents();
        return l;
    }

    // Returns the names in the order the list holds them, since it walks the list's own query.
    // This moves the current record, so the position is remembered and put back.
    QStringList nazwy(TfrmTestBanki *l)
    {
        QStringList wynik;
        fb::Query *q = l->frmDane->queDane;
        const int rekord = q->recNo();
        q->first();
        while (!q->eof()) {
            wynik << q->fieldByName(QStringLiteral("NAZWA")).asString();
            q->next();
        }
        q->setRecNo(rekord);
        return wynik;
    }
};

} // namespace okna
