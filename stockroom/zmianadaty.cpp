/*
 * Shows one document position with its receipt date, series and expiry date, and hands the edited
 * values to magazyn::sZmienDatePrzychodu. The constructor builds the fields and fills them from
 * the database; saving collects them again and closes the window only on success. The m_bZmieniono
 * flag carries that outcome to closing, which enables the owner and reports to poZamknieciu. The
 * date format comes from one helper, so the field is filled and read back the same way.
 */
#include "zmianadaty.h"

#include "tdmm.h"
#include "wspolne.h"

#include "corelib/cdane.h"

#include <sys/formats.h>
#include <fb/error.h>
#include <sys/decimal.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/masks.h>
#include <ui/messagebox.h>

#include <QAction>
#include <map>
#include <tuple>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The installation's date format, in which the field shows and takes the receipt date.
QString sFormatDaty()
{
    // The system's short format stands in when there is no main module or its format is empty.
    return dmMain && !dmMain->PobierzFormatDaty().isEmpty() ? dmMain->PobierzFormatDaty() : sys::shortDateFormat();
}

QDateTime dataZTekstu(const QString &s)
{
    // What leaving the field writes out of a date typed short ("3.3"), read in the format.
    const QString t = ui::typedDateExit(s.trimmed(), sFormatDaty(), QDate::currentDate()).trimmed();
    if (const std::optional<QDate> d = sys::parseDate(t, sFormatDaty()))
        return QDateTime(*d, QTime(0, 0));
    // These are tried in order once the installation's format has failed. Day comes before month
    // in the last three, so 03/04/2024 is read as 3 April. Text that fits none of them gives an
    // invalid QDateTime.
    for (const char *format : {"yyyy-MM-dd", "dd.MM.yyyy", "dd-MM-yyyy", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return {};
}

} // namespace

TfrmZmianaDatyPrzychodu::TfrmZmianaDatyPrzychodu(QWidget *owner, int iIdPozycji)
    : ui::MdiChild(QStringLiteral("TfrmZmianaDatyPrzychodu")), m_owner(owner), m_iIdPozycji(iIdPozycji)
{
    // Only an MDI child can be the owner form, while m_owner keeps a widget of any kind for
    // closing to enable.
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Zmiana daty przychodu"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    // Only a default: a caller may replace it after construction, because btnZapiszClick reads the
    // member at the moment of saving.
    hasloAwaryjne = [this] { return dmMain && dmMain->bOknoAwaria(this); };
    lblDokument = ui::named(new QLabel(this), QStringLiteral("lblDokument"));
    edtDataPrzychodu = ui::named(new QLineEdit(this), QStringLiteral("edtDataPrzychodu"));
    ui::setTypedDateEdit(edtDataPrzychodu, sFormatDaty());
    pnlSeria = ui::named(new QWidget(this), QStringLiteral("pnlSeria"));
    eSeria = ui::named(new QLineEdit(pnlSeria), QStringLiteral("eSeria"));
    eSeria->setMaxLength(12);
    eData_waznosci = ui::named(new QLineEdit(pnlSeria), QStringLiteral("eData_waznosci"));
    // As the position editor keeps it: day, month and year under the mask, blanks when empty.
    eData_waznosci->setInputMask(QStringLiteral("99/99/9999; "));
    auto *s = new QHBoxLayout(pnlSeria);
    s->setContentsMargins(0, 0, 0, 0);
    s->addWidget(new QLabel(QStringLiteral("Seria:"), pnlSeria));
    s->addWidget(eSeria);
    s->addWidget(new QLabel(QStringLiteral("Data ważn.:"), pnlSeria));
    s->addWidget(eData_waznosci);
    auto *actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actZapisz, &QAction::triggered, this, [this] { btnZapiszClick(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    auto *btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz (Ctrl+S)"), this), QStringLiteral("btnZapisz"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj (Esc)"), this), QStringLiteral("btnAnuluj"));
    // The buttons trigger the actions rather than calling the handlers, so a click and its
    // shortcut take the same path.
    connect(btnZapisz, &QPushButton::clicked, actZapisz, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Dokument : "), lblDokument);
    f->addRow(QStringLiteral("Z przychodu :"), edtDataPrzychodu);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnZapisz);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(f);
    uklad->addWidget(pnlSeria);
    uklad->addLayout(dol);
    resize(700, 140);
    // The series fields show under the same condition that sets bSeria in btnZapiszClick; the two
    // must stay in step.
    pnlSeria->setVisible(DMM && DMM->iCzySeria == 1);
    if (dmMain) {
        auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                    QStringLiteral("SELECT K.KOD, D.NR_DOKUMENTU, D.DATA_DOKUMENTU, P.ILOSC, J.SYMBOL, P.CENA, P.WARTOSC, "
                                                   "P.DATA_PRZ, P.SERIA FROM XQ_DOK_POZ P JOIN XQ_DOKUMENTY D ON D.ID = P.ID_DOKUMENTU "
                                                   "LEFT JOIN XQ_KODY_DOK K ON K.ID = D.ID_KODU_DOK "
                                                   "LEFT JOIN KL_JEDNOSTKI J ON J.ID = P.ID_MIARY WHERE P.ID = ?"),
                                    {iIdPozycji}, false);
        // When the position is not found, the window still opens, with its label and fields empty.
        if (q && !q->eof()) {
            // A null number is shown as nothing, so it can be told from a real zero.
            const auto liczba = [&q](int i, int iMiejsca) {
                return q->field(i).isNull() ? QString() : sLiczba(q->field(i).asDecimal(), iMiejsca);
            };
            lblDokument->setText(q->field(0).asString().trimmed() + QLatin1Char(' ') + q->field(1).asString() +
                                 QStringLiteral("   z dnia : ") + sys::formatDate(sFormatDaty(), q->field(2).asDateTime().date()) +
                                 QStringLiteral("   Ilość : ") + liczba(3, 3) + QLatin1Char(' ') + q->field(4).asString() +
                                 QStringLiteral("   Cena : ") + liczba(5, 2) + QStringLiteral("   Wartosc : ") + liczba(6, 2));
            if (!q->field(7).isNull())
                edtDataPrzychodu->setText(sys::formatDate(sFormatDaty(), q->field(7).asDateTime().date()));
            // One column holds both values at fixed places: the series in characters 0 to 11 and
            // the expiry date in 15 to 24. "A123" padded to 15 characters and followed by
            // "31/12/2025" fills the two fields with "A123" and "31/12/2025". A value of 15
            // characters or fewer leaves the date empty.
            const QString sSeria = q->field(8).asString();
            eSeria->setText(sSeria.left(12).trimmed());
            eData_waznosci->setText(sSeria.mid(15, 10).trimmed());
        }
    }
}

