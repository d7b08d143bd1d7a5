#include "tfrmwelcome.h"

#include "tdmsql.h"
#include "tfrmbaza.h"
#include "tfrmmain.h"

#include <ui/messagebox.h>
#include <ui/mdi.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

QPointer<TfrmWelcome> frmWelcome;

namespace {
constexpr int kRokOd = 1995;
constexpr int kRokDo = 2100;
}

namespace {

// The up-down beside the year box: its arrows step the year, which the box alone shows.
class StrzalkiRoku : public QSpinBox {
protected:
    QString textFromValue(int) const override { return {}; }
    int valueFromText(const QString &) const override { return value(); }
    QValidator::State validate(QString &, int &) const override { return QValidator::Acceptable; }
};

} // namespace

TfrmWelcome::TfrmWelcome(TfrmMain *owner, bool bTryb)
    : WizardPage(QStringLiteral("frmWelcome"), bTryb), m_main(owner ? owner : frmMain.data())
{
    setWindowTitle(QStringLiteral("Konwerter baz danych KELM!!"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    lblWelcome->setText(QStringLiteral("Witamy w  konwerterze  baz danych KELM"));
    setExplanation({
        QStringLiteral("Program tworzy struktury baz danych systemu"),
        QStringLiteral("i przenosi istniejące dane z plików DBF do bazy InterBase/Firebird."),
        QStringLiteral("Przed rozpoczęciem zamknij pozostałe programy:"),
        QStringLiteral("przebieg konwersji zależy od dostępnej pamięci."),
    });

    rdbNowa = ui::named(new QRadioButton(QStringLiteral("Załóż nową bazę na następny rok")), QStringLiteral("rdbNowa"));
    rdbUtworz = ui::named(new QRadioButton(QStringLiteral("Załóż administracyjną bazę danych")), QStringLiteral("rdbUtworz"));
    lblRok = ui::named(new QLabel(QStringLiteral("Rok ")), QStringLiteral("lblRok"));
    edtRok = ui::named(new QLineEdit, QStringLiteral("edtRok"));
    edtRok->setMaxLength(4);
    edtRok->setFixedWidth(60);
    downRok = ui::named(new StrzalkiRoku, QStringLiteral("downRok"));
    downRok->setRange(kRokOd, kRokDo);
    downRok->setFocusPolicy(Qt::NoFocus);
    {
        // As wide as its two arrows and its frame: the year is shown once, in the box.
        QStyleOptionSpinBox opcje;
        opcje.initFrom(downRok);
        opcje.rect = QRect(0, 0, 100, downRok->sizeHint().height());
        const QRect strzalki = downRok->style()->subControlRect(QStyle::CC_SpinBox, &opcje, QStyle::SC_SpinBoxUp, downRok);
        downRok->setFixedWidth(opcje.rect.right() - strzalki.left() + 2);
    }
    auto *lblKodowanie = ui::named(new QLabel(QStringLiteral("Strona kodowa")), QStringLiteral("lblKodowanie"));
    cmbKodowanie = ui::named(new QComboBox, QStringLiteral("cmbKodowanie"));
    cmbKodowanie->addItems({QStringLiteral("Brak"), QStringLiteral("Mazovia"), QStringLiteral("Latin-2")});

    auto *grid = new QGridLayout;
    grid->addWidget(rdbNowa, 0, 0, 1, 3);
    grid->addWidget(rdbUtworz, 1, 0, 1, 3);
    grid->addWidget(lblRok, 2, 0);
    grid->addWidget(edtRok, 2, 1);
    grid->addWidget(downRok, 2, 2, Qt::AlignLeft);
    grid->addWidget(lblKodowanie, 3, 0);
    grid->addWidget(cmbKodowanie, 3, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    body()->addLayout(grid);
    body()->addStretch();

    btnDalej = ui::named(new QPushButton(QStringLiteral("Dalej >>")), QStringLiteral("btnDalej"));
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj")), QStringLiteral("btnAnuluj"));
    buttonRow()->addWidget(btnDalej);
    buttonRow()->addWidget(btnAnuluj);

    setDefaultButton(btnDalej);
    connect(btnDalej, &QPushButton::clicked, this, &TfrmWelcome::btnDalejClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmWelcome::btnAnulujClick);
    connect(rdbNowa, &QRadioButton::toggled, this, &TfrmWelcome::rdbNowaClick);
    connect(rdbUtworz, &QRadioButton::toggled, this, &TfrmWelcome::rdbNowaClick);
    // The up-down and the year box show the same year.
    connect(downRok, &QSpinBox::valueChanged, this, [this](int v) {
        if (edtRok->text() != QString::number(v))
            edtRok->setText(QString::number(v));
    });
    connect(edtRok, &QLineEdit::textEdited, this, [this](const QString &t) {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (ok && v >= kRokOd && v <= kRokDo) {
            const QSignalBlocker block(downRok);
            downRok->setValue(v);
        }
    });

    if (bTrybAdmin) {
        rdbUtworz->setEnabled(true);
        rdbUtworz->setChecked(true);
        rdbNowa->setEnabled(false);
    } else {
        rdbNowa->setEnabled(true);
        rdbNowa->setChecked(false);
        rdbUtworz->setEnabled(false);
        rdbUtworz->setChecked(false);
    }
    const int rok = dmSql ? dmSql->iRok : QDate::currentDate().year();
    edtRok->setText(QString::number(rok));
    {
        const QSignalBlocker block(downRok);
        downRok->setValue(rok);
    }
    cmbKodowanie->setCurrentIndex(1);
    rdbNowaClick();
    if (m_main)
        m_main->lstStatus->clear();
    centreOnScreen();
}

TfrmWelcome::~TfrmWelcome()
{
    if (frmWelcome == this)
        frmWelcome = nullptr;
}

void TfrmWelcome::rdbNowaClick()
{
    const bool widoczny = rdbNowa->isChecked();
    lblRok->setVisible(widoczny);
    edtRok->setVisible(widoczny);
    downRok->setVisible(widoczny);
}

void TfrmWelcome::btnDalejClick()
{
    // A year that is no whole number in the up-down's range keeps the page open.
    bool ok = false;
    const int rok = edtRok->text().trimmed().toInt(&ok);
    if (!ok || rok < kRokOd || rok > kRokDo) {
        ui::warning(this, QStringLiteral("Ostrzeżenie"),
                    QStringLiteral("Rok musi być liczbą z zakresu %1 - %2!!").arg(kRokOd).arg(kRokDo));
        edtRok->setFocus();
        return;
    }
    if (m_main)
        m_main->lstStatus->show();
    hide();
    if (dmSql) {
        dmSql->iRok = rok;
        dmSql->iKodowanie = cmbKodowanie->currentIndex();
    }
    // The page's mode, not the checked choice, decides what the next pages do.
    if (frmBaza && frmBaza->bTrybAdmin != bTrybAdmin)
        delete frmBaza.data();
    if (!frmBaza)
        frmBaza = new TfrmBaza(m_main, bTrybAdmin);
    frmBaza->vPokazNad(m_main);
}

void TfrmWelcome::btnAnulujClick()
{
    hide();
    if (m_main) {
        m_main->iTrybInstalacji = 0;
        m_main->setEnabled(true);
        m_main->vPokazPierwszeUruchomienie();
    }
}

void TfrmWelcome::closeEvent(QCloseEvent *event)
{
    // Closing the page by its title bar is a cancel: the main window must not stay disabled.
    btnAnulujClick();
    event->accept();
}
