/*
 * Edits the heading of one inventory: its warehouse, date, description, kind, and two groups of
 * five names. The constructor builds the fields and loads the row when the id is above 0,
 * otherwise it proposes the program's date. bZapisz checks the warehouse and date, passes the
 * texts to sZapiszOpis and takes over the id of a new row. m_bZmiany decides whether canClose asks
 * about saving, and closing calls poZamknieciu, whether or not anything was saved.
 */
#include "tfrminwentaryzacjaopis.h"

#include "inwentaryzacja.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace inwentura;

TfrmInwentaryzacjaOpis::TfrmInwentaryzacjaOpis(QWidget *owner, int id)
    : OknoInwentaryzacji(QStringLiteral("TfrmInwentaryzacjaOpis"), QSize(780, 365), QPoint(10, 40)), iId(id)
{
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // Only an owner that is an MdiChild is registered; for another widget or null the cast gives
    // null and the form has no owner form.
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(iId > 0 ? QStringLiteral("Inwentaryzacja -Zmiana ") : QStringLiteral("Inwentaryzacja -Dopis"));
    cmbMagazyn = ui::named(new QComboBox(this), QStringLiteral("cmbMagazyn"));
    edtData = ui::named(new QLineEdit(this), QStringLiteral("edtData"));
    inwentura::vPoleDaty(edtData);
    edtOpis = ui::named(new QLineEdit(this), QStringLiteral("edtOpis"));
    edtRodzaj = ui::named(new QLineEdit(this), QStringLiteral("edtRodzaj"));
    edtOpis->setMaxLength(30);
    edtRodzaj->setMaxLength(30);
    // The two vectors are filled in step, so index i holds the fields numbered i + 1. Loading,
    // layout and saving all count on exactly five in each.
    for (int i = 0; i < 5; ++i) {
        edtSklad.push_back(ui::named(new QLineEdit(this), QStringLiteral("edtSklad%1").arg(i + 1)));
        edtOdpow.push_back(ui::named(new QLineEdit(this), QStringLiteral("edtOdpow%1").arg(i + 1)));
        edtSklad.back()->setMaxLength(50);
        edtOdpow.back()->setMaxLength(50);
    }
    cmbMagazyn->addItem(QString());
    // m_magazyny runs parallel to the rows of cmbMagazyn, with id 0 for the blank first row. Every
    // row added to one must be added to the other, or an inventory would be saved under the wrong
    // warehouse.
    m_magazyny.push_back(0);
    if (dmMain)
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT ID, NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0 "
                                                       "ORDER BY NR_MAGAZYNU"),
                                        {}, false))
            for (; !q->eof(); q->next()) {
                m_magazyny.push_back(q->field(0).asInteger());
                cmbMagazyn->addItem(q->field(1).asString() + QStringLiteral("  ") + q->field(2).asString());
            }
    if (iId > 0 && dmMain) {
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT ID_MAGAZYNU, DATA_INWENTARYZACJI, OPIS2, RODZAJ, SKLAD1, SKLAD2, "
                                                       "SKLAD3, SKLAD4, SKLAD5, ODPOW1, ODPOW2, ODPOW3, ODPOW4, ODPOW5 "
                                                       "FROM XQ_INWENTARYZACJA WHERE ID = ?"),
                                        {iId}, false);
            q && !q->eof()) {
            // Finds the combo row by the position of the id. With ids 0, 4 and 7, warehouse 7 is
            // at index 2. An id not on the list leaves the blank row.
            for (std::size_t i = 0; i < m_magazyny.size(); ++i)
                if (m_magazyny[i] == q->field(0).asInteger())
                    cmbMagazyn->setCurrentIndex(int(i));
            if (!q->field(1).isNull())
                edtData->setText(sys::formatDate(sFormatDaty(), q->field(1).asDateTime().date()));
            edtOpis->setText(q->field(2).asString());
            edtRodzaj->setText(q->field(3).asString());
            for (int i = 0; i < 5; ++i) {
                // The offsets follow the column order of the SELECT: 4 to 8 are SKLAD1 to SKLAD5
                // and 9 to 13 are ODPOW1 to ODPOW5. A column added before them shifts both.
                edtSklad[std::size_t(i)]->setText(q->field(4 + i).asString());
                edtOdpow[std::size_t(i)]->setText(q->field(9 + i).asString());
            }
        }
        // The warehouse and date of an existing inventory cannot be changed here, but bZapisz
        // still reads and checks both fields.
        cmbMagazyn->setEnabled(false);
        edtData->setEnabled(false);
    } else if (dmMain) {
        edtData->setText(sys::formatDate(sFormatDaty(), sesjaMain()->PobierzProgramData().date()));
    }
    // Only the user's own edits raise the flag; setText and setCurrentIndex above do not emit
    // these signals.
    const auto zmiana = [this] { m_bZmiany = true; };
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, zmiana);
    connect(cmbMagazyn, &QComboBox::activated, this, zmiana);
    if (iId == 0)
        m_bZmiany = true; // a new row is being edited from the start

    QAction *zapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    // bZapisz has cleared m_bZmiany by the time it returns true, so close goes through without a
    // question.
    connect(zapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(anuluj, &QAction::triggered, this, [this] {
        // Clearing the flag first lets the window close without the question, even for a new
        // inventory, which counts as changed from the start.
        m_bZmiany = false;
        close();
    });
    auto *f = new QGridLayout;
    f->addWidget(new QLabel(QStringLiteral("Magazyn:"), this), 0, 0);
    f->addWidget(cmbMagazyn, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Data inwentaryzacji"), this), 0, 2);
    f->addWidget(edtData, 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Skład komisji inwentaryzacyjnej:"), this), 1, 0, 1, 2);
    f->addWidget(new QLabel(QStringLiteral("Osoby odpowiedzialne materialnie:"), this), 1, 2, 1, 2);
    // The names take grid rows 2 to 6, one group on the left and one on the right, so the texts
    // below them start at row 7.
    for (int i = 0; i < 5; ++i) {
        f->addWidget(edtSklad[std::size_t(i)], 2 + i, 0, 1, 2);
        f->addWidget(edtOdpow[std::size_t(i)], 2 + i, 2, 1, 2);
    }
    f->addWidget(new QLabel(QStringLiteral("Opis inwentaryzacji:"), this), 7, 0);
    f->addWidget(edtOpis, 7, 1);
    f->addWidget(new QLabel(QStringLiteral("Rodzaj inwentaryzacji"), this), 7, 2);
    f->addWidget(edtRodzaj, 7, 3);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(przycisk(this, QStringLiteral("btnZapisz"), QStringLiteral("Zapisz (Ctrl+S)"), zapisz));
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(f);
    uklad->addStretch(1);
    uklad->addLayout(dol);
    // Enter and Tab go down the committee, then the persons responsible, then the texts below
    // them, as the form reads; not across the two columns in the order the edits were made.
    QList<QWidget *> kolejnosc{cmbMagazyn, edtData};
    for (QLineEdit *e : edtSklad)
        kolejnosc << e;
    for (QLineEdit *e : edtOdpow)
        kolejnosc << e;
    // The buttons are looked up by object name, so this has to come after they are created, and
    // renaming them there means renaming them here.
    kolejnosc << edtOpis << edtRodzaj << findChild<QPushButton *>(QStringLiteral("btnZapisz"))
              << findChild<QPushButton *>(QStringLiteral("btnAnuluj"));
    // setTabOrder links only two widgets at a time, so the whole order is made by chaining each
    // one to the one before it.
    for (int i = 1; i < kolejnosc.size(); ++i)
        setTabOrder(kolejnosc[i - 1], kolejnosc[i]);
    vEnterPrzechodziDalej(this);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

bool TfrmInwentaryzacjaOpis::bZapisz()
{
    if (!dmMain)
        return false;
    QString sBledy;
    int iNr = 0;
    // A combo with no current row gives -1, which is raised to 0, the blank row. Its id 0 is then
    // refused like any other missing warehouse.
    const int iMag = m_magazyny.at(std::size_t(std::max(0, cmbMagazyn->currentIndex())));
    if (iMag <= 0)
        sBledy += QString::number(++iNr) + QStringLiteral(".Brak magazynu !\n");
    // Text that does not give a valid date is reported together with a missing warehouse, so the
    // user sees both at once.
    const QDate tData = dataZTekstu(edtData->text());
    if (!tData.isValid())
        sBledy += QString::number(++iNr) + QStringLiteral(".Brak daty inwentaryzacji !\n");
    if (!sBledy.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), QStringLiteral(" Błędy: \n") + sBledy,
                             ui::MessageBox::Icon::Error);
        return false;
    }
    magazyn::Opis o;
    o.iIdMagazynu = iMag;
    o.tData = tData;
    o.sOpis = edtOpis->text();
    o.sRodzaj = edtRodzaj->text();
    for (int i = 0; i < 5; ++i) {
        // Empty fields are appended too, so each name keeps its place in the list of five.
        o.sklad << edtSklad[std::size_t(i)]->text();
        o.odpow << edtOdpow[std::size_t(i)]->text();
    }
    int iNowe = 0;
    const QString s = magazyn::sZapiszOpis(sesjaMain()->dbGlowna, iId, o, &iNowe);
    // Cleared before the result is looked at, because the window closes on failure as well and
    // canClose would otherwise ask again.
    m_bZmiany = false;
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
        return true; // the editor closes all the same, nothing saved
    }
    // The form now stands for the stored row and no longer for a new one.
    if (iNowe)
        iId = iNowe;
    m_bZapisane = true;
    return true;
}

bool TfrmInwentaryzacjaOpis::canClose()
{
    if (!m_bZmiany)
        return true;
    const auto odp = ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w Inwentaryzacji ?"),
                                          ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo);
    // Missing data makes bZapisz return false and the window stays open. An error from the
    // database still returns true, so the window closes after the message.
    if (odp == ui::MessageBox::Button::Yes)
        return bZapisz();
    m_bZmiany = false;
    return true;
}

void TfrmInwentaryzacjaOpis::closing()
{
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // Called last, after the window's tab is gone. It is optional, hence the test for an empty
    // function.
    if (poZamknieciu)
        poZamknieciu();
}