TfrmZmianaDatyPrzychodu::~TfrmZmianaDatyPrzychodu() = default;

void TfrmZmianaDatyPrzychodu::btnZapiszClick()
{
    if (!dmMain || !DMM)
        return;
    magazyn::ZmianaDaty z;
    // Empty or unreadable text arrives as an invalid QDateTime; it is not rejected here but passed
    // on with the rest.
    z.tDataPrz = dataZTekstu(edtDataPrzychodu->text());
    z.bSeria = DMM->iCzySeria == 1;
    z.sSeria = eSeria->text();
    // The mask's separators are part of the text, so a blank date is passed as "//" and not as an
    // empty string.
    z.sDataWaznosci = eData_waznosci->text();
    // The result is the error text, and an empty string means success. The log callback tests
    // dmMain again because it runs from inside the call.
    const QString s = magazyn::sZmienDatePrzychodu(
        dmMain->dbGlowna, m_iIdPozycji, z, dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmDokXQ")), DMM->iRokBazy,
        dmMain->PobierzUzytkownik(), hasloAwaryjne, [](const QString &t) {
            if (dmMain)
                dmMain->vZapisLog(QStringLiteral("Magazyn"), t);
        });
    // After an error the window stays open with the user's entries, and m_bZmieniono stays false,
    // so closing it later reports no change.
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("frmXQ->Zmiana daty (...) \n\n") + s,
                             ui::MessageBox::Icon::Error);
        return;
    }
    // Set before close(), because closing passes the flag to poZamknieciu.
    m_bZmieniono = true;
    ui::MessageBox::show(this, QString(), QStringLiteral("Dokonano zmian w dokumencie rozchodowym  "));
    close();
}

void TfrmZmianaDatyPrzychodu::closing()
{
    // The QPointer turns null if the owner was destroyed first. The owner is enabled before the
    // callback runs, so the callback finds it usable.
    if (m_owner)
        m_owner->setEnabled(true);
    if (poZamknieciu)
        poZamknieciu(m_bZmieniono);
}
