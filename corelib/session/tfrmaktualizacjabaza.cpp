/*
 * Builds the year-turn window and runs the conversion from it. The constructor fixes the direction
 * from the connections open at that moment; the start action then picks source and target and
 * hands them to vKonwertujBazy, which passes the checked groups and the table list to a YearTurn.
 * The window is also that run's view: log lines, status and progress come back through the
 * overrides at the end. The run holds the window's own thread, so vOdswiez repaints directly. The
 * outcome is copied into members before the window closes.
 */
#include "tfrmaktualizacjabaza.h"

#include <ui/tabcontrol.h>

#include "corelib/session/sesja.h"

#include <fb/database.h>

#include <QAction>
#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it points at the latest window while
// that one exists.
TfrmAktualizacjaBaza *frmAktualizacjaBaza = nullptr;

namespace {

constexpr int kOdstepOdswiezania = 100; // milliseconds between two repaints of a long run

} // namespace

TfrmAktualizacjaBaza::TfrmAktualizacjaBaza(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    frmAktualizacjaBaza = this;
    setObjectName(QStringLiteral("frmAktualizacjaBaza"));
    // close() destroys the window, so it must be created with new. Qt defers the deletion to the
    // event loop, which is why actKopiujExecute can still touch chlKat after vKonwertujBazy has
    // closed the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Konwersja bazy danych na przełomie roku"));
    setFixedSize(900, 600);
    QPalette tlo = palette();
    tlo.setColor(QPalette::Window, QColor(226, 226, 226));
    setPalette(tlo);
    setAutoFillBackground(true);

    const QFont arial(QStringLiteral("Arial"));
    chlKat = new QListWidget(this);
    chlKat->setObjectName(QStringLiteral("chlKat"));
    chlKat->setFont(arial);
    chlKat->setFixedWidth(220);
    // Position and text both matter to vKonwertujBazy: item 0 means all groups, the blank item is
    // only a gap and is skipped, and the other captions are passed to the run word for word.
    // Changing a caption changes what the run receives.
    const QStringList pozycje = {QStringLiteral("Wszystkie"),       QString(),
                                 QStringLiteral("Słowniki(KL)"),    QStringLiteral("Kontrahenci(KK)"),
                                 QStringLiteral("JV(JV)"),          QStringLiteral("XQ(XQ)"),
                                 QStringLiteral("Rejestry VAT(RE)"), QStringLiteral("Przelewy(PR)"),
                                 QStringLiteral("Zestawienia(ZE)"), QStringLiteral("FAKTURY_VAT")};
    for (const QString &p : pozycje) {
        auto *item = new QListWidgetItem(p, chlKat);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }

    lstStatus = new QListWidget(this);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setFont(arial);
    QPalette log = lstStatus->palette();
    log.setColor(QPalette::Base, Qt::black);
    log.setColor(QPalette::Text, Qt::green);
    lstStatus->setPalette(log);

    pnlProgress = new QFrame(this);
    pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    pnlProgress->setFrameShape(QFrame::StyledPanel);
    lblStatus = new QLabel(pnlProgress);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pgbTabela = new QProgressBar(pnlProgress);
    pgbTabela->setObjectName(QStringLiteral("pgbTabela"));
    pgbStatus = new QProgressBar(pnlProgress);
    pgbStatus->setObjectName(QStringLiteral("pgbStatus"));

    actKopiuj = new QAction(QStringLiteral("&Wykonaj aktualizacja baz danych"), this);
    actKopiuj->setObjectName(QStringLiteral("actKopiuj"));
    actKopiuj->setShortcut(QKeySequence(Qt::Key_F10));
    actAnuluj = new QAction(QStringLiteral("Anuluj / Zamknij"), this);
    actAnuluj->setObjectName(QStringLiteral("actAnuluj"));
    actAnuluj->setShortcut(QKeySequence(Qt::Key_Escape));
    actTemp = new QAction(QStringLiteral("actTemp"), this);
    actTemp->setObjectName(QStringLiteral("actTemp"));
    actTemp->setShortcut(QKeySequence(Qt::Key_F8));
    // A shortcut works only once its action belongs to a widget, so the actions are added to the
    // window itself.
    addActions({actKopiuj, actAnuluj, actTemp});
    connect(actKopiuj, &QAction::triggered, this, &TfrmAktualizacjaBaza::actKopiujExecute);
    connect(actAnuluj, &QAction::triggered, this, &TfrmAktualizacjaBaza::actAnulujExecute);
    connect(actTemp, &QAction::triggered, this, &TfrmAktualizacjaBaza::actTempExecute);

    btnAktualizacja = new QPushButton(actKopiuj->text(), pnlProgress);
    btnAktualizacja->setObjectName(QStringLiteral("btnAktualizacja"));
    QFont pogrubiona = btnAktualizacja->font();
    pogrubiona.setBold(true);
    btnAktualizacja->setFont(pogrubiona);
    // Otherwise Enter in the dialog could press this button and start the conversion.
    btnAktualizacja->setAutoDefault(false);
    connect(btnAktualizacja, &QPushButton::clicked, actKopiuj, &QAction::trigger);

    auto *panel = new QVBoxLayout(pnlProgress);
    panel->addWidget(lblStatus);
    panel->addWidget(pgbTabela);
    panel->addWidget(pgbStatus);
    panel->addWidget(btnAktualizacja);
    auto *gora = new QHBoxLayout;
    gora->addWidget(chlKat);
    gora->addWidget(lstStatus, 1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora, 1);
    uklad->addWidget(pnlProgress);

    // The previous year's database takes precedence: with both neighbours connected only
    // m_zPoprzedniego is set. With neither, both flags stay false and the start action converts
    // nothing.
    m_zPoprzedniego = dmMain && sesjaMain()->dbPop && sesjaMain()->dbPop->connected();
    m_doNastepnego = !m_zPoprzedniego && dmMain && sesjaMain()->dbNast && sesjaMain()->dbNast->connected();
    vUtworzListeTabel();
}

