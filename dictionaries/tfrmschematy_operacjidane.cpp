/*
 * Builds the editor of one operation scheme and supplies its checks. The constructor ties each of
 * the three inputs to a column through a FieldLink on the data source received from the list, so
 * the values live in the row and not in the window. vSprawdz brings the symbol to its stored form
 * and reports an empty or duplicate symbol and an empty name through vBlad, each together with the
 * control concerned.
 */
#include "tfrmschematy_operacjidane.h"

#include "pola.h"
#include "tfrmkartotekalista.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/fieldlink.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmSchematy_OperacjiDane *frmSchematy_OperacjiDane = nullptr;

namespace {

// The tags make the label rich text, so the caption is escaped: a raw < or & in it would be read
// as markup.
QLabel *podkreslona(const QString &sTekst, QWidget *kontrolka, QWidget *rodzic)
{
    auto *l = new QLabel(QStringLiteral("<u>") + sTekst.toHtmlEscaped() + QStringLiteral("</u>"), rodzic);
    l->setBuddy(kontrolka);
    return l;
}

} // namespace

TfrmSchematy_OperacjiDane::TfrmSchematy_OperacjiDane(TfrmKartotekaLista *owner, bool bEdycja, fb::Query *query,
                                                     fb::DataSource *source)
    : TfrmKartotekaDane(owner, bEdycja, query, source,
                        Opis{QStringLiteral("TfrmSchematy_OperacjiDane"), QStringLiteral("Schemat operacji : "),
                             QStringLiteral("Nowy schemat operacji"), QStringLiteral("NAZWA"),
                             QStringLiteral("GEN_JV_SCHEMATY_OPERACJI_ID")})
{
    setMinimumSize(569, 233);
    resize(569, 233);
    auto *uklad = new QFormLayout(pnlDane);
    uklad->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    edtSymbol = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtSymbol"));
    edtSymbol->setMaxLength(5);
    kartoteka::vWielkieLitery(edtSymbol);
    edtSymbol->setMaximumWidth(80);
    edtNazwa = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtNazwa"));
    edtNazwa->setMaxLength(40);
    memOpis = ui::named(new QPlainTextEdit(pnlDane), QStringLiteral("memOpis"));
    uklad->addRow(podkreslona(QStringLiteral("Symbol : "), edtSymbol, pnlDane), edtSymbol);
    uklad->addRow(podkreslona(QStringLiteral("Nazwa : "), edtNazwa, pnlDane), edtNazwa);
    uklad->addRow(new QLabel(QStringLiteral("Opis : "), pnlDane), memOpis);
    new ui::FieldLink(edtSymbol, dscData, QStringLiteral("SYMBOL"));
    new ui::FieldLink(edtNazwa, dscData, QStringLiteral("NAZWA"));
    new ui::FieldLink(memOpis, dscData, QStringLiteral("OPIS"));
    // The description holds at most 255 characters.
    connect(memOpis, &QPlainTextEdit::textChanged, this, [this] {
        // Cutting the text emits textChanged again and re-enters this handler: 300 pasted
        // characters become 255, and the nested call finds 255 and stops. setPlainText puts the
        // cursor at the start, hence the move to the end.
        const QString s = memOpis->toPlainText();
        if (s.size() > 255) {
            memOpis->setPlainText(s.left(255));
            memOpis->moveCursor(QTextCursor::End);
        }
    });
}

TfrmSchematy_OperacjiDane::~TfrmSchematy_OperacjiDane()
{
    if (frmSchematy_OperacjiDane == this)
        frmSchematy_OperacjiDane = nullptr;
}

void TfrmSchematy_OperacjiDane::vSprawdz()
{
    const QString sSymbol = edtSymbol->text().trimmed().toUpper();
    // The trimmed capitals go back into the row, so " ab " becomes "AB". An equal value is not
    // written again, and an empty one is left to the check below.
    if (fb::Field *f = queData->findField(QStringLiteral("SYMBOL")); f && !sSymbol.isEmpty() && f->asString() != sSymbol)
        f->setValue(sSymbol);
    if (sSymbol.isEmpty()) {
        vBlad(QStringLiteral(". Symbol operacji księgowej nie może być pusty !"), edtSymbol);
    } else if (dmMain) {
        // The row's own ID is excluded, so a scheme being edited does not collide with itself. A
        // query that gives no result adds no error.
        auto sql = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                      QStringLiteral("SELECT COUNT(*) AS ILE FROM JV_SCHEMATY_OPERACJI "
                                                     "WHERE UPPER(SYMBOL) = ? AND ID <> ?"),
                                      {sSymbol, iIDWynik}, false);
        if (sql && sql->fieldByName(QStringLiteral("ILE")).asInteger() > 0)
            vBlad(QStringLiteral(". Symbol operacji księgowej musi być unikalny !"), edtSymbol);
    }
    // Runs whatever the symbol check found, so one pass can report both fields.
    if (edtNazwa->text().trimmed().isEmpty())
        vBlad(QStringLiteral(". Nazwa operacji księgowej nie może być pusty !"), edtNazwa);
}