// The window owns the items of m_tabele. The global is cleared only if it still points here, so a
// newer window keeps its entry.
TfrmAktualizacjaBaza::~TfrmAktualizacjaBaza()
{
    qDeleteAll(m_tabele);
    m_tabele.clear();
    if (frmAktualizacjaBaza == this)
        frmAktualizacjaBaza = nullptr;
}

void TfrmAktualizacjaBaza::vUtworzListeTabel()
{
    // qDeleteAll frees the items but leaves their pointers in the list, so clear() must follow
    // before it is filled again.
    qDeleteAll(m_tabele);
    m_tabele.clear();
    for (const YearTurn::Entry &e : YearTurn::catalogue())
        m_tabele << new CTabelaItem(QString::fromLatin1(e.table), QString::fromLatin1(e.key),
                                    QString::fromLatin1(e.module));
}

void TfrmAktualizacjaBaza::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The zero timer lets the show event finish before the message box opens.
    if (m_pierwszaAktywacja)
        QTimer::singleShot(0, this, &TfrmAktualizacjaBaza::FormActivate);
}

void TfrmAktualizacjaBaza::FormActivate()
{
    if (!m_pierwszaAktywacja)
        return;
    // Cleared before the box opens, so a second queued call returns at once.
    m_pierwszaAktywacja = false;
    ui::MessageBox::show(this, QStringLiteral("Aktualizacja baz danych."),
                         QStringLiteral("Wybierz odpowiednie grupy tabel do aktualizacji po czym naciśnij\nprzycisk na dole."),
                         ui::MessageBox::Icon::Warning);
    lblStatus->setText(QStringLiteral("WCIŚNIJ PRZYCISK PONIŻEJ ABY AKTUALIZOWAĆ DANE"));
    chlKat->setFocus();
}

void TfrmAktualizacjaBaza::actKopiujExecute()
{
    if (!isVisible() || !dmMain)
        return;
    // Hiding the list gives its width to the log; the check marks stay, and vKonwertujBazy reads
    // them afterwards.
    chlKat->hide();
    // The connection is tested again because it may have closed since the constructor chose the
    // direction.
    if (m_doNastepnego && sesjaMain()->dbNast->connected())
        vKonwertujBazy(sesjaMain()->dbGlowna, sesjaMain()->dbNast);
    else if (m_zPoprzedniego && sesjaMain()->dbPop->connected())
        vKonwertujBazy(sesjaMain()->dbPop, sesjaMain()->dbGlowna);
    chlKat->show();
}

void TfrmAktualizacjaBaza::actAnulujExecute()
{
    close();
}

void TfrmAktualizacjaBaza::vKonwertujBazy(fb::Database *zrodlo, fb::Database *cel)
{
    if (!zrodlo || !cel || !zrodlo->connected() || !cel->connected())
        return;
    YearTurn run(*zrodlo, *cel, this);
    run.iPaczka = iPaczka;
    // Checking items 0 and 3 sets bWszystkie and also adds "Kontrahenci(KK)" to slZaznaczone. With
    // nothing checked the run still starts, with neither set.
    for (int i = 0; i < chlKat->count(); ++i) {
        const QListWidgetItem *item = chlKat->item(i);
        if (item->checkState() != Qt::Checked || item->text().isEmpty())
            continue;
        if (i == 0)
            run.bWszystkie = true;
        else
            run.slZaznaczone << item->text();
    }
    m_odswiezony.start();
    // Returns only when the run is over; until then the window is updated solely through the view
    // methods the run calls.
    m_wynik = run.vKonwertujBazy(m_tabele);
    m_start = run.iStart();
    m_liczbaTabel = run.iLiczbaTabel();
    m_liczbaRekordow = run.iLiczbaRekordow();
    close();
}

// repaint() draws at once, whereas update() would wait for the event loop that the run is holding.
// A call 40 ms after the last repaint is skipped, one at 100 ms draws. Nothing is lost by
// skipping, since the widgets keep their new contents for the next repaint.
void TfrmAktualizacjaBaza::vOdswiez(bool bZawsze)
{
    if (!bZawsze && m_odswiezony.isValid() && m_odswiezony.elapsed() < kOdstepOdswiezania)
        return;
    m_odswiezony.restart();
    lstStatus->repaint();
    pnlProgress->repaint();
}

void TfrmAktualizacjaBaza::clearLog()
{
    lstStatus->clear();
}

void TfrmAktualizacjaBaza::logLine(const QString &s)
{
    lstStatus->addItem(s);
    lstStatus->scrollToBottom();
    vOdswiez();
}

void TfrmAktualizacjaBaza::statusText(const QString &s)
{
    lblStatus->setText(s);
    vOdswiez();
}

void TfrmAktualizacjaBaza::tableProgress(int position, int count)
{
    // A maximum of 0 would turn the bar into a busy indicator, so an empty count becomes 1.
    // QProgressBar ignores a value beyond its range, hence the clamp: position 12 of 10 shows as
    // 10.
    pgbTabela->setMaximum(std::max(count, 1));
    pgbTabela->setValue(std::min(position, pgbTabela->maximum()));
    vOdswiez(true);
}

void TfrmAktualizacjaBaza::recordProgress(int position, int count)
{
    // The range is touched only when the count changes. It must be set before the value, which is
    // clamped against it.
    if (pgbStatus->maximum() != std::max(count, 1))
        pgbStatus->setMaximum(std::max(count, 1));
    pgbStatus->setValue(std::min(position, pgbStatus->maximum()));
    vOdswiez();
}

void TfrmAktualizacjaBaza::showBox(const QString &caption, const QString &text, ui::MessageBox::Icon icon)
{
    ui::MessageBox::show(this, caption, text, icon);
}
